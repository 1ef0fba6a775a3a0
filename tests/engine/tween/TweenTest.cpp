/*
 * Drives tweens on a live world by stepping its clock and checks what they do to a Transform or a
 * plain variable: end values, easing, delays, time scaling, chaining, loss of the target and reuse
 * of ended tweens. The fixture builds a turned parent with a child; a test starts tweens through
 * Tweens, advances the world, then reads values, callbacks or ActiveCount back. A table of kinds
 * feeds one parameterized test, so a new kind needs a row rather than a new test. Callbacks write
 * to locals by reference, so those locals have to outlive the last step that can run them.
 */
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "../core/CoreTestKit.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Tweens;

namespace coretest {
namespace {

constexpr float kTol = 1e-4f;

::testing::AssertionResult Near(glm::vec3 a, glm::vec3 b, float tol = kTol) {
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(tol)))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

class TweenTest : public WorldTest {
protected:
    TweenTest() {
        // The seed is set again for each test, so whatever draws from engine::Random gives the
        // same numbers in any test order.
        engine::Random::InitState(2024);
        // A parent that is moved and turned, so world and local placement differ.
        parent.transform().SetPosition({10.f, 0.f, 0.f});
        parent.transform().SetEulerAngles({0.f, 90.f, 0.f});
        target.transform().SetLocalPosition({1.f, 1.f, 1.f});
    }
    // Initialized in declaration order before the constructor body runs: target needs parent and t
    // needs target, so the three must stay in this order.
    GameObject& parent = GameObject::Create("Parent");
    GameObject& target = GameObject::Create("Target", &parent.transform());
    Transform& t = target.transform();
};

// Every kind of tween: what it drives, where it ends, and how to read it back.
struct KindCase {
    const char* name;
    std::function<engine::Tween&(Transform&, float&, glm::vec4&)> start;
    std::function<glm::vec3(const Transform&, float, glm::vec4)> read;
    glm::vec3 end;
};

const KindCase kKinds[] = {
    {"Float",
     [](Transform& t, float& f, glm::vec4&) -> engine::Tween& {
         // Capturing the reference parameter f reaches the caller's variable itself, so both
         // lambdas stay valid after this one returns, for as long as that variable lives.
         return Tweens::Float(
             &t, [&f] { return f; }, [&f](float v) { f = v; }, 5.f, 2.f);
     },
     [](const Transform&, float f, glm::vec4) { return glm::vec3(f, 0, 0); },
     {5, 0, 0}},
    {"Move",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& {
         return Tweens::Move(t, {1, 2, 3}, 2.f);
     },
     [](const Transform& t, float, glm::vec4) { return t.position(); },
     {1, 2, 3}},
    {"LocalMove",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& {
         return Tweens::LocalMove(t, {1, 2, 3}, 2.f);
     },
     [](const Transform& t, float, glm::vec4) { return t.localPosition(); },
     {1, 2, 3}},
    {"MoveAxis",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& { return Tweens::MoveAxis(t, 1, 7.f, 2.f); },
     // world position starts at (11, 1, -1): only y moves
     [](const Transform& t, float, glm::vec4) { return t.position(); },
     {11, 7, -1}},
    {"LocalMoveAxis",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& { return Tweens::LocalMoveAxis(t, 2, -4.f, 2.f); },
     [](const Transform& t, float, glm::vec4) { return t.localPosition(); },
     {1, 1, -4}},
    {"Rotate",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& {
         // World angles: under the parent's 90 degree turn this is a local turn of -60 about Y, so
         // mixing the two up would show.
         return Tweens::Rotate(t, {0, 30, 0}, 2.f);
     },
     [](const Transform& t, float, glm::vec4) { return t.eulerAngles(); },
     {0, 30, 0}},
    {"LocalRotate",
     [](Transform& t, float&, glm::vec4&) -> engine::Tween& {
         return Tweens::LocalRotate(t, {20, 0, 40}, 2.f);
     },
     [](const Transform& t, float, glm::vec4) { return t.localEulerAngles(); },
     {20, 0, 40}},
    {"Color",
     [](Transform& t, float&, glm::vec4& c) -> engine::Tween& {
         return Tweens::Color(
             &t, [&c] { return c; }, [&c](glm::vec4 v) { c = v; }, {0.f, 0.5f, 1.f, 0.25f}, 2.f);
     },
     [](const Transform&, float, glm::vec4 c) { return glm::vec3(c.g, c.b, c.a); },
     {0.5f, 1.f, 0.25f}},
};

void PrintTo(const KindCase& k, std::ostream* os) { *os << k.name; }

class TweenKindTest : public TweenTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, ReachesItsEndValueExactlyAtItsDuration) {
    const KindCase& k = GetParam();
    float f = 0.f;
    glm::vec4 c{1.f};
    int completions = 0;
    // Linear, so that two frames before the end the value is visibly short of it.
    k.start(t, f, c).SetEase(engine::Ease::Linear).OnComplete([&] { ++completions; });

