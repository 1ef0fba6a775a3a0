#include "content/RivalPoses.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/duel/BloodCtrl.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/DuelPace.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/frame/UiManager.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;

namespace content {
namespace {

// Arm lengths of the figure, shoulder to elbow and elbow to the hand's centre.
constexpr float kUpper = 0.5f, kFore = 0.48f;
const glm::vec3 kRightShoulder(-0.6f, 0.55f, 0.f), kLeftShoulder(0.6f, 0.55f, 0.f);

struct ArmAngles {
    glm::vec3 shoulder{0.f};
    glm::vec3 elbow{0.f};
};

// Euler angles (X then Z, no twist) that turn a hanging limb (0, -1, 0) to point along d.
glm::vec3 Aim(glm::vec3 d) {
    d = glm::normalize(d);
    const float z = std::asin(std::clamp(d.x, -1.f, 1.f));
    const float x = std::atan2(-d.z, -d.y);
    return glm::degrees(glm::vec3(x, 0.f, z));
}

// Two-bone reach in the body's space: the hand's centre at `hand`, the elbow bent towards
// `hint`. Out of reach, the arm points straight at the target.
ArmAngles Reach(glm::vec3 shoulder, glm::vec3 hand, glm::vec3 hint) {
    const glm::vec3 d = hand - shoulder;
    const float len = std::clamp(glm::length(d), 0.05f, kUpper + kFore - 1e-3f);
    const glm::vec3 axis = glm::normalize(d);
    const float along = (kUpper * kUpper - kFore * kFore + len * len) / (2.f * len);
    const float out = std::sqrt(std::max(0.f, kUpper * kUpper - along * along));
    glm::vec3 side = hint - glm::dot(hint, axis) * axis;
    side = glm::length(side) > 1e-4f ? glm::normalize(side) : glm::vec3(0, -1, 0);
    const glm::vec3 elbowPos = shoulder + axis * along + side * out;
    ArmAngles a;
    a.shoulder = Aim(elbowPos - shoulder);
    const glm::quat upper = engine::Transform::EulerToQuat(a.shoulder);
    a.elbow = Aim(glm::inverse(upper) * (shoulder + axis * len - elbowPos));
    return a;
}

// Everything the rival's acting moves, so that every clip writes the whole figure and no
// state leaves a trace of the last one.
struct Pose {
    glm::vec3 body{0.f};
    float breath = 1.f;  // the body's height scale
    glm::vec3 head{0.f};
    ArmAngles right = Reach(kRightShoulder, kRightShoulder + glm::vec3(-0.08f, -0.95f, 0.12f), {-1, 0, -1});
    ArmAngles left = Reach(kLeftShoulder, kLeftShoulder + glm::vec3(0.08f, -0.95f, 0.12f), {1, 0, -1});
    float sick = 0.f;       // the green flush, 0..1
    float eyes = 1.f;       // lids open, 0..1
    float cross = 0.f;      // crossed-out eyes, 0..1
    float browTilt = -8.f;  // degrees, inner ends up; below zero a frown
    float browRaise = 0.f;
    float smile = 10.f;   // degrees the corners of the mouth turn up
    float open = 0.f;     // the open "O" of the mouth, 0..1
    glm::vec2 look{0.f};  // where the pupils turn, -1..1 across and up
};

Pose Idle() { return Pose{}; }

Pose Breathing() {
    Pose p;
    p.body = {2.f, 0.f, 0.f};
    p.breath = 1.015f;
    p.head = {-3.f, 4.f, 0.f};
    return p;
}

Pose Blink() {
    Pose p = Breathing();
    p.eyes = 0.08f;
    return p;
}

// A sly glance to one side, at the player's cups and back.
Pose Glance(float side) {
    Pose p = Breathing();
    p.look = {side, -0.4f};
    return p;
}

// Both hands round the glass at his lips, against its sides rather than in them: the
// rim's radius is 0.31 in his units (0.2 on a cup of the turntable's scale 2, over his 1.3)
// and a hand's half-width 0.065.
Pose Drinking() {
    Pose p;
    p.body = {-4.f, 0.f, 0.f};
    p.head = {-14.f, 0.f, 0.f};
    p.right = Reach(kRightShoulder, {-0.39f, 0.74f, 0.62f}, {-1, -1, 0});
    p.left = Reach(kLeftShoulder, {0.39f, 0.74f, 0.62f}, {1, -1, 0});
    p.eyes = 0.35f;
    p.browRaise = 0.02f;
    p.browTilt = 6.f;
    p.smile = 0.f;
    return p;
}

// "Phew": eyes shut, a wide smile, a hand on his heart.
Pose Relieved(float eyes) {
    Pose p;
    p.body = {3.f, 0.f, 0.f};
    p.breath = 0.97f;
    p.head = {10.f, 0.f, -6.f};
    p.left = Reach(kLeftShoulder, {0.18f, 0.55f, 0.55f}, {1, -1, 0});
    p.eyes = eyes;
    p.browTilt = 14.f;
    p.browRaise = 0.025f;
    p.smile = 32.f;
    return p;
}

// Poisoned: green, eyes crossed out, mouth agape, a hand at his throat, slumping.
Pose Poisoned(float slump) {
    Pose p;
    p.body = {6.f + 8.f * slump, 0.f, 6.f * slump};
    p.breath = 1.f - 0.05f * slump;
    p.head = {4.f + 8.f * slump, 12.f * slump, 26.f * slump};
    p.left = Reach(kLeftShoulder, {0.1f, 0.88f, 0.5f}, {1, -1, 0});
    p.right = Reach(kRightShoulder, kRightShoulder + glm::vec3(0.05f, -0.9f, 0.3f), {-1, 0, -1});
    p.sick = 1.f;
    p.cross = 1.f;
    p.browTilt = 24.f;
    p.browRaise = 0.02f;
    p.smile = -30.f;
    p.open = 1.f;
    return p;
}

// Out for the count (the level is won): slumped forward over the table, arms limp.
Pose Down() {
    Pose p = Poisoned(1.f);
    p.body = {26.f, 0.f, 5.f};
    p.breath = 0.93f;
    p.head = {24.f, 14.f, 30.f};
    p.left = Reach(kLeftShoulder, kLeftShoulder + glm::vec3(-0.05f, -0.75f, 0.55f), {1, 0, -1});
    p.right = Reach(kRightShoulder, kRightShoulder + glm::vec3(0.05f, -0.75f, 0.55f), {-1, 0, -1});
    p.eyes = 0.6f;
    p.smile = -20.f;
    return p;
}

// The player's water: his own odds just got worse. Brows up in the middle, the corners of
// his mouth down, a finger at his collar, his eyes on the cups left; `gulp` dips his chin.
Pose Worried(float gulp) {
    Pose p = Breathing();
    p.body = {-2.f, 0.f, 0.f};
    p.head = {-2.f + 9.f * gulp, 0.f, 0.f};
    p.right = Reach(kRightShoulder, {-0.14f, 0.78f, 0.5f}, {-1, -1, 0});
    p.browTilt = 16.f;
    p.browRaise = 0.03f;
    p.smile = -16.f;
    p.look = {0.f, -0.7f};
    return p;
}

// A laugh at the player's poison: head back, eyes screwed up, a broad grin.
Pose Laughing(float bob) {
    Pose p = Breathing();
    p.body = {-3.f - 2.f * bob, 0.f, 0.f};
    p.breath = 1.f + 0.02f * bob;
    p.head = {-12.f - 6.f * bob, -5.f, 4.f};
    p.eyes = 0.15f;
    p.browTilt = 10.f;
    p.browRaise = 0.02f;
    p.smile = 38.f;
    p.open = 0.6f + 0.3f * bob;
    return p;
}

// Reaching forward for something on the table, and bringing it to his mouth.
Pose Fetching() {
    Pose p;
    p.right = Reach(kRightShoulder, {-0.35f, 0.1f, 0.9f}, {-1, 0, 0});
    p.browTilt = -14.f;
    return p;
}

Pose HandToMouth() {
    Pose p;
    p.head = {-20.f, 0.f, 0.f};
    p.right = Reach(kRightShoulder, {-0.12f, 1.05f, 0.55f}, {-1, -1, 0});
    p.eyes = 0.4f;
    return p;
}

std::shared_ptr<const AnimationClip> Clip(const char* name, float length, bool loop,
                                          std::initializer_list<std::pair<float, Pose>> keys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    struct Track {
        const char* path;
        AnimatedProperty group;
        glm::vec3 (*value)(const Pose&);
    };
    static const Track tracks[] = {
        {"Body", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.body; }},
        {"Body/Torso", AnimatedProperty::LocalScaleX, [](const Pose& p) { return glm::vec3(1.f, p.breath, 1.f); }},
        {"Body/Head", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.head; }},
        {"Body/RightArm", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.right.shoulder; }},
        {"Body/RightArm/RightElbow", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.right.elbow; }},
        {"Body/LeftArm", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.left.shoulder; }},
        {"Body/LeftArm/LeftElbow", AnimatedProperty::LocalEulerX, [](const Pose& p) { return p.left.elbow; }},
        {"Body/Head/Face/Sick", AnimatedProperty::LocalScaleX,
         [](const Pose& p) { return glm::vec3(0.365f * p.sick); }},
        {"Body/Head/Face/EyeL", AnimatedProperty::LocalScaleX, [](const Pose& p) { return glm::vec3(1, p.eyes, 1); }},
        {"Body/Head/Face/EyeR", AnimatedProperty::LocalScaleX, [](const Pose& p) { return glm::vec3(1, p.eyes, 1); }},
        {"Body/Head/Face/EyeL/PupilL", AnimatedProperty::LocalScaleX,
         [](const Pose& p) { return glm::vec3(1.f - p.cross); }},
        {"Body/Head/Face/EyeR/PupilR", AnimatedProperty::LocalScaleX,
         [](const Pose& p) { return glm::vec3(1.f - p.cross); }},
        {"Body/Head/Face/EyeL/PupilL", AnimatedProperty::LocalPositionX,
         [](const Pose& p) { return glm::vec3(-0.01f + 0.022f * p.look.x, -0.01f + 0.02f * p.look.y, 0.04f); }},
        {"Body/Head/Face/EyeR/PupilR", AnimatedProperty::LocalPositionX,
         [](const Pose& p) { return glm::vec3(0.01f + 0.022f * p.look.x, -0.01f + 0.02f * p.look.y, 0.04f); }},
        {"Body/Head/Face/EyeL/CrossL", AnimatedProperty::LocalScaleX, [](const Pose& p) { return glm::vec3(p.cross); }},
        {"Body/Head/Face/EyeR/CrossR", AnimatedProperty::LocalScaleX, [](const Pose& p) { return glm::vec3(p.cross); }},
        {"Body/Head/Face/BrowL", AnimatedProperty::LocalEulerX,
         [](const Pose& p) { return glm::vec3(0, 0, -p.browTilt); }},
        {"Body/Head/Face/BrowR", AnimatedProperty::LocalEulerX,
         [](const Pose& p) { return glm::vec3(0, 0, p.browTilt); }},
        {"Body/Head/Face/BrowL", AnimatedProperty::LocalPositionX,
         [](const Pose& p) { return glm::vec3(0.13f, 0.17f + p.browRaise, 0.31f); }},
        {"Body/Head/Face/BrowR", AnimatedProperty::LocalPositionX,
         [](const Pose& p) { return glm::vec3(-0.13f, 0.17f + p.browRaise, 0.31f); }},
        {"Body/Head/Face/Mouth/CornerL", AnimatedProperty::LocalEulerX,
         [](const Pose& p) { return glm::vec3(0, 0, p.smile); }},
        {"Body/Head/Face/Mouth/CornerR", AnimatedProperty::LocalEulerX,
         [](const Pose& p) { return glm::vec3(0, 0, -p.smile); }},
        {"Body/Head/Face/Mouth/Open", AnimatedProperty::LocalScaleX,
         [](const Pose& p) { return glm::vec3(0.06f, 0.08f, 0.03f) * p.open; }},
    };
    for (const Track& t : tracks) {
        for (int axis = 0; axis < 3; ++axis) {
            engine::AnimationCurve curve;
            for (const auto& [time, pose] : keys) curve.AddKey(time, t.value(pose)[axis]);
            clip->SetCurve(t.path, static_cast<AnimatedProperty>(static_cast<int>(t.group) + axis), std::move(curve));
        }
    }
    return clip;
}

