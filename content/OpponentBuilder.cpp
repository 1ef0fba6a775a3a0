#include "content/OpponentBuilder.h"

#include <memory>
#include <vector>

#include "content/MeshPart.h"
#include "content/RivalPoses.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "game/duel/NPCCtrl.h"

using engine::AnimatorCondition;
using engine::GameObject;
using engine::Material;
using engine::Mesh;

namespace content {
namespace {

const glm::vec4 kCoat(0.17f, 0.16f, 0.22f, 1.f), kSkin(0.90f, 0.72f, 0.58f, 1.f), kHair(0.13f, 0.09f, 0.07f, 1.f),
    kShirt(0.93f, 0.90f, 0.84f, 1.f), kTie(0.62f, 0.10f, 0.12f, 1.f), kInk(0.08f, 0.06f, 0.06f, 1.f),
    kLips(0.45f, 0.14f, 0.14f, 1.f), kSick(0.55f, 0.78f, 0.36f, 1.f), kBlush(0.93f, 0.63f, 0.55f, 1.f),
    kEyeWhite(0.97f, 0.96f, 0.93f, 1.f);

// A part of the figure; a joint (no mesh) is an empty object that clips can turn.
GameObject& Part(engine::Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color,
                 glm::vec3 pos, glm::vec3 scale = glm::vec3(1.f), glm::vec3 euler = glm::vec3(0.f), int order = 0) {
    GameObject& g =
        mesh
            ? MeshPart::Add(&parent, name, std::move(mesh), std::make_shared<Material>(color, name), order).gameObject()
            : GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(pos);
    g.transform().SetLocalScale(scale);
    g.transform().SetLocalEulerAngles(euler);
    return g;
}

GameObject& Joint(engine::Transform& parent, const char* name, glm::vec3 pos) {
    return Part(parent, name, nullptr, {}, pos);
}

// Shared shapes: every figure reuses the same few meshes.
struct Shapes {
    // Only the head is seen large enough to need a round outline; features and hands are
    // small on screen and take far fewer triangles.
    std::shared_ptr<Mesh> head = Mesh::Sphere(1.f, 16);
    std::shared_ptr<Mesh> ball = Mesh::Sphere(1.f, 9);
    std::shared_ptr<Mesh> smallBall = Mesh::Sphere(1.f, 6);
    std::shared_ptr<Mesh> stick = Mesh::Capsule(0.5f, 2.f, 6);
    std::shared_ptr<Mesh> cube = Mesh::Box(glm::vec3(1.f));
};

const Shapes& Shared() {
    static const Shapes shapes;
    return shapes;
}

// An eye: white, pupil with a glint, and the crossed lines of the poisoned look.
void Eye(engine::Transform& face, const char* name, const char* pupil, const char* cross, float side) {
    const Shapes& s = Shared();
    GameObject& eye = Joint(face, name, {side * 0.13f, 0.05f, 0.3f});
    Part(eye.transform(), "White", s.ball, kEyeWhite, {0, 0, 0}, {0.085f, 0.095f, 0.05f}, {}, 2);
    GameObject& p = Joint(eye.transform(), pupil, {side * -0.01f, -0.01f, 0.04f});
    Part(p.transform(), "Iris", s.smallBall, kInk, {0, 0, 0}, {0.042f, 0.05f, 0.02f}, {}, 3);
    Part(p.transform(), "Glint", s.smallBall, glm::vec4(1.f), {0.015f, 0.02f, 0.018f}, glm::vec3(0.012f), {}, 4);
    GameObject& x = Joint(eye.transform(), cross, {0, 0, 0.05f});
    x.transform().SetLocalScale(glm::vec3(0.f));
    Part(x.transform(), "A", s.cube, kInk, {0, 0, 0}, {0.13f, 0.025f, 0.01f}, {0, 0, 45}, 5);
    Part(x.transform(), "B", s.cube, kInk, {0, 0, 0}, {0.13f, 0.025f, 0.01f}, {0, 0, -45}, 5);
}

void Face(engine::Transform& head) {
    const Shapes& s = Shared();
    // One unit in the painter's sort, skin first, so the features always lie on the face.
    GameObject& face = Joint(head, "Face", {0, 0, 0});
    face.AddComponent<engine::SortingGroup>();
    engine::Transform& f = face.transform();
    Part(f, "Skin", s.head, kSkin, {0, 0, 0}, glm::vec3(0.36f), {}, 0);
    // The poisoned look: a green flush that covers the skin.
    Part(f, "Sick", s.head, kSick, {0, 0, 0}, glm::vec3(0.f), {}, 1);
    Part(f, "EarL", s.smallBall, kSkin, {0.35f, 0.f, 0.f}, {0.05f, 0.09f, 0.06f}, {}, 0);
    Part(f, "EarR", s.smallBall, kSkin, {-0.35f, 0.f, 0.f}, {0.05f, 0.09f, 0.06f}, {}, 0);
    Part(f, "CheekL", s.ball, kBlush, {0.2f, -0.08f, 0.27f}, {0.07f, 0.05f, 0.03f}, {}, 2);
    Part(f, "CheekR", s.ball, kBlush, {-0.2f, -0.08f, 0.27f}, {0.07f, 0.05f, 0.03f}, {}, 2);
    Eye(f, "EyeL", "PupilL", "CrossL", 1.f);
    Eye(f, "EyeR", "PupilR", "CrossR", -1.f);
    GameObject& browL = Joint(f, "BrowL", {0.13f, 0.17f, 0.31f});
    Part(browL.transform(), "Hair", s.cube, kHair, {0, 0, 0}, {0.13f, 0.032f, 0.03f}, {}, 5);
    GameObject& browR = Joint(f, "BrowR", {-0.13f, 0.17f, 0.31f});
    Part(browR.transform(), "Hair", s.cube, kHair, {0, 0, 0}, {0.13f, 0.032f, 0.03f}, {}, 5);
    Part(f, "Nose", s.ball, glm::vec4(0.92f, 0.64f, 0.52f, 1.f), {0.f, -0.04f, 0.35f}, {0.055f, 0.06f, 0.05f}, {}, 6);

    // The mouth: a line whose corners turn up or down, and an open "O" for the shock.
    GameObject& mouth = Joint(f, "Mouth", {0.f, -0.18f, 0.31f});
    engine::Transform& m = mouth.transform();
    Part(m, "Line", s.stick, kLips, {0, 0, 0}, {0.036f, 0.06f, 0.02f}, {0, 0, 90}, 6);
    GameObject& cornerL = Joint(m, "CornerL", {0.055f, 0.f, -0.006f});
    Part(cornerL.transform(), "Lip", s.stick, kLips, {0.035f, 0, 0}, {0.032f, 0.038f, 0.02f}, {0, 0, 90}, 6);
    GameObject& cornerR = Joint(m, "CornerR", {-0.055f, 0.f, -0.006f});
    Part(cornerR.transform(), "Lip", s.stick, kLips, {-0.035f, 0, 0}, {0.032f, 0.038f, 0.02f}, {0, 0, 90}, 6);
    Part(m, "Open", s.ball, glm::vec4(0.30f, 0.06f, 0.08f, 1.f), {0, -0.02f, 0.012f}, glm::vec3(0.f), {}, 7);
    // A rival's handlebar moustache, over the mouth.
    Part(f, "MoustacheL", s.stick, kHair, {0.085f, -0.11f, 0.34f}, {0.045f, 0.07f, 0.03f}, {0, 0, 68}, 8);
    Part(f, "MoustacheR", s.stick, kHair, {-0.085f, -0.11f, 0.34f}, {0.045f, 0.07f, 0.03f}, {0, 0, -68}, 8);
    Part(f, "CurlL", s.smallBall, kHair, {0.155f, -0.118f, 0.31f}, glm::vec3(0.033f), {}, 8);
    Part(f, "CurlR", s.smallBall, kHair, {-0.155f, -0.118f, 0.31f}, glm::vec3(0.033f), {}, 8);
}

void Arm(engine::Transform& body, const char* shoulder, const char* elbow, const char* hand, float side,
         GameObject** handOut) {
    const Shapes& s = Shared();
    GameObject& arm = Joint(body, shoulder, {side * 0.6f, 0.55f, 0.f});
    Part(arm.transform(), "Upper", s.stick, kCoat, {0, -0.25f, 0}, {0.3f, 0.3f, 0.3f});
    GameObject& el = Joint(arm.transform(), elbow, {0, -0.5f, 0});
    Part(el.transform(), "Fore", s.stick, kCoat, {0, -0.2f, 0}, {0.26f, 0.26f, 0.26f});
    Part(el.transform(), "Cuff", s.stick, kShirt, {0, -0.4f, 0}, {0.24f, 0.05f, 0.24f});
    *handOut = &Part(el.transform(), hand, s.ball, kSkin, {0, -0.48f, 0}, {0.13f, 0.15f, 0.11f});
}

}  // namespace

NPCCtrl& OpponentBuilder::Build(engine::Transform& parent) {
    const Shapes& s = Shared();
    // His hem on the line of the table's far edge as the player sees it.
    GameObject& root = Joint(parent, "Opponent", {0.f, -0.06f, 3.3f});
    root.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // faces the player

    GameObject& body = Joint(root.transform(), "Body", {0.f, 0.95f, 0.f});
    engine::Transform& b = body.transform();
    // The torso and what is worn on it sort as one unit, coat first.
    // A frock coat that flares to a flat hem, so he stands behind the table's edge rather
    // than floating over it.
    auto coat = Mesh::Lathe({{0.f, -0.98f},
                             {0.66f, -0.98f},
                             {0.6f, -0.5f},
                             {0.55f, 0.1f},
                             {0.55f, 0.4f},
                             {0.5f, 0.63f},
                             {0.39f, 0.8f},
                             {0.21f, 0.92f},
                             {0.f, 0.95f}},
                            16);
    GameObject& torso = Part(b, "Torso", coat, kCoat, {0.f, 0.f, 0.f});
    torso.AddComponent<engine::SortingGroup>();
    engine::Transform& t = torso.transform();
    Part(t, "Shirt", s.ball, kShirt, {0.f, 0.5f, 0.42f}, {0.16f, 0.3f, 0.1f}, {-14, 0, 0}, 1);
    Part(t, "ButtonTop", s.smallBall, kInk, {0.f, 0.42f, 0.53f}, glm::vec3(0.025f), {}, 2);
    Part(t, "ButtonLow", s.smallBall, kInk, {0.f, 0.28f, 0.54f}, glm::vec3(0.025f), {}, 2);
    Part(t, "BowL", s.ball, kTie, {0.08f, 0.77f, 0.44f}, {0.09f, 0.055f, 0.04f}, {0, 0, -10}, 3);
    Part(t, "BowR", s.ball, kTie, {-0.08f, 0.77f, 0.44f}, {0.09f, 0.055f, 0.04f}, {0, 0, 10}, 3);
    Part(t, "Knot", s.smallBall, kTie, {0.f, 0.77f, 0.47f}, glm::vec3(0.04f), {}, 4);

    GameObject& head = Joint(b, "Head", {0.f, 1.3f, 0.f});
    Face(head.transform());
    Part(head.transform(), "HatBrim", Mesh::Cylinder(0.5f, 0.04f, 24), kHair, {0.f, 0.3f, 0.f});
    GameObject& crown = Part(head.transform(), "HatCrown", Mesh::Cylinder(0.3f, 0.42f, 20), kHair, {0.f, 0.53f, 0.f});
    crown.AddComponent<engine::SortingGroup>();
    Part(crown.transform(), "HatBand", Mesh::Cylinder(0.31f, 0.08f, 20), kTie, {0.f, -0.16f, 0.f}, glm::vec3(1.f), {},
         1);

    GameObject* rightHand = nullptr;
    GameObject* leftHand = nullptr;
    Arm(b, "RightArm", "RightElbow", "RHand", -1.f, &rightHand);
    Arm(b, "LeftArm", "LeftElbow", "LHand", 1.f, &leftHand);
    // Where the opponent brings a cup to drink: the rim just under his lips, between his hands.
    GameObject& target = Joint(root.transform(), "DrinkPoint", {0.f, 1.32f, 0.62f});

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(RivalPoses::Controller());
    auto& npc = root.AddComponent<NPCCtrl>();
    npc.ani = &animator;
    npc._RHand = rightHand;
    npc._Target = &target;
    root.AddComponent<RivalPoses>();
    return npc;
}

}  // namespace content