    // Two frames before the end a linear 2 s tween still lacks 2 * kFrame / 2 of its way, which
    // for the Float row is 5 * kFrame; that gap has to exceed the 1e-3 tolerance below.
    world.Advance(2.0 - 2 * kFrame);
    EXPECT_FALSE(Near(k.read(t, f, c), k.end, 1e-3f)) << "the end must not be reached early";
    EXPECT_EQ(completions, 0);
    world.Advance(2 * kFrame);
    EXPECT_TRUE(Near(k.read(t, f, c), k.end));
    EXPECT_EQ(completions, 1) << "the callback runs when the tween ends";
    world.Advance(1.0);
    EXPECT_EQ(completions, 1) << "and only once";
    EXPECT_TRUE(Near(k.read(t, f, c), k.end)) << "a finished tween leaves its value alone";
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, DefaultEasingIsOutQuad) {
    float f = 0.f;
    // Here t is the tween's target while the value driven is the local f. Out-quad is 1 - (1 -
    // x)^2: 0.75 at 0.5, and 1 - 0.0625 = 0.9375 at 0.75.
    Tweens::Float(
        &t, [&] { return f; }, [&](float v) { f = v; }, 1.f, 1.f);
    world.Advance(0.5);
    EXPECT_NEAR(f, 0.75f, 1e-3f) << "out-quad is three quarters of the way at half time";
    world.Advance(0.25);
    EXPECT_NEAR(f, 1.f - 0.25f * 0.25f, 1e-3f);
}

TEST_F(TweenTest, RotationTakesTheShortWayAndReadsBackInRange) {
    struct Case {
        float from, to, end;  // local Y degrees; end as read back
    };
    for (const Case c :
         {Case{350.f, 10.f, 10.f}, Case{10.f, 350.f, 350.f}, Case{0.f, -90.f, 270.f}, Case{90.f, 300.f, 300.f}}) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        t.SetLocalEulerAngles({0.f, c.from, 0.f});
        Tweens::LocalRotate(t, {0.f, c.to, 0.f}, 1.f);
        // std::remainder brings the difference into [-180, 180]: 350 to 10 is -340, which becomes
        // 20, and 90 to 300 is 210, which becomes -150, so the angle may stray by 150 at most.
        float shortWay = std::fabs(std::remainder(c.to - c.from, 360.f));
        // Sixty frames cover the whole 1 s tween, so the angle read after the loop is its end and
        // the next case starts with no tween left on t.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            const glm::vec3 e = t.localEulerAngles();
            ASSERT_GE(e.y, 0.f);
            ASSERT_LT(e.y, 360.f) << "euler angles read back in [0, 360)";
            // Never further from the start than the short way round.
            ASSERT_LE(std::fabs(std::remainder(e.y - c.from, 360.f)), shortWay + 1e-3f) << "frame " << i;
        }
        EXPECT_NEAR(t.localEulerAngles().y, c.end, 1e-3f);
    }
}