// His pupils turned by `look` (-1..1 across and up), over whatever the clip set.
void Look(engine::Transform& face, glm::vec2 look) {
    for (const auto& [path, side] : {std::pair{"EyeL/PupilL", -0.01f}, std::pair{"EyeR/PupilR", 0.01f}})
        if (engine::Transform* pupil = face.Find(path))
            pupil->SetLocalPosition({side + 0.022f * look.x, -0.01f + 0.02f * look.y, 0.04f});
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> RivalPoses::Controller() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Opponent");
        for (const char* p : {"IsDrink", "IsDeath", "isBtn", "isDrink"}) c->AddBool(p);
        // Set by RivalPoses itself: the game clock stopped on his poisoned fall; the
        // player was just poisoned.
        c->AddBool("IsDown");
        c->AddBool("Gloat");
        // Set by RivalPoses too: the player's drink was water; he is back on his feet for
        // the next level while "IsDeath" still runs out.
        c->AddBool("Worry");
        c->AddBool("Up");
        const int idle = c->AddState("Idle", Clip("Idle", 6.4f, true,
                                                  {{0.f, Idle()},
                                                   {1.5f, Breathing()},
                                                   {2.5f, Breathing()},
                                                   {2.58f, Blink()},
                                                   {2.68f, Breathing()},
                                                   {3.2f, Idle()},
                                                   {3.5f, Glance(1.f)},
                                                   {4.3f, Glance(1.f)},
                                                   {4.6f, Glance(-1.f)},
                                                   {5.3f, Glance(-1.f)},
                                                   {5.7f, Breathing()},
                                                   {6.4f, Idle()}}));
        const int drink =
            c->AddState("Drink", Clip("Drink", 1.f, false, {{0.f, Idle()}, {0.55f, Drinking()}, {1.f, Drinking()}}));
        const int relief = c->AddState("Relief", Clip("Relief", 1.8f, false,
                                                      {{0.f, Drinking()},
                                                       {0.35f, Relieved(0.05f)},
                                                       {1.1f, Relieved(0.05f)},
                                                       {1.4f, Relieved(1.f)},
                                                       {1.8f, Relieved(1.f)}}));
        const int death = c->AddState(
            "Death", Clip("Death", 0.9f, false,
                          {{0.f, Idle()}, {0.12f, Poisoned(0.f)}, {0.5f, Poisoned(0.6f)}, {0.9f, Poisoned(1.f)}}));
        const int down = c->AddState("Down", Clip("Down", 0.8f, false, {{0.f, Poisoned(1.f)}, {0.8f, Down()}}));
        const int gloat = c->AddState("Gloat", Clip("Gloat", 1.6f, false,
                                                    {{0.f, Idle()},
                                                     {0.25f, Laughing(1.f)},
                                                     {0.5f, Laughing(0.f)},
                                                     {0.75f, Laughing(1.f)},
                                                     {1.f, Laughing(0.f)},
                                                     {1.25f, Laughing(1.f)},
                                                     {1.6f, Idle()}}));
        // The player's water: no laugh and no relief, his turn is nearer and worse.
        const int worry = c->AddState("Worry", Clip("Worry", 1.6f, false,
                                                    {{0.f, Idle()},
                                                     {0.25f, Worried(0.f)},
                                                     {0.55f, Worried(1.f)},
                                                     {0.85f, Worried(0.f)},
                                                     {1.3f, Worried(0.f)},
                                                     {1.6f, Idle()}}));
        const int fetch = c->AddState("Fetch", Clip("Fetch", 1.f, false, {{0.f, Idle()}, {1.f, Fetching()}}));
        const int handDrink =
            c->AddState("HandDrink", Clip("HandDrink", 1.f, false, {{0.f, Fetching()}, {1.f, HandToMouth()}}));
        using Mode = AnimatorCondition::Mode;
        const std::vector<AnimatorCondition> allOff = {{"IsDrink", Mode::IfNot, 0},
                                                       {"IsDeath", Mode::IfNot, 0},
                                                       {"isBtn", Mode::IfNot, 0},
                                                       {"isDrink", Mode::IfNot, 0}};
        c->AddAnyStateTransition(death, {{"IsDeath", Mode::If, 0}, {"IsDown", Mode::IfNot, 0}, {"Up", Mode::IfNot, 0}},
                                 0.15f);
        c->AddAnyStateTransition(drink, {{"IsDrink", Mode::If, 0}, {"IsDeath", Mode::IfNot, 0}}, 0.2f);
        c->AddAnyStateTransition(fetch, {{"isBtn", Mode::If, 0}}, 0.2f);
        c->AddAnyStateTransition(handDrink, {{"isDrink", Mode::If, 0}}, 0.2f);
        // Water: the drink ends without the poison, and he sighs before settling.
        c->AddTransition(drink, relief, allOff, 0.15f);
        auto& settle = c->AddTransition(relief, idle, allOff, 0.4f);
        settle.hasExitTime = true;
        settle.exitTime = 1.f;
        c->AddTransition(idle, gloat, {{"Gloat", Mode::If, 0}}, 0.15f);
        c->AddTransition(idle, worry, {{"Worry", Mode::If, 0}}, 0.15f);
        for (int reaction : {gloat, worry}) {
            auto& done = c->AddTransition(reaction, idle, {}, 0.3f);
            done.hasExitTime = true;
            done.exitTime = 1.f;
        }
        auto& collapse = c->AddTransition(death, down, {{"IsDown", Mode::If, 0}}, 0.2f);
        collapse.hasExitTime = true;
        collapse.exitTime = 1.f;
        for (int from : {death, down, fetch, handDrink}) c->AddTransition(from, idle, allOff, 0.3f);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

void RivalPoses::Update() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) return;
    GetUp(*animator);
    // Two people play: he keeps the table for them, nobody's rival. He breathes and
    // blinks, but reaches for no cup, watches none and reacts to no drink.
    if (const LevelMgr* level = Duel(); level && level->Players() == 2) {
        animator->SetBool("Gloat", false);
        animator->SetBool("Worry", false);
        if (engine::Transform* face = transform().Find("Body/Head/Face")) Look(*face, glm::vec2(0.f));
        return;
    }
    // The player's pips falling means the player just drank poison: he laughs. A drink of
    // the player's judged without a fall was water: he worries. Both wait for the result's
    // sound, and read only what the table has shown.
    bool fell = false;
    if (const BloodCtrl* pips = playerPips.Get()) {
        const int hp = pips->GetHp();
        fell = lastHp_ >= 0 && hp < lastHp_;
        lastHp_ = hp;
    }
    bool water = false;
    if (const LevelMgr* level = Duel()) {
        const int drunk = level->summary.cupsDrunk;
        water = lastDrunk_ >= 0 && drunk > lastDrunk_ && !fell;
        lastDrunk_ = drunk;
    }
    if (fell || water) {
        reactIn_ = DuelPace::Seconds(kReactSeconds);
        reactGloat_ = fell;
    }
    if (reactIn_ >= 0.f) {
        reactIn_ -= engine::Time::deltaTime();
        if (reactIn_ < 0.f) reactLeft_ = 0.5f;
    }
    reactLeft_ -= engine::Time::deltaTime();
    animator->SetBool("Gloat", reactLeft_ > 0.f && reactGloat_);
    animator->SetBool("Worry", reactLeft_ > 0.f && !reactGloat_);
    Act(*animator);
    // Behind a screen that stops the game clock (the level won) the animator stands still;
    // a fall that has begun plays on in real time, down to the floor of the pose.
    const bool stopped = engine::Time::timeScale() <= 0.f;
    animator->SetBool("IsDown", stopped && animator->GetBool("IsDeath"));
    if (!stopped) return;
    // Only the fall itself: once he is down nothing else may start before the clock runs.
    const engine::AnimatorStateInfo now = animator->GetCurrentAnimatorStateInfo(0);
    const bool falling = animator->IsInTransition(0)
                             ? animator->GetNextAnimatorStateInfo(0).IsName("Death") ||
                                   animator->GetNextAnimatorStateInfo(0).IsName("Down")
                             : (now.IsName("Death") || now.IsName("Down")) && now.normalizedTime < 1.f;
    if (falling) animator->Step(engine::Time::unscaledDeltaTime());
}

