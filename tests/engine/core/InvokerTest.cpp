/*
 * Drives delayed calls, named messages and messages from the host through one test behaviour,
 * Ticker, and counts what reaches it. Names are looked up in the table returned by Methods, so a
 * call succeeds only if its name is listed there. Delayed calls run as the world steps on scaled
 * time; PostMessage queues its message, possibly from another thread, for the next frame, while
 * SendMessage delivers at once. Tests therefore have to step the world before they look at a
 * delayed call or a posted message.
 */
#include <thread>

#include "CoreTestKit.h"
#include "engine/core/Invoker.h"
#include "engine/core/Time.h"

using engine::GameObject;

namespace coretest {
namespace {

// Counts its calls and remembers the unscaled time of the last one.
class Ticker : public engine::Behaviour {
    ENGINE_COMPONENT(Ticker)
public:
    int ticks = 0;
    double lastTick = -1.0;
    std::string lastText;
    std::thread::id heardOn;
    size_t heard = 0;
    void Tick() {
        ++ticks;
        lastTick = engine::Time::unscaledTime();
    }
    // Shares the counter with Tick, so an unchanged count proves that neither of them ran.
    void Tock() { ++ticks; }
    void Hear(const std::string& text) {
        lastText = text;
        ++heard;
        heardOn = std::this_thread::get_id();
    }
    // The table is built on the first call and shared by all Tickers, since it holds member
    // pointers and no object. Only Hear is marked for the host; the two entries without a mark are
    // open to the game alone.
    const engine::MethodTable& Methods() const override {
        static const engine::MethodTable table =
            engine::MethodTable::Of<Ticker>({{"Tick", &Ticker::Tick},
                                             {"Tock", &Ticker::Tock},
                                             {"Hear", &Ticker::Hear, engine::MethodTable::Caller::Host}});
        return table;
    }
};

class InvokeTest : public WorldTest {
protected:
    Ticker& ticker = GameObject::Create("Ticker").AddComponent<Ticker>();
};

struct ScaleCase {
    const char* name;
    float timeScale;
    double firesAfter;  // unscaled seconds; < 0: never
};
// gtest finds this by name and prints the case name in failures instead of the raw bytes of the
// struct.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class InvokeScaleTest : public InvokeTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(InvokeScaleTest, TwoSecondInvokeFollowsTheScaledClock) {
    const ScaleCase c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    ticker.Invoke("Tick", 2.f);
    // Long enough for the slowest case: at scale 0.1, 2 scaled seconds take 2 / 0.1 = 20 real
    // ones. At 0.5 they take 4, and at 0 the clock does not move.
    world.Advance(30.0);
    if (c.firesAfter < 0) {
        EXPECT_EQ(ticker.ticks, 0) << "a stopped clock must hold every invocation";
        EXPECT_TRUE(ticker.IsInvoking("Tick"));
    } else {
        EXPECT_EQ(ticker.ticks, 1) << "a plain Invoke fires once";
        // A call can only fire on a frame, so it may come up to one frame after its due time; the
        // tiny extra absorbs rounding.
        EXPECT_NEAR(ticker.lastTick, c.firesAfter, kFrame + 1e-9)
            << "at time scale " << c.timeScale << " a 2 s invoke fires after " << c.firesAfter << " s of real time";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, InvokeScaleTest,
                         ::testing::Values(ScaleCase{"normal", 1.f, 2.0}, ScaleCase{"tenth", 0.1f, 20.0},
                                           ScaleCase{"half", 0.5f, 4.0}, ScaleCase{"stopped", 0.f, -1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InvokeTest, RepeatingInvokeFiresAtOnceThenEveryPeriod) {
    struct Case {
        float timeScale;
        double step;  // a step that does not divide the period shows any drift
    };
    for (const Case c : {Case{1.f, kFrame}, Case{0.1f, kFrame}, Case{1.f, 0.03}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", step " << c.step);
        // Reset in each round, as all rounds use the same Ticker.
        ticker.ticks = 0;
        engine::Time::SetTimeScale(c.timeScale);
        ticker.InvokeRepeating("Tick", 0.f, 0.1f);
        world.Step(c.step);
        EXPECT_EQ(ticker.ticks, 1) << "a first delay of 0 fires in the first frame";
        // The clock before the step just taken, found by subtracting that step's scaled length.
        // The second measured below thus includes the first frame.
        const double start = world.clock().time - c.step * c.timeScale;
        while (world.clock().time - start < 1.0 - 1e-9) world.Step(c.step);
        // Ticks are due at 0, 0.1 and so on up to 1.0, and rounding decides whether the last one
        // counts, hence 10 or 11. Counting each period from the frame that fired would fail with a
        // step of 0.03: ticks would come every 0.12 s, at 0.03, 0.15 up to 0.99, which makes only
        // 9.
        EXPECT_GE(ticker.ticks, 10) << "one second of game time at 0.1 s a tick, the first at once";
        EXPECT_LE(ticker.ticks, 11);
        // The next round starts its own repetition, and a leftover one would add to its count.
        ticker.CancelInvoke();
    }
}

TEST_F(InvokeTest, CancelInvokeStopsPendingCalls) {
    ticker.InvokeRepeating("Tick", 0.f, 0.1f);
    ticker.Invoke("Tock", 0.5f);
    Frames(1);
    ASSERT_EQ(ticker.ticks, 1);

    ticker.CancelInvoke("Tick");
    EXPECT_FALSE(ticker.IsInvoking("Tick"));
    EXPECT_TRUE(ticker.IsInvoking("Tock")) << "cancelling one name leaves the others";
    ticker.CancelInvoke();
    EXPECT_FALSE(ticker.IsInvoking("Tock"));
    // Well past the 0.5 s of Tock and many periods of Tick, so any call left over would have
    // fired.
    world.Advance(2.0);
    EXPECT_EQ(ticker.ticks, 1) << "nothing fires after CancelInvoke";
}

TEST_F(InvokeTest, InvocationOfADestroyedBehaviourIsDropped) {
    ticker.Invoke("Tick", 0.5f);
    // Destroyed while the call is still waiting, half a second before it is due.
    engine::Destroy(ticker.gameObject());
    world.Advance(1.0);
    // Asks the invoker and not ticker, whose object has been destroyed by now.
    EXPECT_EQ(world.invoker().PendingCount(), 0u) << "a dead target's invocation must be dropped";
    EXPECT_TRUE(log.lines().empty()) << LogText();
}

TEST_F(InvokeTest, UnknownMethodNameLogsAndDoesNothing) {
    struct Call {
        const char* what;
        std::function<void()> run;
    };
    const std::vector<Call> calls = {
        {"Invoke", [&] { ticker.Invoke("Missing", 0.1f); }},
        {"InvokeRepeating", [&] { ticker.InvokeRepeating("Missing", 0.f, 0.1f); }},
        {"CallMethod", [&] { EXPECT_FALSE(ticker.CallMethod("Missing")); }},
        {"SendMessage", [&] { EXPECT_FALSE(ticker.gameObject().SendMessage("Missing", "x")); }},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.what);
        log.Clear();
        c.run();
        // Longer than the delays above, so a call that was queued despite its unknown name would
        // log a second line and be noticed.
        world.Advance(0.5);
        ASSERT_EQ(log.lines().size(), 1u) << LogText();
        EXPECT_NE(log.lines()[0].find("Missing"), std::string::npos) << "the line must name the missing operation";
        EXPECT_FALSE(ticker.IsInvoking("Missing"));
    }
    EXPECT_EQ(ticker.ticks, 0);
}

TEST_F(InvokeTest, TextOperationCannotBeInvokedWithoutItsText) {
    // Invoke has no argument to pass on, while Hear takes a string. SendMessage carries one and
    // reaches the same method.
    ticker.Invoke("Hear", 0.1f);
    world.Advance(0.5);
    EXPECT_EQ(log.lines().size(), 1u) << "invoking an operation that needs a text must say why nothing happens\n"
                                      << LogText();
    EXPECT_TRUE(ticker.gameObject().SendMessage("Hear", "hello"));
    EXPECT_EQ(ticker.lastText, "hello");
}

TEST_F(InvokeTest, HostMessageFromAnotherThreadArrivesOnTheMainThreadInTheNextFrame) {
    std::thread host([&] { world.PostMessage("Ticker", "Hear", "CallChannel\\1\\0"); });
    // Joining first makes sure the message is queued, and that no other thread is running when the
    // checks read ticker.
    host.join();
    EXPECT_EQ(ticker.lastText, "") << "messages wait for the next frame";
    Frames(1);
    // The doubled backslashes stand for single ones in the text, so it ends in a backslash and a
    // digit, not in a zero byte. Delivery must not interpret them.
    EXPECT_EQ(ticker.lastText, "CallChannel\\1\\0") << "the text arrives exactly as sent";
    EXPECT_EQ(ticker.heardOn, std::this_thread::get_id()) << "delivered on the main thread";
}

TEST_F(InvokeTest, HostMessageForAnUnknownObjectIsLoggedAndDropped) {
    world.PostMessage("NoSuchObject", "Hear", "x");
    // The second frame shows that the message is not kept and tried again, which would log another
    // line.
    Frames(2);
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("NoSuchObject"), std::string::npos) << "the line names the missing object";
    EXPECT_EQ(ticker.lastText, "");
}

// The host is outside input: its messages reach only the operations marked for it, so a
// host answer aimed at any other operation (once: erasing the save record) does nothing.
TEST_F(InvokeTest, HostMessagesReachOnlyTheOperationsMarkedForTheHost) {
    const int ticksBefore = ticker.ticks;
    world.PostMessage("Ticker", "Tick", "");
    Frames(1);
    EXPECT_EQ(ticker.ticks, ticksBefore) << "an operation the host may not call is not called";
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("refused"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("Tick"), std::string::npos) << "the line names the operation";
    // The mark limits posted messages only; SendMessage from game code still reaches Tick.
    EXPECT_TRUE(ticker.gameObject().SendMessage("Tick")) << "the game itself still may";
    EXPECT_EQ(ticker.ticks, ticksBefore + 1);
}

TEST_F(InvokeTest, AFloodOfHostMessagesIsCutAtTheLimitWithOneLine) {
    // Texts are their own numbers, so the last one heard tells which part of the flood got
    // through.
    const size_t sent = engine::World::kMaxQueuedMessages + 500;
    for (size_t i = 0; i < sent; ++i) world.PostMessage("Ticker", "Hear", std::to_string(i));
    Frames(1);
    EXPECT_EQ(ticker.heard, engine::World::kMaxQueuedMessages) << "the first ones up to the limit arrive";
    // The newest messages are the ones dropped: numbers 0 to limit - 1 arrive and the 500 after
    // them do not.
    EXPECT_EQ(ticker.lastText, std::to_string(engine::World::kMaxQueuedMessages - 1));
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("500 dropped"), std::string::npos) << log.lines()[0];
    world.PostMessage("Ticker", "Hear", "after");
    Frames(1);
    EXPECT_EQ(ticker.lastText, "after") << "the queue takes messages again once delivered";
    EXPECT_EQ(log.lines().size(), 1u) << LogText();
}

}  // namespace
}  // namespace coretest