TEST_F(TweenTest, ShakeStaysWithinStrengthAndReturnsToTheStart) {
    struct Case {
        float duration, strength;
        int vibrato;
        bool fadeOut;
    };
    for (const Case c : {Case{2.f, 3.f, 10, true}, Case{0.5f, 1.f, 20, false}, Case{1.f, 0.2f, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "strength " << c.strength << " vibrato " << c.vibrato);
        const glm::vec3 start = t.position();
        Tweens::ShakePosition(t, c.duration, c.strength, c.vibrato, 90.f, false, c.fadeOut);
        float furthest = 0.f;
        // Two frames more than the duration, for example 30 + 2 = 32 for 0.5 s, so the shake has
        // ended when the final position is compared with start.
        for (int i = 0; i < static_cast<int>(c.duration * 60) + 2; ++i) {
            Frames(1);
            const float d = glm::length(t.position() - start);
            ASSERT_LE(d, c.strength * (1.f + 1e-4f)) << "the shake must stay within its strength, frame " << i;
            // The upper bound alone would also pass for a shake that does nothing, so the largest
            // distance is kept and must exceed 0.3 of the strength, 0.9 for a strength of 3.
            furthest = std::max(furthest, d);
        }
        EXPECT_GT(furthest, 0.3f * c.strength) << "a shake that hardly moves is no shake";
        EXPECT_TRUE(Near(t.position(), start)) << "the shake ends where it started";
    }
}

// Shakes at once, more than the kept kick lists and one longer than a list holds: each
// follows its own kicks (a big shake on a small one's would hardly move, a small one on a
// big one's would leave its strength), and the lists are free again afterwards.
TEST_F(TweenTest, ShakesAtOnceEachKeepTheirOwnKicks) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        std::vector<Transform*> shaken;
        std::vector<float> strengths;
        for (int i = 0; i < 12; ++i) {
            shaken.push_back(&GameObject::Create("Shaken").transform());
            // Strong and weak shakes alternate, so neighbours that shared kicks would break one of
            // the two bounds below: a strength of 0.1 may not go beyond 0.1, and a strength of 4
            // must go beyond 1.2.
            strengths.push_back(i % 2 == 0 ? 4.f : 0.1f);
            Tweens::ShakePosition(*shaken.back(), 1.f, strengths.back(), i == 5 ? 100 : 10, 90.f, false, false);
        }
        std::vector<float> furthest(shaken.size(), 0.f);
        for (int f = 0; f < 62; ++f) {
            Frames(1);
            for (size_t i = 0; i < shaken.size(); ++i) {
                const float d = glm::length(shaken[i]->position());
                ASSERT_LE(d, strengths[i] * (1.f + 1e-4f)) << "shake " << i << " frame " << f;
                furthest[i] = std::max(furthest[i], d);
            }
        }
        for (size_t i = 0; i < shaken.size(); ++i) {
            EXPECT_GT(furthest[i], 0.3f * strengths[i]) << "shake " << i;
            EXPECT_TRUE(Near(shaken[i]->position(), glm::vec3(0.f))) << "shake " << i;
        }
    }
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsTakenWhenItBegins) {
    Tweens::LocalMoveAxis(t, 0, 5.f, 1.f).SetDelay(0.5f);
    world.Advance(0.25);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.f) << "nothing moves during the delay";
    t.SetLocalPosition({3.f, 1.f, 1.f});  // moved by someone else before the tween begins
    world.Advance(0.25 + kFrame);
    // One frame into an out-quad from 3 to 5 the value has moved by 2 * (1 - (1 - kFrame)^2), so
    // it is a little over 3. Had the start been taken when the tween was made, it would still be
    // near 1.
    EXPECT_GT(t.localPosition().x, 3.f) << "the tween starts from where the value is when the delay ends";
    EXPECT_LT(t.localPosition().x, 3.2f);
    world.Advance(1.0 - kFrame);
    EXPECT_FLOAT_EQ(t.localPosition().x, 5.f) << "delay plus duration";
}