void RivalPoses::GetUp(engine::Animator& animator) {
    const bool poisoned = animator.GetBool("IsDeath");
    if (!poisoned) {
        knockedOut_ = up_ = false;
    } else if (UiManager::instance()->GetUiByName("LevelUpUI")) {
        knockedOut_ = true;
    } else if (knockedOut_ && !up_) {
        // The screen covered his getting up: the next level's table shows him as he starts
        // it, from its first frame.
        up_ = true;
        animator.SetBool("Up", true);
        animator.Play("Idle");
        animator.Step(0.f);
    }
    animator.SetBool("Up", up_);
}

namespace {

// Where his hand hovers over a cup, above its rim (world units).
constexpr float kHoverHeight = 0.55f;
// Of the 4 s before his turn: his hand comes out once "Rival's turn" is up.
constexpr float kHoverFrom = 2.0f, kHoverTo = 4.0f;

glm::vec3 Local(const engine::Transform& t, glm::vec3 world) {
    return glm::vec3(glm::inverse(t.localToWorldMatrix()) * glm::vec4(world, 1.f));
}

}  // namespace

LevelMgr* RivalPoses::Duel() {
    // Looked for now and then: the menu's rival has no duel.
    if (!duel_ && --findIn_ <= 0) {
        findIn_ = 30;
        duel_ = engine::FindObjectOfType<LevelMgr>();
    }
    return duel_.Get();
}

