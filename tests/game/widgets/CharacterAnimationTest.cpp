/*
 * Tests the character state machine against a real animator built in code, with one state per role
 * state and one boolean to enter it. A change made through the controller component lowers the old
 * boolean and raises the new one at once, and the animator follows over a blend. The CurrState
 * integer reports the state the animator shows, so it lags behind the machine's own state. Tests
 * step time in frames and compare the two, and Init must come before any change of state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "WidgetTestKit.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Instantiate.h"
#include "game/widgets/CharacterAnimationCtrl.h"
#include "game/widgets/CharacterFSMMgr.h"
#include "game/widgets/ToAnimatorCondition.h"

using engine::AnimatorCondition;
using Param = ToAnimatorCondition;

namespace {

// Also the time for which CurrState lags behind, as the animator shows the old state until the
// blend is over.
constexpr float kBlend = 0.2f;
constexpr float kAttackLength = 0.5f;

// The animator a character scene would carry: the five states named as the machine expects,
// each reached from any state when its boolean is up, blending over kBlend seconds.
std::shared_ptr<const engine::AnimatorController> CharacterController() {
    auto c = std::make_shared<engine::AnimatorController>("Character");
    // Parameters take their names from the enum, so the machine and this animator agree on them
    // without a second list of strings.
    for (Param p : {Param::ToIdle, Param::ToAttack, Param::ToDeath, Param::ToHurt, Param::ToRun})
        c->AddBool(std::string(EnumName(p)));
    c->AddInt(std::string(EnumName(Param::CurrState)));
    auto clip = [](const char* name, float length, bool loop) {
        auto k = std::make_shared<engine::AnimationClip>(name, length, loop);
        // The curve lifts the object from 0 to 1 over the clip's length. The tests look at states
        // and times, not at the position.
        k->SetCurve("", engine::AnimatedProperty::LocalPositionY, engine::AnimationCurve{{0.f, 0.f}, {length, 1.f}});
        return k;
    };
    // Idle and Run loop, the other three play once. The length of Attack matters most, since the
    // machine leaves that state when its clip has ended.
    const int idle = c->AddState("Idle", clip("Idle", 1.f, true));
    const int attack = c->AddState("Attack", clip("Attack", kAttackLength, false));
    const int hurt = c->AddState("Hurt", clip("Hurt", 0.4f, false));
    const int death = c->AddState("Death", clip("Death", 0.8f, false));
    const int run = c->AddState("Run", clip("Run", 0.6f, true));
    const std::pair<Param, int> ways[] = {{Param::ToIdle, idle},
                                          {Param::ToAttack, attack},
                                          {Param::ToHurt, hurt},
                                          {Param::ToDeath, death},
                                          {Param::ToRun, run}};
    // A transition from any state fires while its boolean is up, so the machine must keep a single
    // one raised. With two up, two targets would compete.
    for (const auto& [p, to] : ways)
        c->AddAnyStateTransition(to, {{std::string(EnumName(p)), AnimatorCondition::Mode::If, 0.f}}, kBlend);
    return c;
}

class CharacterAnimationTest : public widgettest::WidgetTest {
protected:
    // Init is left to the tests, because one of them checks what happens without it.
    CharacterAnimationTest() {
        engine::GameObject& hero = engine::GameObject::Create("Hero");
        animator = &hero.AddComponent<engine::Animator>();
        animator->SetController(CharacterController());
        ctrl = &hero.AddComponent<CharacterAnimationCtrl>();
    }

    bool Raised(Param p) const { return animator->GetBool(EnumName(p)); }
    int CurrState() const { return animator->GetInteger(EnumName(Param::CurrState)); }
    // Only `p` of the five booleans is up.
    ::testing::AssertionResult OnlyRaised(Param p) const {
        // The comparison catches both mistakes: another boolean left up, and the wanted one being
        // down. The failure message names the first that is wrong.
        for (Param q : {Param::ToIdle, Param::ToAttack, Param::ToDeath, Param::ToHurt, Param::ToRun})
            if (Raised(q) != (q == p))
                return ::testing::AssertionFailure() << EnumName(q) << " is " << (Raised(q) ? "up" : "down");
        return ::testing::AssertionSuccess();
    }
    // Valid after Init only, since there is no machine to ask before it.
    RoleState Current() const { return ctrl->currFSMMgr()->currStateEnum(); }

    engine::Animator* animator = nullptr;
    CharacterAnimationCtrl* ctrl = nullptr;
};

TEST_F(CharacterAnimationTest, NothingHappensBeforeInit) {
    ctrl->ToRun();
    Frames(30);
    EXPECT_EQ(ctrl->currFSMMgr(), nullptr);
    EXPECT_FALSE(Raised(Param::ToRun));
    // The role states tested here report their own number, so 0 means that none of them has
    // written to the parameter yet.
    EXPECT_EQ(CurrState(), 0) << "no state reports before Init";
    EXPECT_TRUE(log.ContainsSubstring("call Init first"));

    ctrl->Init();
    Frames(30);
    EXPECT_EQ(Current(), RoleState::None) << "Init makes the machine with no state";
    EXPECT_EQ(CurrState(), 0) << "and with no state nothing reports, though the animator idles";
}

// One change of state and what it should lead to. The operation is kept as text so that the call
// goes through CallMethod, and the name labels the case in the test output.
struct ChangeCase {
    const char* name;
    const char* operation;  // called by name, the way scene controls call it
    RoleState state;
    Param raised;
};
// Found by the test framework when it prints a parameter, which would otherwise appear as raw
// bytes.
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class CharacterChanges : public CharacterAnimationTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(CharacterChanges, RaiseTheStateBooleanAndReportTheReachedState) {
    const ChangeCase& c = GetParam();
    ctrl->Init();
    // Every case starts from a settled Run, so there is an old boolean to lower and an old number
    // to be replaced. The Run case enters the state it is already in and must end with its boolean
    // still up.
    ctrl->ToRun();
    Frames(30);
    ASSERT_EQ(CurrState(), static_cast<int>(RoleState::Run));

    ASSERT_TRUE(ctrl->CallMethod(c.operation));
    EXPECT_EQ(Current(), c.state);
    EXPECT_TRUE(OnlyRaised(c.raised)) << "leaving lowers the old boolean, entering raises the new one";
    // Three frames are well inside the 0.2 second blend. The Run case is left out of the check
    // because its old and new numbers are the same.
    Frames(3);
    if (c.state != RoleState::Run) {
        EXPECT_EQ(CurrState(), static_cast<int>(RoleState::Run)) << "blending, the animator still shows Run";
    }
    Frames(18);  // past the blend
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, EnumName(c.state));
    EXPECT_EQ(CurrState(), static_cast<int>(c.state));
    EXPECT_TRUE(OnlyRaised(c.raised));
}

INSTANTIATE_TEST_SUITE_P(States, CharacterChanges,
                         ::testing::Values(ChangeCase{"Idle", "ToIdle", RoleState::Idle, Param::ToIdle},
                                           ChangeCase{"Run", "ToRun", RoleState::Run, Param::ToRun},
                                           ChangeCase{"Attack", "ToAttack", RoleState::Attack, Param::ToAttack},
                                           ChangeCase{"Hurt", "ToHurt", RoleState::Hurt, Param::ToHurt},
                                           ChangeCase{"Death", "ToDeath", RoleState::Death, Param::ToDeath}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CharacterAnimationTest, AttackReturnsToIdleAfterOneSwing) {
    ctrl->Init();
    ctrl->ToRun();
    Frames(30);
    ctrl->ToAttack();
    EXPECT_TRUE(OnlyRaised(Param::ToAttack));

    int framesInAttack = 0;
    // The limit of 300 frames turns an attack that never ends into a failed ASSERT instead of an
    // endless loop.
    while (Current() == RoleState::Attack && framesInAttack < 300) {
        Frames(1);
        ++framesInAttack;
        if (Current() == RoleState::Attack) {
            SCOPED_TRACE(framesInAttack);
            // The boolean must stay up for the whole swing. The check is skipped on the frame that
            // ends it, when ToIdle has already taken over.
            ASSERT_TRUE(OnlyRaised(Param::ToAttack));
        }
    }
    ASSERT_EQ(Current(), RoleState::Idle) << "the attack ends by itself";
    EXPECT_TRUE(OnlyRaised(Param::ToIdle));
    // The swing is the blend into Attack plus one clip length, caught within a frame.
    const double attackSeconds = framesInAttack * widgettest::kFrame;
    // The expected swing is 0.2 + 0.5 = 0.7 seconds. The window runs from 0.5 seconds to two
    // frames past 0.7, which leaves room for how the blend and the clip overlap.
    EXPECT_GT(attackSeconds, kBlend + kAttackLength - 0.2);
    EXPECT_LT(attackSeconds, kBlend + kAttackLength + 2 * widgettest::kFrame);
    EXPECT_EQ(CurrState(), static_cast<int>(RoleState::Attack)) << "until the animator shows Idle";
    Frames(20);
    EXPECT_EQ(CurrState(), static_cast<int>(RoleState::Idle));
}

TEST_F(CharacterAnimationTest, HurtAndDeathStayUntilChanged) {
    ctrl->Init();
    const ChangeCase steps[] = {{"Hurt", "ToHurt", RoleState::Hurt, Param::ToHurt},
                                {"Death", "ToDeath", RoleState::Death, Param::ToDeath}};
    for (const ChangeCase& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(ctrl->CallMethod(step.operation));
        // 180 frames last longer than either clip, 0.4 seconds for Hurt and 0.8 for Death, so a
        // state that ended with its clip as Attack does would have changed by now.
        Frames(180);
        EXPECT_EQ(Current(), step.state);
        EXPECT_EQ(CurrState(), static_cast<int>(step.state));
        EXPECT_TRUE(OnlyRaised(step.raised));
    }
}

TEST_F(CharacterAnimationTest, EnteringByAnimatorNameRaisesNothing) {
    ctrl->Init();
    ctrl->ToIdle();
    Frames(20);
    // This form of ChangeState takes an animator state name and changes the machine alone. Leaving
    // Idle still lowers its boolean, so afterwards none is up and the animator has no reason to
    // move.
    ctrl->currFSMMgr()->ChangeState(RoleState::Run, RoleAnimatorName::Run);
    EXPECT_EQ(Current(), RoleState::Run);
    EXPECT_FALSE(Raised(Param::ToIdle)) << "idle was left";
    EXPECT_FALSE(Raised(Param::ToRun)) << "run was entered without its boolean";
    Frames(30);
    EXPECT_EQ(CurrState(), static_cast<int>(RoleState::Idle)) << "the animator never went to Run";
}

TEST_F(CharacterAnimationTest, NoneIsRefusedAndTheStateStays) {
    ctrl->Init();
    ctrl->ToHurt();
    // The refusal must come before the current state is left, or Hurt's boolean would already be
    // down.
    ctrl->currFSMMgr()->ChangeState(RoleState::None);
    EXPECT_EQ(Current(), RoleState::Hurt);
    EXPECT_TRUE(OnlyRaised(Param::ToHurt));
    EXPECT_TRUE(log.ContainsSubstring("no state None"));
}

TEST_F(CharacterAnimationTest, ACopyDrivesItsOwnAnimator) {
    ctrl->Init();
    ctrl->ToRun();
    auto* copy = engine::Instantiate(*ctrl);
    ASSERT_NE(copy, nullptr);
    // Init is not called on the copy. The original had its machine, and the copy comes with one of
    // its own that points back to the copy and begins with no state.
    ASSERT_NE(copy->currFSMMgr(), nullptr);
    EXPECT_EQ(copy->currFSMMgr()->charactorCtrl, copy);
    EXPECT_EQ(copy->currFSMMgr()->currStateEnum(), RoleState::None) << "the copy starts its own machine";
    engine::Animator* copyAnimator = copy->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(copy->mAnimator.Get(), copyAnimator);
    // Death on the copy and Run on the original differ on purpose: a shared animator would show
    // ToDeath raised on both.
    copy->ToDeath();
    EXPECT_TRUE(copyAnimator->GetBool("ToDeath"));
    EXPECT_FALSE(Raised(Param::ToDeath)) << "the original is untouched";
    EXPECT_TRUE(OnlyRaised(Param::ToRun));
}

}  // namespace
