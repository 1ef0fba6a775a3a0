/*
 * Drives an animator on a small body, arm and hand hierarchy and checks state changes, clip
 * timing, blending and the resulting pose. MakeController supplies a two-state controller that the
 * fixture attaches; tests that need other transitions start from Bare, add their own and attach
 * the result. Parameters are set first and take effect when the world steps, so a test sets a
 * value, runs frames and then reads the state. The last test checks curve evaluation without a
 * world.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;
using Mode = engine::AnimatorCondition::Mode;

namespace animtest {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// An opponent: "Idle" (a 1 s loop that bobs the body) and "Drink" (2 s, raises and tips
// the hand), switched by the bool "IsDrink".
std::shared_ptr<AnimatorController> MakeController() {
    auto idle = std::make_shared<AnimationClip>("Idle", 1.f, true);
    idle->SetCurve("", AnimatedProperty::LocalPositionY, AnimationCurve{{0.f, 0.f}, {0.5f, 0.2f}, {1.f, 0.f}});
    auto drink = std::make_shared<AnimationClip>("Drink", 2.f, false);
    // Curves find their target by path from the animator's object, so the names in the fixture's
    // hierarchy have to match. Both are linear over two seconds, which makes expected values easy
    // to work out: after one second the hand is at 0.5 and 45 degrees.
    drink->SetCurve("Arm/Hand", AnimatedProperty::LocalPositionY, AnimationCurve{{0.f, 0.f}, {2.f, 1.f}});
    drink->SetCurve("Arm/Hand", AnimatedProperty::LocalEulerX, AnimationCurve{{0.f, 0.f}, {2.f, 90.f}});

    auto c = std::make_shared<AnimatorController>("Opponent");
    c->AddBool("IsDrink");
    c->AddInt("CurrState");
    c->AddFloat("Speed");
    c->AddTrigger("Wave");
    // States are numbered in the order they are added, so Idle is 0 and Drink is 1. Later tests
    // pass these numbers directly.
    const int sIdle = c->AddState("Idle", idle);
    const int sDrink = c->AddState("Drink", drink);
    c->AddTransition(sIdle, sDrink, {{"IsDrink", Mode::If}});
    c->AddTransition(sDrink, sIdle, {{"IsDrink", Mode::IfNot}});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() {
        engine::Log::SetStderr(false);
        engine::SceneManager::Register("AnimTest.Empty", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("AnimTest.Empty");
        // Gives the hand a resting x that neither clip animates, set before the controller is
        // attached, so a test can tell whether posing disturbs other axes.
        hand.transform().SetLocalPosition({0.3f, 0.f, 0.f});
        animator.SetController(controller);
    }
    // Both settings are global and would otherwise carry over into the next test.
    ~AnimatorTest() override {
        engine::Time::SetTimeScale(1.f);
        engine::Log::SetStderr(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    std::string State() const {
        const auto info = animator.GetCurrentAnimatorStateInfo(0);
        return info.name;
    }

    engine::LogCapture log;
    // Members are built in the order declared, so the world must come before the objects, and each
    // parent before its child.
    engine::World world;
    std::shared_ptr<AnimatorController> controller = MakeController();
    GameObject& body = GameObject::Create("Enemy");
    GameObject& arm = GameObject::Create("Arm", &body.transform());
    GameObject& hand = GameObject::Create("Hand", &arm.transform());
    Animator& animator = body.AddComponent<Animator>();
};

TEST_F(AnimatorTest, ABoolTransitionRunsAndPosesTheHand) {
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator.SetBool("IsDrink", true);
    EXPECT_TRUE(animator.GetBool("IsDrink"));
    Frames(1);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Drink"));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Base Layer.Drink"));
    // The previous frame entered Drink, so these 60 frames bring it to about 1 s. The tolerances
    // leave room for a frame's difference.
    Frames(60);  // one second into the two-second clip
    EXPECT_NEAR(hand.transform().localPosition().y, 0.5f, 0.02f);
    EXPECT_NEAR(hand.transform().localEulerAngles().x, 45.f, 1.f);
    EXPECT_FLOAT_EQ(hand.transform().localPosition().x, 0.3f) << "an axis no clip animates is left alone";

    animator.SetBool("IsDrink", false);
    // The transition has no blend time, so one frame is enough to be fully in Idle.
    Frames(1);
    EXPECT_EQ(State(), "Idle");
    // Idle does not animate the hand: it goes back to its pose from before the animator ran.
    EXPECT_NEAR(hand.transform().localPosition().y, 0.f, 1e-5f);
    EXPECT_NEAR(hand.transform().localEulerAngles().x, 0.f, 1e-3f);
}

TEST_F(AnimatorTest, NormalizedTimePassesOneAfterOneClipLengthAndKeepsGrowingInLoops) {
    animator.SetBool("IsDrink", true);
    Frames(1);  // enters Drink
    // 1.9 s of a 2 s clip is about 0.95. The 0.15 s added below brings it to about 1.025, just
    // past the end.
    world.AdvanceScaled(1.9);
    const auto before = animator.GetCurrentAnimatorStateInfo(0);
    EXPECT_LT(before.normalizedTime, 1.f);
    EXPECT_FLOAT_EQ(before.length, 2.f);
    world.AdvanceScaled(0.15);
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f);
    EXPECT_EQ(State(), "Drink") << "a finished clip holds until a transition leaves it";

    animator.SetBool("IsDrink", false);
    Frames(1);
    world.AdvanceScaled(2.5);
    // Idle lasts one second, so 2.5 s reads as 2.5: the whole part counts finished loops and is
    // not wrapped away.
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 0.05f);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).loop);
}

TEST_F(AnimatorTest, StandsStillWhileTheGameIsPaused) {
    Frames(10);
    const float t = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    engine::Time::SetTimeScale(0.f);
    Frames(30);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, t);
}

// The opponent's controller with no transitions, for tests that add their own.
std::shared_ptr<AnimatorController> Bare(const AnimatorController& c) {
    auto copy = std::make_shared<AnimatorController>(c);
    for (auto& st : copy->states) st.transitions.clear();
    return copy;
}

TEST_F(AnimatorTest, ConditionsOnEachParameterKind) {
    struct Case {
        const char* name;
        engine::AnimatorCondition condition;
        float before;  // a value that does not fire
        float after;
        bool fires;
    };
    // The rows include the limit itself: greater than 3 must not fire at 3, and less than 0.5 must
    // not fire at 0.5.
    const Case cases[] = {
        {"int equals", {"CurrState", Mode::Equals, 3}, 0, 3, true},
        {"int equals, other value", {"CurrState", Mode::Equals, 3}, 0, 2, false},
        {"int not equal", {"CurrState", Mode::NotEqual, 3}, 3, 2, true},
        {"int not equal, same", {"CurrState", Mode::NotEqual, 3}, 3, 3, false},
        {"int greater", {"CurrState", Mode::Greater, 3}, 0, 4, true},
        {"int greater, equal", {"CurrState", Mode::Greater, 3}, 0, 3, false},
        {"int less", {"CurrState", Mode::Less, 3}, 3, -1, true},
        {"float greater", {"Speed", Mode::Greater, 0.5f}, 0, 0.6f, true},
        {"float greater, below", {"Speed", Mode::Greater, 0.5f}, 0, 0.4f, false},
        {"float less", {"Speed", Mode::Less, 0.5f}, 0.5f, 0.4f, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new controller per row keeps earlier rows' transitions out. Attaching it also starts
        // again from Idle, even when the last row ended in Drink.
        auto ctrl = Bare(*controller);
        ctrl->AddTransition(0, 1, {c.condition});
        animator.SetController(ctrl);
        auto set = [&](float v) {
            // The setter has to match the parameter's declared type, since a mismatched call
            // changes nothing.
            if (c.condition.parameter == "Speed") {
                animator.SetFloat("Speed", v);
            } else {
                animator.SetInteger("CurrState", static_cast<int>(v));
            }
        };
        set(c.before);
        Frames(1);
        // Proves that the first value does not fire, so a later change of state can only come from
        // the second.
        ASSERT_EQ(State(), "Idle");
        set(c.after);
        Frames(1);
        EXPECT_EQ(State(), c.fires ? "Drink" : "Idle");
    }
}

TEST_F(AnimatorTest, TriggersAreConsumedByTheTransitionThatReadsThem) {
    auto ctrl = Bare(*controller);
    // Both directions wait for the same trigger. If it stayed set after the first transition, the
    // extra frames below would send the state back to Idle.
    ctrl->AddTransition(0, 1, {{"Wave", Mode::If}});
    ctrl->AddTransition(1, 0, {{"Wave", Mode::If}});
    animator.SetController(ctrl);
    Frames(2);
    EXPECT_EQ(State(), "Idle") << "not set, no transition";
    animator.SetTrigger("Wave");
    Frames(3);
    EXPECT_EQ(State(), "Drink") << "one trigger, one transition";
    EXPECT_FALSE(animator.GetBool("Wave"));
    animator.SetTrigger("Wave");
    // No frame runs between setting and resetting, so the transition never sees the trigger.
    animator.ResetTrigger("Wave");
    Frames(2);
    EXPECT_EQ(State(), "Drink");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndBlendsOverTheDuration) {
    // Drink goes back to Idle by itself once played, blending over half a second.
    auto ctrl = Bare(*controller);
    ctrl->AddTransition(0, 1, {{"IsDrink", Mode::If}});
    // There are no conditions, so only the exit time, one full clip length or 2 s, can start this
    // transition.
    auto& back = ctrl->AddTransition(1, 0, {}, 0.5f);
    back.hasExitTime = true;
    back.exitTime = 1.f;
    animator.SetController(ctrl);
    animator.SetBool("IsDrink", true);
    Frames(1);
    // Clearing the flag must not cut the drink short, because the way back does not read it.
    animator.SetBool("IsDrink", false);
    world.AdvanceScaled(1.9);
    EXPECT_EQ(State(), "Drink");
    EXPECT_FALSE(animator.IsInTransition(0));
    // The total is now about 2.1 s, so the exit time has passed and the 0.5 s blend has been
    // running for about 0.1 s.
    world.AdvanceScaled(0.2);
    ASSERT_TRUE(animator.IsInTransition(0));
    EXPECT_TRUE(animator.GetNextAnimatorStateInfo(0).IsName("Idle"));
    // Half way through the blend the hand is half way from raised (1) to rest (0).
    world.AdvanceScaled(0.2);
    const float y = hand.transform().localPosition().y;
    // The bounds are wide because they check for a mixed pose, not an exact weight.
    EXPECT_GT(y, 0.3f);
    EXPECT_LT(y, 0.8f);
    // This takes the blend to about 0.7 s, past its 0.5 s, so Idle is now the current state.
    world.AdvanceScaled(0.4);
    EXPECT_FALSE(animator.IsInTransition(0));
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersLogOncePerNameAndChangeNothing) {
    // The misspelling is deliberate. Each wrong call is made twice so that the counts below can
    // show the repeat was not logged.
    animator.SetBool("IsDrnk", true);
    animator.SetBool("IsDrnk", true);
    animator.SetInteger("IsDrink", 1);
    animator.SetInteger("IsDrink", 1);
    Frames(2);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FALSE(animator.GetBool("IsDrink"));
    int unknown = 0, mistyped = 0;
    for (const auto& l : log.lines()) {
        // The comparison adds 1 for a matching line and 0 otherwise.
        unknown += l.find("\"IsDrnk\"") != std::string::npos;
        mistyped += l.find("\"IsDrink\" is a Bool, not a Int") != std::string::npos;
    }
    EXPECT_EQ(unknown, 1);
    EXPECT_EQ(mistyped, 1);
}

TEST_F(AnimatorTest, CopiesShareTheControllerButPlayOnTheirOwn) {
    // The template is detached from the scene and only its copies are meant to play. It needs the
    // same Arm/Hand path as the clips.
    auto tmpl = GameObject::CreateDetached("Enemy");
    GameObject& tArm = GameObject::Create("Arm", &tmpl->transform());
    GameObject::Create("Hand", &tArm.transform());
    tmpl->AddComponent<Animator>().SetController(controller);

    GameObject& a = engine::Instantiate(*tmpl);
    GameObject& b = engine::Instantiate(*tmpl);
    Animator* animA = a.GetComponent<Animator>();
    Animator* animB = b.GetComponent<Animator>();
    ASSERT_TRUE(animA && animB);
    EXPECT_EQ(animA->controller().get(), controller.get());
    EXPECT_EQ(animB->controller().get(), controller.get());

    animA->SetBool("IsDrink", true);
    // One frame enters Drink and 60 more play a second of it, hence the height of 0.5 on the first
    // copy.
    Frames(61);
    EXPECT_TRUE(animA->GetCurrentAnimatorStateInfo(0).IsName("Drink"));
    EXPECT_TRUE(animB->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_NEAR(a.transform().Find("Arm/Hand")->localPosition().y, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(b.transform().Find("Arm/Hand")->localPosition().y, 0.f);
    EXPECT_FLOAT_EQ(tmpl->transform().Find("Arm/Hand")->localPosition().y, 0.f) << "the template is never posed";
}

TEST(AnimationCurve, InterpolatesLinearlyAndHoldsTheEnds) {
    // The keys are given out of order on purpose, so the curve has to sort them by time.
    const AnimationCurve curve{{1.f, 10.f}, {0.f, 0.f}, {3.f, 30.f}};
    // Between keys the value is proportional: 2 lies midway between 1 and 3, giving 20. Times of
    // -1 and 9 fall outside and take the nearest end's value.
    const float cases[][2] = {{-1.f, 0.f}, {0.f, 0.f}, {0.5f, 5.f}, {1.f, 10.f}, {2.f, 20.f}, {3.f, 30.f}, {9.f, 30.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        EXPECT_FLOAT_EQ(curve.Evaluate(c[0]), c[1]);
    }
    EXPECT_FLOAT_EQ(curve.Duration(), 3.f);
}

}  // namespace
}  // namespace animtest
