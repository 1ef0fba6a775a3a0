/*
 * Checks that routines waiting on asynchronous loads resume at the right frame, and that stopped
 * routines are dropped and their state released. A test starts a routine on a Host, steps the
 * world frame by frame and compares what the routine wrote into a Trace with what the test saw
 * from outside. Frame numbers link the two views: the routine reads engine::Time, the test reads
 * the world's clock. The files to load come from a temporary folder that the fixture fills first.
 */
#include <filesystem>
#include <fstream>
#include <memory>

#include "CoreTestKit.h"
#include "engine/assets/Resources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

using engine::AsyncOp;
using engine::GameObject;
using engine::Routine;

namespace coretest {
namespace {

class Host : public engine::Behaviour {
    ENGINE_COMPONENT(Host)
};

// Routines write here through a plain pointer, so a Trace must outlive any routine that can still
// be resumed with it.
struct Trace {
    uint64_t resumedAt = 0;                          // frame in which the routine went past its wait
    std::vector<std::pair<uint64_t, float>> yields;  // (frame, progress)
    int steps = 0;
    bool finished = false;
};

// The op is taken by value because a coroutine keeps its parameters in its own frame. A reference
// could dangle while the routine is suspended.
Routine AwaitOp(AsyncOp op, Trace* trace) {
    co_await op;
    trace->resumedAt = engine::Time::frameCount();
    trace->finished = true;
}

Routine PollWithProgress(AsyncOp op, Trace* trace) {
    while (!op->isDone()) co_yield op->progress();
    trace->resumedAt = engine::Time::frameCount();
    trace->finished = true;
}

// Records every yield the routine makes through the frame it was made in.
Routine RecordYields(AsyncOp op, Trace* trace) {
    // Each entry is written just before its yield, so the first one carries the frame in which the
    // routine was started.
    while (!op->isDone()) {
        trace->yields.emplace_back(engine::Time::frameCount(), op->progress());
        co_yield op->progress();
    }
    trace->resumedAt = engine::Time::frameCount();
    trace->finished = true;
}

// Counts frames forever; flags its own end so the test can see the frame was released.
Routine CountForever(Trace* trace, std::shared_ptr<bool> released) {
    // The loop below never ends, so this destructor can run only when the suspended coroutine is
    // destroyed. The flag is shared because the test reads it after that frame is gone.
    struct OnExit {
        std::shared_ptr<bool> flag;
        ~OnExit() { *flag = true; }
    } onExit{std::move(released)};
    for (;;) {
        // Counted before the wait, so the step made inside StartRoutine is included.
        ++trace->steps;
        co_await engine::NextFrame{};
    }
}

class RoutineTest : public WorldTest {
protected:
    // Members are initialised before this body runs, so root_ already names a folder and host
    // already exists. The tests ask for this file as "Text/hello", without its extension.
    RoutineTest() {
        std::filesystem::create_directories(root_.path() / "Text");
        std::ofstream(root_.path() / "Text" / "hello.txt") << "hello";
        engine::ResourceStore::Of(world).SetRoot(root_.path());
        engine::SceneManager::Register("CoreTest.Next", [](engine::Scene&) {});
    }

    // Steps until the op is done; returns the frame in which it first reported done.
    uint64_t StepUntilDone(const AsyncOp& op, int maxFrames = 30) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (op->isDone()) return world.clock().frameCount;
        }
        // Records a failure without ending the test; the 0 returned is only a filler.
        ADD_FAILURE() << "the load never completed";
        return 0;
    }

    TempDir root_;
    Host& host = GameObject::Create("Host").AddComponent<Host>();
};

