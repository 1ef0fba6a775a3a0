// Scrolling the sample grid list (100 people, 2 columns) for 1,000 frames: the heap
// allocations while it scrolls (budget 0) and the cost of one scroll event. Two ways in:
// a finger swiping through the event system (the whole path a player takes, engine
// included) and the scroll view moved from code (the list's own work per event).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/widgets/DragEventSyn.h"
#include "game/widgets/MyScrollView.h"
#include "game/widgets/SVController.h"

namespace {

constexpr int kFrames = 1000;
constexpr double kFrame = 1.0 / 60.0;

struct GridList {
    std::unique_ptr<engine::World> world;
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
    ScrollViewSetter<Person>* list = nullptr;
    int events = 0;
};

// The list as the Widgets scene has it: a 560 x 720 view, 256 x 110 items, gaps 16 and 14.
GridList Build() {
    GridList g;
    g.world = std::make_unique<engine::World>();
    engine::Canvas::SetScreenSize(1080, 1920);
    engine::SceneManager::Register("Bench.GridScroll", [](engine::Scene&) {});
    g.world->scenes().LoadSceneNow("Bench.GridScroll");

    engine::GameObject& canvas = engine::GameObject::Create("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    engine::RectTransform& root =
        engine::RectTransform::Create(canvas.transform(), "GridList", {0.5f, 0.5f}, {0.f, 0.f}, {560.f, 720.f});
    root.gameObject().AddComponent<engine::Image>();
    g.scroll = &root.gameObject().AddComponent<engine::ScrollRect>();
    g.scroll->horizontal = false;
    engine::GameObject& viewport = engine::GameObject::Create("Viewport", &root);
    viewport.AddComponent<engine::RectTransform>().StretchToParent();
    viewport.AddComponent<engine::RectMask2D>();
    engine::RectTransform& content =
        engine::RectTransform::Create(viewport.transform(), "Content", {0.5f, 1.f}, {0.f, 0.f}, {0.f, 0.f});
    content.anchorMin = {0.f, 1.f};
    content.anchorMax = {1.f, 1.f};
    g.scroll->content = &content;
    g.content = &content;
    engine::RectTransform& item =
        engine::RectTransform::Create(viewport.transform(), "Item", {0.5f, 0.5f}, {0.f, 0.f}, {256.f, 110.f});
    item.gameObject().AddComponent<engine::Image>();
    engine::RectTransform::Create(item, "Name", {0.5f, 0.5f}, {0.f, 18.f}, {240.f, 50.f})
        .gameObject()
        .AddComponent<engine::Text>()
        .raycastTarget = false;
    engine::RectTransform::Create(item, "Level", {0.5f, 0.5f}, {0.f, -26.f}, {240.f, 40.f})
        .gameObject()
        .AddComponent<engine::Text>()
        .raycastTarget = false;
    item.gameObject().AddComponent<DragEventSyn>().InitScrollRect(g.scroll);

    auto& view = root.gameObject().AddComponent<MyScrollView>();
    view.rowDistance = 14.f;
    view.columnDistance = 16.f;
    root.gameObject().AddComponent<SVController>().columnCount = 2;
    g.world->Step(kFrame);  // SVController::Start makes the list
    g.list = dynamic_cast<ScrollViewSetter<Person>*>(view.currentList());
    return g;
}

// A finger swiping the list up, 24 px a frame for 20 frames, then letting it glide for 5;
// once the list nears an end it swipes the other way.
class Swiper {
public:
    explicit Swiper(engine::ScrollRect& scroll) : scroll_(scroll) {}
    void Frame(engine::EventSystem& events, int frame) {
        const int phase = frame % 25;
        const glm::vec2 centre = engine::Canvas::CanvasToScreen({540.f, 960.f});
        if (phase == 0) {
            const float v = scroll_.verticalNormalizedPosition();
            if (v < 0.05f) up_ = false;
            if (v > 0.95f) up_ = true;
            at_ = centre + glm::vec2(0.f, up_ ? 240.f : -240.f);
            events.PointerDown(at_);
        } else if (phase <= 20) {
            at_.y += up_ ? -24.f : 24.f;
            events.PointerMove(at_);
        } else if (phase == 21) {
            events.PointerUp(at_);
        }
    }

private:
    engine::ScrollRect& scroll_;
    glm::vec2 at_{0.f};
    bool up_ = true;
};

void Report(benchmark::State& state, const GridList& g, uint64_t allocations, double frames) {
    state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["events/frame"] = static_cast<double>(g.events) / frames;
    // Wall time per scroll event, frame work included.
    state.counters["per event"] =
        benchmark::Counter(static_cast<double>(g.events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GridScrollBySwipes(benchmark::State& state) {
    engine::Log::SetStderr(false);
    GridList g = Build();
    if (!g.list || g.list->itemDictionary.size() != 14) {
        state.SkipWithError("the list did not start with 2 x 7 items");
        return;
    }
    int* events = &g.events;
    g.scroll->onValueChanged.AddListener([events](glm::vec2) { ++*events; });
    engine::EventSystem& input = engine::EventSystem::Current();
    Swiper swiper(*g.scroll);
    // One pass first so that every scratch list has grown to its working size.
    for (int f = 0; f < kFrames; ++f) {
        swiper.Frame(input, f);
        g.world->Step(kFrame);
    }
    g.events = 0;
    const size_t items = g.content->childCount();
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            swiper.Frame(input, f);
            g.world->Step(kFrame);
        }
    }
    Report(state, g, allocations.count(), static_cast<double>(state.iterations()) * kFrames);
    if (g.content->childCount() != items || g.list->itemDictionary.size() != 14)
        state.SkipWithError("scrolling changed the list's objects");
    engine::Log::SetStderr(true);
}

void BM_GridScrollFromCode(benchmark::State& state) {
    engine::Log::SetStderr(false);
    GridList g = Build();
    if (!g.list) {
        state.SkipWithError("the list did not start");
        return;
    }
    int* events = &g.events;
    g.scroll->onValueChanged.AddListener([events](glm::vec2) { ++*events; });
    // Down through the whole list and back up in 1,000 steps: one scroll event each.
    auto sweep = [&] {
        for (int f = 0; f < kFrames; ++f) {
            const float t = static_cast<float>(f) / (kFrames / 2);
            g.scroll->SetVerticalNormalizedPosition(t <= 1.f ? 1.f - t : t - 1.f);
        }
    };
    sweep();
    g.events = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) sweep();
    Report(state, g, allocations.count(), static_cast<double>(state.iterations()) * kFrames);
    engine::Log::SetStderr(true);
}

BENCHMARK(BM_GridScrollBySwipes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridScrollFromCode)->Unit(benchmark::kMicrosecond);

}  // namespace
