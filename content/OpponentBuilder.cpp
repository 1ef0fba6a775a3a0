#include "content/OpponentBuilder.h"

#include <memory>

#include "content/MeshPart.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/duel/NPCCtrl.h"

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

namespace content {
namespace {

// A part of the figure; a joint (no mesh) is an empty object that clips can turn.
GameObject& Part(engine::Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, glm::vec4 color,
                 glm::vec3 pos) {
    GameObject& g =
        mesh ? MeshPart::Add(&parent, name, std::move(mesh), std::make_shared<Material>(color, name)).gameObject()
             : GameObject::Create(name, &parent);
    g.transform().SetLocalPosition(pos);
    return g;
}

std::shared_ptr<const AnimationClip> Clip(
    const char* name, float length, bool loop,
    std::initializer_list<std::pair<const char*, std::initializer_list<AnimationClip::VectorKey>>> eulerKeys) {
    auto clip = std::make_shared<AnimationClip>(name, length, loop);
    for (const auto& [path, keys] : eulerKeys) clip->SetVectorCurve(path, AnimatedProperty::LocalEulerX, keys);
    return clip;
}

std::shared_ptr<const engine::AnimatorController> Controller() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Opponent");
        for (const char* p : {"IsDrink", "IsDeath", "isBtn", "isDrink"}) c->AddBool(p);
        const int idle =
            c->AddState("Idle", Clip("Idle", 3.f, true,
                                     {{"Body", {{0.f, {0, 0, 0}}, {1.5f, {2, 0, 0}}, {3.f, {0, 0, 0}}}},
                                      {"Body/Head", {{0.f, {0, 0, 0}}, {1.5f, {-3, 4, 0}}, {3.f, {0, 0, 0}}}}}));
        const int drink = c->AddState(
            "Drink", Clip("Drink", 1.f, false,
                          {{"Body/Head", {{0.f, {0, 0, 0}}, {1.f, {-28, 0, 0}}}},
                           {"Body/RightArm", {{0.f, {0, 0, 0}}, {0.6f, {-120, 0, -10}}, {1.f, {-135, 0, -12}}}}}));
        const int death = c->AddState("Death", Clip("Death", 0.8f, false,
                                                    {{"Body", {{0.f, {0, 0, 0}}, {0.8f, {28, 0, 6}}}},
                                                     {"Body/Head", {{0.f, {0, 0, 0}}, {0.8f, {35, 10, 18}}}},
                                                     {"Body/RightArm", {{0.f, {0, 0, 0}}, {0.8f, {20, 0, 25}}}},
                                                     {"Body/LeftArm", {{0.f, {0, 0, 0}}, {0.8f, {20, 0, -25}}}}}));
        const int fetch = c->AddState(
            "Fetch", Clip("Fetch", 1.f, false, {{"Body/RightArm", {{0.f, {0, 0, 0}}, {1.f, {-70, 0, -20}}}}}));
        const int handDrink =
            c->AddState("HandDrink", Clip("HandDrink", 1.f, false,
                                          {{"Body/Head", {{0.f, {0, 0, 0}}, {1.f, {-25, 0, 0}}}},
                                           {"Body/RightArm", {{0.f, {-70, 0, -20}}, {1.f, {-130, 0, -10}}}}}));
        using Mode = AnimatorCondition::Mode;
        c->AddAnyStateTransition(death, {{"IsDeath", Mode::If, 0}}, 0.15f);
        c->AddAnyStateTransition(drink, {{"IsDrink", Mode::If, 0}, {"IsDeath", Mode::IfNot, 0}}, 0.2f);
        c->AddAnyStateTransition(fetch, {{"isBtn", Mode::If, 0}}, 0.2f);
        c->AddAnyStateTransition(handDrink, {{"isDrink", Mode::If, 0}}, 0.2f);
        for (int from : {drink, death, fetch, handDrink})
            c->AddTransition(from, idle,
                             {{"IsDrink", Mode::IfNot, 0},
                              {"IsDeath", Mode::IfNot, 0},
                              {"isBtn", Mode::IfNot, 0},
                              {"isDrink", Mode::IfNot, 0}},
                             0.3f);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

}  // namespace

NPCCtrl& OpponentBuilder::Build(engine::Transform& parent) {
    const glm::vec4 coat(0.16f, 0.17f, 0.22f, 1.f), skin(0.86f, 0.70f, 0.58f, 1.f), hair(0.12f, 0.08f, 0.06f, 1.f);
    GameObject& root = Part(parent, "Opponent", nullptr, coat, {0.f, 0.f, 3.3f});
    root.transform().SetLocalEulerAngles({0.f, 180.f, 0.f});  // faces the player

    GameObject& body = Part(root.transform(), "Body", Mesh::Capsule(0.55f, 1.9f, 16), coat, {0.f, 0.95f, 0.f});
    GameObject& head = Part(body.transform(), "Head", Mesh::Sphere(0.36f, 16), skin, {0.f, 1.28f, 0.f});
    // A hat rather than hair: shapes that overlap a sphere sort badly without depth.
    Part(head.transform(), "HatBrim", Mesh::Cylinder(0.5f, 0.04f, 24), hair, {0.f, 0.3f, 0.f});
    Part(head.transform(), "HatCrown", Mesh::Cylinder(0.3f, 0.42f, 20), hair, {0.f, 0.53f, 0.f});
    Part(head.transform(), "EyeL", Mesh::Sphere(0.05f, 8), glm::vec4(0.05f, 0.05f, 0.05f, 1.f), {-0.12f, 0.04f, 0.32f});
    Part(head.transform(), "EyeR", Mesh::Sphere(0.05f, 8), glm::vec4(0.05f, 0.05f, 0.05f, 1.f), {0.12f, 0.04f, 0.32f});
    GameObject& rightArm = Part(body.transform(), "RightArm", nullptr, coat, {-0.62f, 0.55f, 0.f});
    Part(rightArm.transform(), "Sleeve", Mesh::Capsule(0.16f, 1.0f, 10), coat, {0.f, -0.45f, 0.f});
    GameObject& hand = Part(rightArm.transform(), "RHand", Mesh::Sphere(0.14f, 10), skin, {0.f, -0.98f, 0.f});
    GameObject& leftArm = Part(body.transform(), "LeftArm", nullptr, coat, {0.62f, 0.55f, 0.f});
    Part(leftArm.transform(), "Sleeve", Mesh::Capsule(0.16f, 1.0f, 10), coat, {0.f, -0.45f, 0.f});
    Part(leftArm.transform(), "LHand", Mesh::Sphere(0.14f, 10), skin, {0.f, -0.98f, 0.f});
    // Where the opponent brings a cup to drink: just in front of its mouth.
    GameObject& target = Part(root.transform(), "DrinkPoint", nullptr, coat, {0.f, 2.05f, 0.55f});

    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(Controller());
    auto& npc = root.AddComponent<NPCCtrl>();
    npc.ani = &animator;
    npc._RHand = &hand;
    npc._Target = &target;
    return npc;
}

}  // namespace content
