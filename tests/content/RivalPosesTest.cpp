#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <ostream>
#include <string>

#include "content/OpponentBuilder.h"
#include "content/RivalPoses.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/LevelMgr.h"

namespace {

using engine::GameObject;

// The rival on his own, as the scenes build him.
class RivalPosesTest : public ::testing::Test {
protected:
    // The world member already exists when this body runs, so the objects have somewhere to live.
    // One step runs before the animator is fetched and any test sets a flag.
    RivalPosesTest() {
        GameObject& seat = GameObject::Create("OpponentSeat");
        content::OpponentBuilder::Build(seat.transform());
        world.Step(1.0 / 60.0);
        animator = GameObject::Find("Opponent")->GetComponent<engine::Animator>();
    }
    // The time scale is static and outlives the world, so a test that stops the clock must not
    // leave it stopped for the next one.
    ~RivalPosesTest() override { engine::Time::SetTimeScale(1.f); }

    static engine::Transform& Find(const char* path) {
        engine::Transform* t = GameObject::Find("Opponent")->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t;
    }
    // Where a part is in the body's own space (the space the poses are written in).
    static glm::vec3 InBody(const char* path) {
        // The inverse undoes the body's position, rotation and scale; the w of 1 below makes its
        // translation count too.
        const glm::mat4 toBody = glm::inverse(Find("Body").localToWorldMatrix());
        return glm::vec3(toBody * glm::vec4(Find(path).position(), 1.f));
    }
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    engine::World world;
    engine::Animator* animator = nullptr;
};

TEST_F(RivalPosesTest, WaterEndsInARelievedSighThenIdle) {
    animator->SetBool("IsDrink", true);
    world.Advance(1.5);
    EXPECT_EQ(State(), "Drink");
    animator->SetBool("IsDrink", false);
    // Half a second after the flag clears he is still in the sigh; the two seconds further down
    // let it run out.
    world.Advance(0.5);
    EXPECT_EQ(State(), "Relief");
    EXPECT_LT(Find("Body/Head/Face/EyeL").localScale().y, 0.2f) << "eyes shut with relief";
    world.Advance(2.0);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(RivalPosesTest, BothHandsHoldTheGlassAtHisLips) {
    animator->SetBool("IsDrink", true);
    world.Advance(1.5);
    // The hands' centres reach the sides of the glass the drink brings to the drinking point.
    const glm::vec3 right = InBody("Body/RightArm/RightElbow/RHand"), left = InBody("Body/LeftArm/LeftElbow/LHand");
    EXPECT_LT(glm::distance(right, glm::vec3(-0.39f, 0.74f, 0.62f)), 0.02f);
    EXPECT_LT(glm::distance(left, glm::vec3(0.39f, 0.74f, 0.62f)), 0.02f);
    // And rest against them: a hand's inner edge (half-width 0.065) outside the rim's
    // radius, 0.2 on a cup at the turntable's scale 2, in his units (scale 1.3).
    constexpr float kRim = 0.2f * 2.f / 1.3f, kHalfHand = 0.065f;
    EXPECT_GE(-right.x - kHalfHand, kRim - 0.01f) << "the right hand sinks into the glass";
    EXPECT_GE(left.x - kHalfHand, kRim - 0.01f) << "the left hand sinks into the glass";
    const glm::vec3 point = InBody("DrinkPoint");
    EXPECT_NEAR(point.z, 0.62f, 0.05f) << "the glass stands between the hands";
}

TEST_F(RivalPosesTest, PoisonTurnsHimGreenWithCrossedEyes) {
    EXPECT_FLOAT_EQ(Find("Body/Head/Face/Sick").localScale().x, 0.f) << "healthy before";
    animator->SetBool("IsDeath", true);
    world.Advance(1.2);
    EXPECT_EQ(State(), "Death");
    EXPECT_GT(Find("Body/Head/Face/Sick").localScale().x, 0.36f) << "the green covers the skin";
    // The crosses grow to full size while the pupils shrink to nothing, so one replaces the other.
    EXPECT_NEAR(Find("Body/Head/Face/EyeL/CrossL").localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(Find("Body/Head/Face/EyeL/PupilL").localScale().x, 0.f, 1e-3f);
    EXPECT_LT(glm::distance(InBody("Body/LeftArm/LeftElbow/LHand"), glm::vec3(0.1f, 0.88f, 0.5f)), 0.02f)
        << "a hand at his throat";
    animator->SetBool("IsDeath", false);
    world.Advance(1.0);
    EXPECT_EQ(State(), "Idle");
    EXPECT_FLOAT_EQ(Find("Body/Head/Face/Sick").localScale().x, 0.f) << "the colour comes back";
}

TEST_F(RivalPosesTest, AFallFinishesWhileTheClockStandsStill) {
    // Only the scaled clock stops; Advance still moves real time, which the fall has to follow to
    // reach its end.
    engine::Time::SetTimeScale(0.f);
    animator->SetBool("IsDeath", true);
    world.Advance(2.5);
    EXPECT_EQ(State(), "Down");
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.f) << "down, not frozen mid-fall";
    EXPECT_GT(Find("Body").localEulerAngles().x, 20.f) << "slumped over the table";
    // Other acting keeps to the game clock.
    animator->SetBool("IsDeath", false);
    animator->SetBool("IsDrink", true);
    world.Advance(1.0);
    // With the clock at zero, neither clearing IsDeath nor setting IsDrink may move him out of
    // this state.
    EXPECT_EQ(State(), "Down");
    // Once the game goes on he gets up.
    animator->SetBool("IsDrink", false);
    engine::Time::SetTimeScale(1.f);
    world.Advance(3.0);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(RivalPosesTest, HeLaughsWhenThePlayersPipsFall) {
    auto& pips = GameObject::Create("PlayerPips").AddComponent<BloodCtrl>();
    pips._Hp = 4;
    GameObject::Find("Opponent")->GetComponent<content::RivalPoses>()->playerPips = &pips;
    world.Advance(0.5);
    EXPECT_EQ(State(), "Idle") << "nothing to laugh at yet";
    pips._Hp = 5;  // a bandage
    world.Advance(0.5);
    EXPECT_EQ(State(), "Idle");
    pips._Hp = 3;  // poison
    world.Advance(0.2);
    EXPECT_EQ(State(), "Idle") << "the hit's own sound comes first";
    world.Advance(0.4);
    EXPECT_EQ(State(), "Gloat");
    EXPECT_GT(Find("Body/Head/Face/Mouth/CornerL").localEulerAngles().z, 20.f) << "a broad grin";
    world.Advance(2.0);
    EXPECT_EQ(State(), "Idle") << "one laugh, then back to waiting";
}

// The player's drink judged: poison takes a pip, water none. He laughs at the one; the
// other leaves him worse odds, and he worries (no smile of relief), each after the
// result's own sound.
struct Reaction {
    const char* drink;
    int hpAfter;
    const char* state;
    float smileAtLeast, smileAtMost;
};

void PrintTo(const Reaction& r, std::ostream* os) { *os << r.drink; }

class RivalReactsTest : public RivalPosesTest, public ::testing::WithParamInterface<Reaction> {};

TEST_P(RivalReactsTest, ToThePlayersDrinkAfterItsSound) {
    const Reaction& r = GetParam();
    auto& pips = GameObject::Create("PlayerPips").AddComponent<BloodCtrl>();
    pips._Hp = 4;
    auto& duel = GameObject::Create("Duel").AddComponent<LevelMgr>();
    GameObject::Find("Opponent")->GetComponent<content::RivalPoses>()->playerPips = &pips;
    world.Advance(0.6);
    EXPECT_EQ(State(), "Idle") << "nothing to react to yet";
    ++duel.summary.cupsDrunk;
    pips._Hp = r.hpAfter;
    world.Step(1.0 / 60.0);
    EXPECT_EQ(State(), "Idle") << r.drink << ": not on the result's frame";
    world.Advance(0.15);
    EXPECT_EQ(State(), "Idle") << r.drink << ": the result's own sound comes first";
    world.Advance(0.4);
    EXPECT_EQ(State(), r.state) << r.drink;
    world.Advance(0.3);
    // The corner's angle read back in [0, 360): a frown's is just under 360.
    float smile = Find("Body/Head/Face/Mouth/CornerL").localEulerAngles().z;
    if (smile > 180.f) smile -= 360.f;
    EXPECT_GT(smile, r.smileAtLeast) << r.drink;
    EXPECT_LT(smile, r.smileAtMost) << r.drink;
    world.Advance(2.5);
    EXPECT_EQ(State(), "Idle") << r.drink << ": one reaction, then back to waiting";
}

INSTANTIATE_TEST_SUITE_P(Drinks, RivalReactsTest,
                         ::testing::Values(Reaction{"poison", 3, "Gloat", 20.f, 90.f},
                                           Reaction{"water", 4, "Worry", -90.f, -5.f}),
                         [](const auto& info) { return std::string(info.param.drink); });

TEST_F(RivalPosesTest, APipBackWithoutADrinkIsNoReaction) {
    // A pip back (the bandage) with no drink of the player's is neither poison nor water.
    auto& pips = GameObject::Create("PlayerPips").AddComponent<BloodCtrl>();
    pips._Hp = 3;
    GameObject::Create("Duel").AddComponent<LevelMgr>();
    GameObject::Find("Opponent")->GetComponent<content::RivalPoses>()->playerPips = &pips;
    world.Advance(0.6);
    pips._Hp = 4;
    world.Advance(1.0);
    EXPECT_EQ(State(), "Idle");
}

}  // namespace
