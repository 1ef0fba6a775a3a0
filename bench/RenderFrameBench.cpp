// Update plus software render at 540 x 960: a synthetic duel-sized scene (30 meshes:
// cups with liquid in sorting groups, a floor, boxes, capsules, spheres, turning and
// sloshing, under 40 UI elements of which 10 are text), and the game's own duel scene.
// Reports the cost per frame, its 50th and 99th percentiles, and the heap allocations
// per steady-state frame (budget: 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "GameRun.h"
#include "content/Startup.h"
#include "engine/assets/Prefs.h"
#include "engine/assets/ResourceStore.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"

namespace {

// Allocations per frame and the 50th and 99th percentile frame times, as counters.
void ReportFrames(benchmark::State& state, std::vector<double>& times, uint64_t frames, uint64_t allocated) {
    // Sorts the caller's vector in place, so the order of the frames is lost; both callers are
    // done with it by then.
    std::sort(times.begin(), times.end());
    // Takes the sample at p times the count, rounded down: of 250 samples the 50th percentile is
    // index 125 and the 99th is index 247. The min keeps p = 1 inside the array, and no samples
    // give 0.
    auto pct = [&](double p) {
        return times.empty() ? 0.0 : times[std::min(times.size() - 1, size_t(p * times.size()))];
    };
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocated) / static_cast<double>(frames) : 0.0;
    state.counters["p50_ms"] = pct(0.50);
    state.counters["p99_ms"] = pct(0.99);
}

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

// Turns its object and sloshes a liquid, as the turntable and the wobble do.
class Turner : public engine::Behaviour {
    ENGINE_COMPONENT(Turner)
public:
    // Degrees per second around the vertical axis: at 30, a frame of 1/60 s turns the object by
    // half a degree.
    float speed = 30.f;
    // Not owned. Null for an object that only turns, such as the opponent.
    MeshRenderer* liquid = nullptr;
    void Update() override {
        engine::Transform& t = transform();
        t.SetLocalEulerAngles(t.localEulerAngles() + glm::vec3(0.f, speed * engine::Time::deltaTime(), 0.f));
        if (liquid) {
            const float time = static_cast<float>(engine::Time::time());
            // The tilt depends on the clock alone, so the same frame shows the same slosh in every
            // run. The two axes swing at different rates, 5 and 4 radians per second, and the
            // pattern repeats after about 6.28 s.
            liquid->material().SetFloat("_WobbleX", 0.2f * std::sin(time * 5.f));
            liquid->material().SetFloat("_WobbleZ", 0.2f * std::cos(time * 4.f));
        }
    }
};

// Adds a child with one mesh to the parent and returns its renderer, which belongs to the child,
// so callers can go on to place it through transform(). Meshes and materials are shared pointers,
// so several parts can use the same one.
MeshRenderer& Part(GameObject& parent, const std::string& name, std::shared_ptr<Mesh> mesh,
                   std::shared_ptr<Material> mat, int order = 0) {
    GameObject& g = GameObject::Create(name, &parent.transform());
    auto& r = g.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(mat));
    r.sortingOrder = order;
    return r;
}

// Everything one measurement needs. The render phase and the pictures hold raw pointers to target
// and icon, so both must exist whenever the world steps.
struct Scene {
    std::unique_ptr<engine::World> world;
    // The handle from AddPhase, kept so that the update-only run can take the drawing out again.
    int renderPhase = 0;
    std::unique_ptr<engine::Sprite> icon;
    std::unique_ptr<engine::OffscreenRenderer> target;
    // These three are counted by hand while building and serve only as reported counters.
    int meshes = 0;
    int uiElements = 0;
    int texts = 0;
};