glm::vec3 RivalPoses::HoverTarget(bool& hovering) {
    hovering = false;
    LevelMgr* level = Duel();
    if (!level || !level->_BoomsCtrl) return glm::vec3(0.f);
    // The pause before his turn, and nothing else under way.
    const bool nearing = level->InFixedWait() && !level->isPlayerRound && level->DrinkingSlot() < 0 &&
                         !level->_BoomsCtrl->ShowingRealCups();
    sinceHisWait_ = nearing ? sinceHisWait_ + engine::Time::deltaTime() : 0.f;
    const float from = DuelPace::Seconds(kHoverFrom), to = DuelPace::Seconds(kHoverTo);
    if (sinceHisWait_ < from || sinceHisWait_ > to) return glm::vec3(0.f);
    // Counted, then walked again to the one picked: asked every frame, so no list is built.
    const auto& cups = level->_BoomsCtrl->boomDic;
    const int standing = static_cast<int>(
        std::count_if(cups.begin(), cups.end(), [](const auto& entry) { return !BoomsCtrl::IsUsed(entry.second); }));
    if (standing == 0) return glm::vec3(0.f);
    // One cup or two, taken by the turn's number: never by what they hold, never from the
    // generator the duel draws from.
    const int turn = level->WaitNumber();
    const int count = std::min<int>(1 + turn % 2, standing);
    const float share = (sinceHisWait_ - from) / (to - from);
    const int k = std::min(count - 1, static_cast<int>(share * static_cast<float>(count)));
    int skip = (turn * 7 + k) % standing;
    const CupCtrl* cup = nullptr;
    for (const auto& [slot, each] : cups)
        if (!BoomsCtrl::IsUsed(each) && skip-- == 0) {
            cup = each.Get();
            break;
        }
    hovering = true;
    return cup->transform().position() + glm::vec3(0.f, kHoverHeight, 0.f);
}

