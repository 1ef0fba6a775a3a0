// What core offers the layers above it: per-world services made on first use and frame
// phases that those layers fill in.
#include <string>
#include <utility>
#include <vector>

#include "CoreTestKit.h"

using engine::FramePhase;
using engine::GameObject;

namespace coretest {
namespace {

// A service that writes its making and ending to a shared journal.
struct Noted {
    static inline std::vector<std::string>* journal = nullptr;
    Noted(std::string n) : name(std::move(n)) { journal->push_back(name + " made"); }
    ~Noted() { journal->push_back(name + " ended"); }
    std::string name;
};
struct First : Noted {
    explicit First(engine::World&) : Noted("first") {}
};
struct Second : Noted {
    explicit Second(engine::World&) : Noted("second") {}
};

// Reaches for a service while its object is destroyed, as a component that kills its own
// tweens does when the world ends.
class NeedsFirst : public engine::Behaviour {
    ENGINE_COMPONENT(NeedsFirst)
public:
    void OnDestroy() override {
        engine::World::Current().Service<First>();
        Noted::journal->push_back("object gone");
    }
};

TEST(WorldService, MadeOnceOnFirstUseAndEndedInReverseAfterTheScene) {
    std::vector<std::string> journal;
    Noted::journal = &journal;
    {
        engine::World world;
        engine::SceneManager::Register("CoreTest.Services", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("CoreTest.Services");
        GameObject::Create("User").AddComponent<NeedsFirst>();
        First& first = world.Service<First>();
        EXPECT_EQ(&world.Service<First>(), &first) << "one per world";
        world.Service<Second>();
        EXPECT_EQ(journal, (std::vector<std::string>{"first made", "second made"}));
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"first made", "second made", "object gone", "second ended", "first ended"}))
        << "the scene's objects still find the services; then they end, last made first";
    Noted::journal = nullptr;
}

TEST_F(WorldTest, PhasesRunInTheirSlotsOfTheFrameInTheOrderAdded) {
    GameObject::Create("Obj").AddComponent<Recorder>();
    Frames(1);  // Start
    journal.clear();
    const engine::ScopedPhase render(world, FramePhase::Render, [&] { journal.push_back("render"); });
    const engine::ScopedPhase tweens(world, FramePhase::Tweens, [&] { journal.push_back("tweens"); });
    const engine::ScopedPhase input(world, FramePhase::Input, [&] { journal.push_back("input"); });
    const engine::ScopedPhase later(world, FramePhase::Render, [&] { journal.push_back("render 2"); });
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "Obj.Update", "tweens", "render", "render 2"}));
}

TEST_F(WorldTest, APhaseRemovedWhileFramesRunStopsAtOnce) {
    int a = 0, b = 0;
    int idB = 0;
    const int idA = world.AddPhase(FramePhase::Render, [&] {
        ++a;
        world.RemovePhase(idB);  // later in the same slot: it must not run this frame
    });
    idB = world.AddPhase(FramePhase::Render, [&] { ++b; });
    Frames(2);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    {
        const engine::ScopedPhase scoped(world, FramePhase::Input, [&] { ++b; });
        Frames(1);
    }
    Frames(1);
    EXPECT_EQ(b, 1) << "a scoped phase runs while it lives";
    world.RemovePhase(idA);
    Frames(1);
    EXPECT_EQ(a, 4) << "removed: it ran its four frames and no more";
}

}  // namespace
}  // namespace coretest