TEST_F(TweenTest, TweensFollowTheScaledClock) {
    struct Case {
        float timeScale;
        float duration;
        double unscaledSeconds;  // until it ends; < 0: never
    };
    for (const Case c : {Case{1.f, 2.f, 2.0}, Case{0.1f, 2.f, 20.0}, Case{0.f, 2.f, -1.0}, Case{1.f, 25.f, 25.0},
                         Case{0.1f, 25.f, 250.0}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.duration << " s");
        t.SetLocalPosition({0.f, 0.f, 0.f});
        engine::Time::SetTimeScale(c.timeScale);
        double doneAt = -1.0;
        Tweens::LocalMove(t, {4.f, 0.f, 0.f}, c.duration).OnComplete([&] { doneAt = engine::Time::unscaledTime(); });
        const double start = engine::Time::unscaledTime();
        // One second more than needed, so a tween that ends late still sets doneAt and fails on
        // its time; the stopped clock gets 31 s to show that nothing moves.
        world.Advance((c.unscaledSeconds < 0 ? 30.0 : c.unscaledSeconds) + 1.0);
        if (c.unscaledSeconds < 0) {
            EXPECT_EQ(doneAt, -1.0) << "a stopped clock holds the tween";
            EXPECT_FLOAT_EQ(t.localPosition().x, 0.f);
            // The held tween has to go before the next case: it would move t again once the clock
            // runs, and its callback refers to this pass's doneAt.
            Tweens::Kill(t);
        } else {
            // The duration is a whole number of frames here: the tween must end on exactly that one.
            EXPECT_NEAR(doneAt - start, c.unscaledSeconds, kFrame / 2) << "ended early or late";
        }
    }
}

TEST_F(TweenTest, ChainsFromCompletionCallbacksKeepExactTotals) {
    struct Case {
        float timeScale;
        double step;
    };
    // Steps that do not divide 2 s show whether the time past one tween's end counts for the next.
    // At 0.0301 the first ends on step 67, at 2.0167; starting the second afresh from there takes
    // 134 steps, 4.0334 s, over the limit of 4.0301. Carrying the 0.0167 over ends the chain on
    // step 133, at 4.0033.
    for (const Case c : {Case{1.f, kFrame}, Case{0.7f, kFrame}, Case{0.1f, kFrame}, Case{1.f, 0.0301}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", step " << c.step);
        engine::Time::SetTimeScale(c.timeScale);
        const double start = world.clock().time;
        double doneAt = -1.0;
        // The drinking animation: a 2 s move, then a 2 s tilt started from its callback.
        Tweens::Move(t, {0.f, 0.2f, -9.f}, 2.f).OnComplete([&] {
            Tweens::Rotate(t, {-120.f, 0.f, 0.f}, 2.f).OnComplete([&] { doneAt = world.clock().time; });
        });
        // The step limit ends the loop if the callback is lost; doneAt then stays at -1 and the
        // first check fails.
        for (int i = 0; i < 100000 && doneAt < 0; ++i) world.Step(c.step);
        const double frame = c.step * c.timeScale;
        EXPECT_GE(doneAt - start, 4.0 - 1e-6) << "the chain must not end early";
        EXPECT_LT(doneAt - start, 4.0 + frame) << "the chain must end within a frame of 4 s of game time";
    }
}

TEST_F(TweenTest, LongChainOfShortTweensKeepsItsTotal) {
    engine::Time::SetTimeScale(0.7f);
    const double start = world.clock().time;
    double doneAt = -1.0;
    int links = 0;
    // Captures itself by reference so it can hand itself on as the following callback; it has to
    // stay alive until the last link.
    std::function<void()> next = [&] {
        // Counts endings: the sixteenth stamps the time and starts nothing more, so sixteen tweens
        // run in all, 16 * 0.25 = 4 s.
        if (++links == 16) {
            doneAt = world.clock().time;
            return;
        }
        Tweens::Value(&t, 0.f, 1.f, 0.25f).OnComplete(next);
    };
    Tweens::Value(&t, 0.f, 1.f, 0.25f).OnComplete(next);
    world.Advance(20.0);
    EXPECT_GE(doneAt - start, 4.0 - 1e-6);
    // If every link began afresh on the frame its callback ran in, up to sixteen part frames would
    // add up, and the limit allows just one.
    EXPECT_LT(doneAt - start, 4.0 + kFrame * 0.7) << "sixteen quarter seconds end within a frame of 4 s";
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
    for (const bool destroyParent : {false, true}) {
        SCOPED_TRACE(destroyParent ? "parent destroyed" : "object destroyed");
        GameObject& p = GameObject::Create("P");
        GameObject& obj = GameObject::Create("Obj", &p.transform());
        int calls = 0, sets = 0;
        Tweens::Move(obj.transform(), {5.f, 0.f, 0.f}, 1.f).OnComplete([&] { ++calls; });
        // The getter returns a constant and the setter just counts, so this tween shows whether
        // values are still written after the target is gone.
        Tweens::Float(
            &obj.transform(), [] { return 0.f; }, [&](float) { ++sets; }, 1.f, 1.f)
            .OnComplete([&] { ++calls; });
        world.Advance(0.5);
        engine::Destroy(destroyParent ? p : obj);
        // One more write is allowed after Destroy, which covers a target that is still there for
        // the rest of its frame.
        const int setsBefore = sets;
        world.Advance(1.0);
        EXPECT_EQ(calls, 0) << "a tween whose target is gone never calls back";
        EXPECT_LE(sets, setsBefore + 1) << "nothing is driven after the frame the target died in";
        EXPECT_EQ(Tweens::ActiveCount(), 0u);
    }
    EXPECT_TRUE(log.lines().empty()) << LogText();
}