TEST_F(RoutineTest, RoutineAwaitingALoadResumesInTheFrameTheLoadCompletes) {
    struct Case {
        const char* what;
        std::function<AsyncOp()> start;
        std::function<Routine(AsyncOp, Trace*)> routine;
    };
    const std::vector<Case> cases = {
        {"resource, co_await", [] { return engine::Resources::LoadAsync<engine::TextAsset>("Text/hello"); }, AwaitOp},
        {"resource, polling", [] { return engine::Resources::LoadAsync<engine::TextAsset>("Text/hello"); },
         PollWithProgress},
        {"scene, co_await", [&] { return world.scenes().LoadSceneAsync("CoreTest.Next"); }, AwaitOp},
        {"scene, polling", [&] { return world.scenes().LoadSceneAsync("CoreTest.Next"); }, PollWithProgress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The host must survive the scene switch it waits for.
        engine::DontDestroyOnLoad(host.gameObject());
        // Fresh for each case, so finished and resumedAt cannot carry over from the case before.
        Trace trace;
        AsyncOp op = c.start();
        ASSERT_TRUE(op);
        host.StartRoutine(c.routine(op, &trace));
        const uint64_t doneAt = StepUntilDone(op);
        EXPECT_TRUE(trace.finished);
        EXPECT_EQ(trace.resumedAt, doneAt) << "the routine must go on in the very frame its load completes";
    }
    EXPECT_EQ(engine::Resources::LoadAsync<engine::TextAsset>("Text/hello")->assetAs<engine::TextAsset>(), nullptr)
        << "an async load hands out its asset only once it is done";
}

TEST_F(RoutineTest, SceneLoadYieldsProgressOncePerFrameUntilDone) {
    engine::DontDestroyOnLoad(host.gameObject());
    Trace trace;
    AsyncOp op = world.scenes().LoadSceneAsync("CoreTest.Next");
    host.StartRoutine(RecordYields(op, &trace));
    const uint64_t doneAt = StepUntilDone(op);

    ASSERT_GE(trace.yields.size(), 2u) << "a scene load takes a few frames and reports progress";
    // Starts at 1 because each entry is compared with the one before. With yields in frames 5, 6
    // and 7, the load must report done in frame 8.
    for (size_t i = 1; i < trace.yields.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "yield " << i);
        EXPECT_EQ(trace.yields[i].first, trace.yields[i - 1].first + 1) << "exactly one yield per frame";
        EXPECT_GE(trace.yields[i].second, trace.yields[i - 1].second) << "progress never goes back";
        EXPECT_LT(trace.yields[i].second, 1.f) << "progress stays below 1 until the load is done";
    }
    EXPECT_EQ(trace.yields.back().first + 1, doneAt) << "the last yield is in the frame before the load is done";
    EXPECT_EQ(trace.resumedAt, doneAt);
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Next") << "the scene has switched once the load is done";
}

TEST_F(RoutineTest, UnknownSceneGivesNoOperationAndKeepsTheScene) {
    EXPECT_EQ(world.scenes().LoadSceneAsync("CoreTest.NoSuchScene"), nullptr);
    // Ten frames leave time for a wrongly started load to show itself as a scene switch or a
    // second log line.
    Frames(10);
    EXPECT_EQ(world.scenes().activeScene()->name(), "CoreTest.Empty");
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("CoreTest.NoSuchScene"), std::string::npos);
}

TEST_F(RoutineTest, RoutinesStopWithTheirBehaviourOrOnStopAllRoutines) {
    struct Case {
        const char* what;
        std::function<void(Host&)> stop;
        int steps;  // a destroy waits for the end of the next frame, so one more step runs
    };
    const std::vector<Case> cases = {
        {"StopAllRoutines", [](Host& h) { h.StopAllRoutines(); }, 4},
        {"behaviour destroyed", [](Host& h) { engine::Destroy(h); }, 5},
        {"object destroyed", [](Host& h) { engine::Destroy(h.gameObject()); }, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Host& h = GameObject::Create("RoutineHost").AddComponent<Host>();
        Trace trace;
        auto released = std::make_shared<bool>(false);
        h.StartRoutine(CountForever(&trace, released));
        Frames(3);
        // StartRoutine runs the first step at once and three frames add three more, giving 4.
        // StopAllRoutines keeps it there, while after a Destroy the next frame still resumes the
        // routine once, giving 5.
        ASSERT_EQ(trace.steps, 4) << "one step at start, then one per frame";
        c.stop(h);
        Frames(3);
        EXPECT_EQ(trace.steps, c.steps) << "a stopped routine must not be resumed again";
        EXPECT_TRUE(*released) << "a stopped routine's state must be released";
    }
    // The fixture's own host starts no routine in this test, so nothing may be left in the
    // scheduler after the three cases.
    EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
}  // namespace coretest
