// One engine frame with the load of a busy duel scene: behaviours updating, tweens
// running, invocations pending (some firing). Reports the cost per frame and the heap
// allocations per steady-state frame, whose budget is 0.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

class Spinner : public engine::Behaviour {
    ENGINE_COMPONENT(Spinner)
public:
    int frames = 0;
    int ticks = 0;
    void Update() override { ++frames; }
    void Tick() { ++ticks; }
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table = engine::MethodTable::Of<Spinner>({{"Tick", &Spinner::Tick}});
        return table;
    }
};

// Long enough that no tween ends while it is measured.
constexpr float kForever = 1e7f;

struct Loaded {
    std::unique_ptr<engine::World> world;
    std::vector<Spinner*> spinners;
};

Loaded Build(int behaviours, int tweens, int invocations) {
    Loaded s;
    s.world = std::make_unique<engine::World>();
    engine::SceneManager::Register("Bench.Core", [](engine::Scene&) {});
    s.world->scenes().LoadSceneNow("Bench.Core");
    for (int i = 0; i < behaviours; ++i) {
        engine::GameObject& obj = engine::GameObject::Create("Spinner " + std::to_string(i));
        s.spinners.push_back(&obj.AddComponent<Spinner>());
    }
    for (int i = 0; i < tweens; ++i) {
        engine::Transform& t = s.spinners[i % behaviours]->transform();
        switch (i % 4) {
            case 0:
                engine::Tweens::LocalMove(t, {1.f, 2.f, 3.f}, kForever);
                break;
            case 1:
                engine::Tweens::Rotate(t, {0.f, 180.f, 0.f}, kForever);
                break;
            case 2:
                engine::Tweens::MoveAxis(t, 1, 5.f, kForever).SetDelay(0.5f);
                break;
            default: {
                auto value = std::make_shared<float>(0.f);
                engine::Tweens::Float(
                    &t, [value] { return *value; }, [value](float v) { *value = v; }, 1.f, kForever);
            }
        }
    }
    for (int i = 0; i < invocations; ++i) {
        Spinner& sp = *s.spinners[i % behaviours];
        // One in ten repeats (the game's 0.1 s tick kind); the rest wait for later.
        if (i % 10 == 0)
            sp.InvokeRepeating("Tick", 0.f, 0.1f);
        else
            sp.Invoke("Tick", kForever);
    }
    // Past the first frames: Starts done, lists at their working size.
    for (int i = 0; i < 120; ++i) s.world->Step(1.0 / 60.0);
    return s;
}

void BM_CoreFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    const int behaviours = static_cast<int>(state.range(0));
    const int tweens = static_cast<int>(state.range(1));
    const int invocations = static_cast<int>(state.range(2));
    Loaded s = Build(behaviours, tweens, invocations);

    const bench::AllocationScope allocations;
    for (auto _ : state) s.world->Step(1.0 / 60.0);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs/frame"] = static_cast<double>(allocations.count()) / frames;

    if (engine::TweenManager::Of(*s.world).ActiveCount() != static_cast<size_t>(tweens) ||
        s.world->invoker().PendingCount() != static_cast<size_t>(invocations) ||
        s.world->LiveCount() != static_cast<size_t>(behaviours))
        state.SkipWithError("the scene did not stay as built: the measurement is not of the stated load");
    engine::Log::SetStderr(true);
}

BENCHMARK(BM_CoreFrame)->Args({1000, 200, 100})->Args({0, 0, 0})->Unit(benchmark::kMicrosecond);

}  // namespace