// Ended tweens are made again: the new one starts as a fresh tween, keeps nothing of the
// old one's settings or callback, and what the old one held goes as it ends.
TEST_F(TweenTest, AnEndedTweenIsMadeAgainAsAFreshOne) {
    // The callback keeps its own copy of this pointer, so a use count back at 1 proves that the
    // callback object was destroyed and not merely left unused.
    auto held = std::make_shared<int>(0);
    int oldCalls = 0;
    engine::Tween& first = Tweens::LocalMoveAxis(t, 0, 5.f, 0.5f)
                               .SetDelay(0.25f)
                               .SetEase(engine::Ease::Linear)
                               .SetUnscaled(true)
                               .OnComplete([&oldCalls, held] { ++oldCalls; });
    world.Advance(1.0);
    ASSERT_EQ(oldCalls, 1);
    EXPECT_EQ(held.use_count(), 1) << "the ended tween let its callback go";

    engine::Time::SetTimeScale(0.5f);
    t.SetLocalPosition({0.f, 1.f, 1.f});
    engine::Tween& again = Tweens::LocalMoveAxis(t, 0, 4.f, 1.f);
    ASSERT_EQ(&again, &first) << "made from the ended one";
    EXPECT_EQ(again.elapsed(), 0.f);
    world.Advance(1.0);  // half a second of game time: no delay, the scaled clock
    // Each leftover setting would give another number here: expected is 4 * 0.75 = 3, while linear
    // easing gives 2, the unscaled clock 4, and the old 0.25 s delay 1.75.
    EXPECT_NEAR(t.localPosition().x, 4.f * 0.75f, 1e-3f) << "out-quad at half way, not linear";
    world.Advance(1.0 + kFrame);
    EXPECT_FLOAT_EQ(t.localPosition().x, 4.f);
    EXPECT_EQ(oldCalls, 1) << "the old callback is not called again";
}

// While tweens run, new ones are never one of them: each drives its own object to its end.
TEST_F(TweenTest, LiveTweensAreNeverHandedOutAgain) {
    std::vector<GameObject*> objects;
    std::vector<const engine::Tween*> live;
    auto start = [&](float to, float duration) {
        GameObject& obj = GameObject::Create("Obj" + std::to_string(objects.size()));
        objects.push_back(&obj);
        live.push_back(&Tweens::LocalMoveAxis(obj.transform(), 1, to, duration));
    };
    start(1.f, 0.25f);
    start(2.f, 2.f);
    start(3.f, 2.f);
    world.Advance(0.5);  // the first has ended
    ASSERT_EQ(Tweens::ActiveCount(), 2u);
    // One ended tween is free and three are started, so at most one of them can be made from it
    // and the others must not take a running one.
    for (int i = 0; i < 3; ++i) start(4.f + static_cast<float>(i), 1.f);
    // Starts at 1 because live[0] has ended and a later tween may share its address; the pointers
    // are just compared, not followed.
    for (size_t i = 1; i < live.size(); ++i)
        for (size_t j = i + 1; j < live.size(); ++j) EXPECT_NE(live[i], live[j]) << i << " and " << j;
    world.Advance(2.0);
    const std::vector<float> ends{1.f, 2.f, 3.f, 4.f, 5.f, 6.f};
    for (size_t i = 0; i < objects.size(); ++i)
        EXPECT_FLOAT_EQ(objects[i]->transform().localPosition().y, ends[i]) << objects[i]->name();
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

}  // namespace
}  // namespace coretest
