/*
 * The scene's builder makes the stage and the cup first, then the canvas, because the button needs
 * a finished DemoCup to call. DemoCup sits on the parent of both body and handle, so they turn as
 * one. It also holds the liquid renderer it rocks and the glass material it tints, and a press of
 * the button reaches it through a method name.
 */
#include "content/DemoScene.h"

#include <memory>

#include "content/DemoCup.h"
#include "content/MeshPart.h"
#include "content/OpenStage.h"
#include "content/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

namespace content {
namespace {

void BuildWorld(DemoCup*& cupOut) {
    OpenStage{.sky = {0.10f, 0.16f, 0.20f, 1.f},
              .cameraPosition = {0.f, 1.7f, -4.2f},
              .cameraAngles = {15.f, 0.f, 0.f},
              .sunColor = {1.f, 0.96f, 0.88f},
              .ambient = {0.32f, 0.34f, 0.38f},
              .sunAngles = {50.f, -30.f, 0.f},
              .floorColor = {0.45f, 0.30f, 0.20f, 1.f},
              .floorMaterial = "Wood",
              .floorRadius = 2.6f,
              .floorSegments = 48}
        .Build();

    // A glass in three layers drawn inside out: the inner wall, the liquid, the outside.
    // The handle stays out of the group so it sorts in front of or behind the glass as
    // the cup turns.
    GameObject& cup = GameObject::Create("Cup");
    GameObject& body = GameObject::Create("Body", &cup.transform());
    body.AddComponent<engine::SortingGroup>();
    // Both walls and the handle share this one material, so a single SetColor in DemoCup tints all
    // the glass.
    auto glassMat = std::make_shared<Material>(glm::vec4(0.85f, 0.92f, 1.f, 0.45f), "Glass");
    MeshPart::Add(&body.transform(), "Inside", Mesh::Lathe({{0.45f, 1.2f}, {0.36f, 0.1f}, {0.f, 0.1f}}, 32), glassMat,
                  0);
    auto liquidMat = std::make_shared<Material>(glm::vec4(0.3f, 0.6f, 0.95f, 0.9f), "Water");
    liquidMat->SetLiquid(true);
    // The liquid starts on the inner wall's floor, radius 0.36 at height 0.1, and stops at 0.8,
    // below the 1.2 rim. Its top radius of 0.42 stays within the outer wall, which is 0.4 + 0.1 *
    // 0.8 / 1.2, about 0.467, at that height.
    auto& liquid =
        MeshPart::Add(&body.transform(), "Liquid",
                      Mesh::Lathe({{0.f, 0.1f}, {0.36f, 0.1f}, {0.42f, 0.8f}, {0.f, 0.8f}}, 32), liquidMat, 1);
    MeshPart::Add(&body.transform(), "Outside", Mesh::Lathe({{0.f, 0.f}, {0.4f, 0.f}, {0.5f, 1.2f}, {0.45f, 1.2f}}, 32),
                  glassMat, 2);
    GameObject& handle = GameObject::Create("Handle", &cup.transform());
    // The grip's radius is 0.07, so its near side lies at 0.55, clear of the glass's widest radius
    // of 0.5. The top and bottom pieces bridge that gap, the bottom one 0.02 closer in because the
    // glass narrows downwards.
    handle.transform().SetLocalPosition({0.62f, 0.62f, 0.f});
    MeshPart::Add(&handle.transform(), "Grip", Mesh::Capsule(0.07f, 0.62f, 16), glassMat, 0);
    MeshPart::Add(&handle.transform(), "Top", Mesh::Box({0.2f, 0.08f, 0.08f}), glassMat, 0)
        .transform()
        .SetLocalPosition({-0.08f, 0.24f, 0.f});
    MeshPart::Add(&handle.transform(), "Bottom", Mesh::Box({0.2f, 0.08f, 0.08f}), glassMat, 0)
        .transform()
        .SetLocalPosition({-0.1f, -0.24f, 0.f});

    auto& demo = cup.AddComponent<DemoCup>();
    demo.liquid = &liquid;
    demo.glassMaterial = glassMat;
    cupOut = &demo;
}

void BuildCanvas(DemoCup& cup) {
    GameObject& root = GameObject::Create("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    engine::Transform& canvas = root.transform();

    UiFactory::PlainLabel(canvas, "Title", {0.5f, 1.f}, {0.f, -150.f}, {1000.f, 160.f}, "最后一口  Last Sip", 104,
                          glm::vec4(0.95f, 0.78f, 0.35f, 1.f));
    UiFactory::PlainLabel(canvas, "Subtitle", {0.5f, 1.f}, {0.f, -290.f}, {1000.f, 90.f},
                          "引擎演示 · <color=#8fd3ff>engine demo</color>", 52, glm::vec4(0.96f, 0.93f, 0.85f, 1.f));

    auto& buttonRect = engine::RectTransform::Create(canvas, "ColorButton", {0.5f, 0.f}, {0.f, 220.f}, {640.f, 170.f});
    auto& face = buttonRect.gameObject().AddComponent<engine::Image>();
    face.color = glm::vec4(0.72f, 0.16f, 0.18f, 1.f);
    auto& button = buttonRect.gameObject().AddComponent<engine::Button>();
    // The name must match the entry in DemoCup::Methods exactly; the compiler can't check the
    // string.
    button.AddCall(engine::Ref<engine::Behaviour>(&cup), "NextColor");
    UiFactory::PlainLabel(buttonRect, "Caption", {0.5f, 0.5f}, {0.f, 0.f}, {620.f, 150.f}, "换颜色  Change colour", 58,
                          glm::vec4(1.f));
}

}  // namespace

void DemoScene::Register() {
    engine::SceneManager::Register("Demo", [](engine::Scene&) {
        // BuildWorld fills this pointer before it returns, so it must run before BuildCanvas
        // dereferences it.
        DemoCup* cup = nullptr;
        BuildWorld(cup);
        BuildCanvas(*cup);
    });
}

}  // namespace content