std::unique_ptr<Scene> BuildScene() {
    auto s = std::make_unique<Scene>();
    engine::Log::SetStderr(false);
    s->world = std::make_unique<engine::World>();
    // The scene's builder is empty: the objects come from the code below, which needs a world and
    // a loaded scene to create them in.
    engine::SceneManager::Register("Bench.Render", [](engine::Scene&) {});
    s->world->scenes().LoadSceneNow("Bench.Render");

    GameObject& cam = GameObject::Create("Camera");
    cam.AddComponent<engine::Camera>();
    // From 3.5 up and pitched 25 degrees down, the line of sight meets the floor about 7.5 units
    // ahead, at z = 0.5, close to the middle of the ring of cups.
    cam.transform().SetPosition({0.f, 3.5f, -7.f});
    cam.transform().SetEulerAngles({25.f, 0.f, 0.f});
    GameObject::Create("Light").AddComponent<engine::Light>().transform().SetEulerAngles({50.f, -30.f, 0.f});

    auto floorMat = std::make_shared<Material>(glm::vec4(0.45f, 0.3f, 0.2f, 1.f));
    floorMat->SetRenderQueue(1000);
    GameObject& floor = GameObject::Create("Floor");
    Part(floor, "Top", Mesh::Disc(4.f, 48), floorMat);
    s->meshes += 1;

    // Eight cups of three layers each: 24 meshes.
    auto glass = std::make_shared<Material>(glm::vec4(0.85f, 0.92f, 1.f, 0.4f));
    // The pairs are radius and height of a profile turned around the vertical axis: a cup 0.6 high
    // with a rim of 0.25, filled up to 0.4. All eight cups share these three meshes.
    auto inner = Mesh::Lathe({{0.22f, 0.6f}, {0.18f, 0.05f}, {0.f, 0.05f}}, 20);
    auto outer = Mesh::Lathe({{0.f, 0.f}, {0.2f, 0.f}, {0.25f, 0.6f}, {0.22f, 0.6f}}, 20);
    auto liquidMesh = Mesh::Lathe({{0.f, 0.05f}, {0.18f, 0.05f}, {0.21f, 0.4f}, {0.f, 0.4f}}, 20);
    for (int i = 0; i < 8; ++i) {
        GameObject& cup = GameObject::Create("Cup " + std::to_string(i));
        // Steps of 45 degrees on a circle of radius 2: cup 0 stands at x = 2, cup 2 at z = 2.
        const float a = 6.2831853f * static_cast<float>(i) / 8.f;
        cup.transform().SetPosition({2.f * std::cos(a), 0.f, 2.f * std::sin(a)});
        cup.AddComponent<engine::SortingGroup>();
        // One material per cup, since its Turner writes the wobble into it; the glass does not
        // change and is shared.
        auto water = std::make_shared<Material>(glm::vec4(0.3f, 0.6f, 0.95f, 0.9f));
        water->SetLiquid(true);
        // The orders 0, 1 and 2 draw the far layer first and the near one last within the cup's
        // sorting group, as blending needs: inside, liquid, outside.
        Part(cup, "Inside", inner, glass, 0);
        MeshRenderer& liquid = Part(cup, "Liquid", liquidMesh, water, 1);
        Part(cup, "Outside", outer, glass, 2);
        auto& turner = cup.AddComponent<Turner>();
        turner.liquid = &liquid;
        s->meshes += 3;
    }
    // The opponent and props: 5 more.
    auto solid = std::make_shared<Material>(glm::vec4(0.8f, 0.3f, 0.25f, 1.f));
    GameObject& body = GameObject::Create("Opponent");
    body.transform().SetPosition({0.f, 0.f, 4.f});
    // Positions are relative to the body at z = 4, so the table at -1.5 stands at z = 2.5, between
    // the opponent and the camera.
    Part(body, "Torso", Mesh::Capsule(0.6f, 2.4f, 24), solid).transform().SetLocalPosition({0.f, 1.2f, 0.f});
    Part(body, "Head", Mesh::Sphere(0.45f, 24), solid).transform().SetLocalPosition({0.f, 2.8f, 0.f});
    Part(body, "Table", Mesh::Box({3.f, 0.1f, 1.f}), solid).transform().SetLocalPosition({0.f, 1.f, -1.5f});
    Part(body, "ArmL", Mesh::Capsule(0.15f, 1.2f, 16), solid).transform().SetLocalPosition({-0.8f, 1.4f, 0.f});
    Part(body, "ArmR", Mesh::Capsule(0.15f, 1.2f, 16), solid).transform().SetLocalPosition({0.8f, 1.4f, 0.f});
    body.AddComponent<Turner>().speed = 5.f;
    // With the floor and the 24 cup layers this makes 30 meshes.
    s->meshes += 5;

    // The HUD: 30 pictures and blocks, 10 labels.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        // A red ramp across each row: i / 4 is the pixel's index, % 64 its column, and times 4
        // gives 0 to 252, which fits a byte. Pixel 65 is column 1 of the second row and gets 4.
        pixels[i] = static_cast<uint8_t>(i / 4 % 64 * 4);
        pixels[i + 1] = 120;
        pixels[i + 2] = 200;
        pixels[i + 3] = 255;
    }
    s->icon = std::make_unique<engine::Sprite>(64, 64, std::move(pixels));
    GameObject& canvasRoot = GameObject::Create("Canvas");
    canvasRoot.AddComponent<engine::RectTransform>();
    canvasRoot.AddComponent<engine::Canvas>();
    engine::Transform& canvas = canvasRoot.transform();
    for (int i = 0; i < 30; ++i) {
        // Six columns by five rows: icon 7 is in column 1, row 1, at x = 210 and y = 1410.
        auto& image = engine::RectTransform::Create(canvas, "Icon " + std::to_string(i), {0.f, 0.f},
                                                    {40.f + (i % 6) * 170.f, 1300.f + (i / 6) * 110.f}, {150.f, 90.f})
                          .gameObject()
                          .AddComponent<engine::Image>();
        // Halves and thirds overlap, so all four mixtures occur: icon 0 is a translucent picture,
        // 1 an opaque block, 2 an opaque picture and 3 a translucent block.
        if (i % 2 == 0) image.sprite = s->icon.get();
        image.color = glm::vec4(1.f, 1.f, 1.f, i % 3 == 0 ? 0.8f : 1.f);
        ++s->uiElements;
    }
    for (int i = 0; i < 10; ++i) {
        auto& text = engine::RectTransform::Create(canvas, "Label " + std::to_string(i), {0.f, 0.f},
                                                   {40.f + (i % 2) * 520.f, 60.f + (i / 2) * 120.f}, {500.f, 100.f})
                         .gameObject()
                         .AddComponent<engine::Text>();
        // Odd labels mix Chinese and Latin characters, even ones carry a colour tag. The texts are
        // set once and stay the same while frames are measured.
        text.SetText(i % 2 ? "第 " + std::to_string(i) + " 关  Level " + std::to_string(i)
                           : "<color=#ffcc00>道具</color> Items ×" + std::to_string(i));
        text.fontSize = 48;
        ++s->uiElements;
        ++s->texts;
    }

    std::string error;
    auto font = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
    // Without a font the bench still runs, with an empty face.
    s->target = std::make_unique<engine::OffscreenRenderer>(540, 960, font ? *font : engine::FontFace{});
    engine::OffscreenRenderer* target = s->target.get();
    // The phase runs inside World::Step, so timing a step times the drawing too. It captures the
    // target's own address, which stays the same when the Scene pointer is returned.
    s->renderPhase = s->world->AddPhase(engine::FramePhase::Render, [target] { target->Render(); });
    return s;
}