void RivalPoses::Act(engine::Animator& animator) {
    LevelMgr* level = Duel();
    engine::Transform* body = transform().Find("Body");
    if (!level || !body) return;
    const float dt = engine::Time::deltaTime();
    const engine::AnimatorStateInfo now = animator.GetCurrentAnimatorStateInfo(0);
    const bool idle = now.IsName("Idle") && !animator.IsInTransition(0);
    bool hovering = false;
    const glm::vec3 hover = HoverTarget(hovering);
    hoverWeight_ = std::clamp(hoverWeight_ + (hovering && idle ? dt : -dt) * 4.f, 0.f, 1.f);
    if (hoverWeight_ > 0.f && hovering) {
        // The cups stand beyond his reach: his hand goes out as far as it can, in line with
        // the cup, low over the table.
        const glm::vec3 cup = Local(*body, hover);
        glm::vec3 toward = cup - kRightShoulder;
        toward.y = std::min(toward.y, 0.f) - 0.35f * glm::length(toward);
        const glm::vec3 hand = kRightShoulder + glm::normalize(toward) * (kUpper + kFore) * 0.92f;
        const ArmAngles reach = Reach(kRightShoulder, hand, {-1, -0.5f, -1});
        engine::Transform* arm = body->Find("RightArm");
        engine::Transform* elbow = arm ? arm->Find("RightElbow") : nullptr;
        if (arm && elbow) {
            const float w = hoverWeight_ * hoverWeight_ * (3.f - 2.f * hoverWeight_);
            arm->SetLocalEulerAngles(glm::mix(arm->localEulerAngles(), reach.shoulder, w));
            elbow->SetLocalEulerAngles(glm::mix(elbow->localEulerAngles(), reach.elbow, w));
        }
    }
    // His eyes: the cup under his hand, the cup on its way to a mouth, the cup the player
    // has chosen; else the animator's own glances.
    bool watching = hovering;
    glm::vec3 target = hover;
    const int slot = level->DrinkingSlot() >= 0 ? level->DrinkingSlot()
                     : level->_GameUI && level->_GameUI->_LoupeUI && level->_GameUI->_LoupeUI->activeSelf()
                         ? level->_GameUI->cupIndex
                         : -1;
    if (!watching && slot >= 0 && level->_BoomsCtrl)
        if (auto it = level->_BoomsCtrl->boomDic.find(slot); it != level->_BoomsCtrl->boomDic.end() && it->second) {
            target = it->second->transform().position();
            watching = true;
        }
    engine::Transform* face = body->Find("Head/Face");
    if (!face || !idle) return;
    glm::vec2 want(0.f);
    if (watching) {
        const glm::vec3 d = Local(*face, target);
        const float len = std::max(glm::length(d), 1e-3f);
        want = glm::clamp(glm::vec2(d.x, d.y) / len * 2.5f, glm::vec2(-1.f), glm::vec2(1.f));
    }
    look_ += (want - look_) * std::min(1.f, dt * 8.f);
    if (!watching && glm::length(look_) < 0.02f) return;
    Look(*face, look_);
}

}  // namespace content