// Both variants build the same scene and differ only in the render phase, so the gap between their
// times is the cost of drawing.
void RunFrames(benchmark::State& state, bool render) {
    auto scene = BuildScene();
    if (!render) scene->world->RemovePhase(scene->renderPhase);
    // Warm up: first uploads, text renderings and scratch growth happen here.
    for (int i = 0; i < 120; ++i) scene->world->Step(1.0 / 60.0);

    std::vector<double> times;
    // Room for 1,048,576 samples is taken before counting starts, so storing a time does not
    // allocate and spoil the figure. Once it is full, later frames still run and count but are
    // left out of the percentiles.
    times.reserve(1 << 20);
    uint64_t frames = 0, backdropReused = 0;
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene->world->Step(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
        // Adds 1 for a frame whose backdrop was reused. Without rendering the target is not asked,
        // as it has drawn nothing.
        backdropReused += render && scene->target->backdropReused();
    }
    // The allocation count is read as an argument, before the report fills in its counters, so
    // their own allocations stay out of it.
    ReportFrames(state, times, frames, allocations.count());
    state.counters["meshes"] = scene->meshes;
    state.counters["ui"] = scene->uiElements;
    state.counters["texts"] = scene->texts;
    if (render) {
        state.counters["triangles"] = static_cast<double>(scene->target->triangleCount());
        state.counters["ui_drawn"] = static_cast<double>(scene->target->uiDrawCount());
        // A share of the frames: 300 reused out of 600 gives 0.5.
        state.counters["backdrop_kept"] = frames ? static_cast<double>(backdropReused) / frames : 0.0;
    }
}

void BM_DuelFrameUpdateAndRender(benchmark::State& state) { RunFrames(state, true); }
void BM_DuelFrameUpdateOnly(benchmark::State& state) { RunFrames(state, false); }

}  // namespace

BENCHMARK(BM_DuelFrameUpdateAndRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DuelFrameUpdateOnly)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

namespace {

// The game's own duel scene, settled into the player's turn, updated and drawn at
// 540 x 960 every frame.
void BM_GameDuelFrameRendered(benchmark::State& state) {
    // A fixed seed, so each run starts from the same random state. Declared first, so its world
    // outlives the target and the phase below.
    bench::GameRun run(3);
    engine::World& world = run.world;
    content::Startup::Begin(world, "Game");
    LevelMgr::instance()->StartGame();
    engine::OffscreenRenderer target(540, 960, bench::GameRun::Font());
    // Declared after the target, so it is destroyed first; its lambda refers to the target.
    const engine::ScopedPhase render(world, engine::FramePhase::Render, [&target] { target.Render(); });
    // The phase is already in place, so first-time work in drawing these seconds falls before the
    // measurement.
    world.Advance(7.0);  // the rack is presented; the player's turn waits

    std::vector<double> times;
    times.reserve(1 << 20);
    uint64_t frames = 0;
    // Starts after the reserve above, which would otherwise be counted as a frame's allocation.
    const bench::AllocationScope allocations;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        world.Step(1.0 / 60.0);
        const auto t1 = std::chrono::steady_clock::now();
        if (times.size() < times.capacity())
            times.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        ++frames;
    }
    ReportFrames(state, times, frames, allocations.count());
    state.counters["triangles"] = static_cast<double>(target.triangleCount());
    state.counters["ui_drawn"] = static_cast<double>(target.uiDrawCount());
    // Tells of the last frame only, 1 or 0, unlike the share reported for the synthetic scene.
    state.counters["backdrop_kept"] = target.backdropReused() ? 1.0 : 0.0;
}

}  // namespace

BENCHMARK(BM_GameDuelFrameRendered)->Unit(benchmark::kMillisecond)->MinTime(2.0);
