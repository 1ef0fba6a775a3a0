#include "content/CupTemplates.h"

#include <cmath>
#include <memory>

#include "content/ContactShadow.h"
#include "content/GlassShine.h"
#include "content/MeshPaint.h"
#include "content/MeshPart.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/Wobble.h"

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::MeshRenderer;

namespace content {
namespace {

// The glass's highlight: a tall narrow streak on the outer wall, brightest at mid height,
// on the side the lamp lights (front left as the player sees it).
std::shared_ptr<Mesh> ShineStrip() {
    auto strip = std::make_shared<Mesh>("Shine");
    constexpr int kRows = 7;
    const float a0 = -2.45f, a1 = -2.2f;  // radians about Y
    for (int row = 0; row <= kRows; ++row) {
        const float u = static_cast<float>(row) / kRows;
        const float y = 0.07f + 0.4f * u;
        const float r = 0.165f + (0.2f - 0.165f) * (y - 0.03f) / 0.49f + 0.004f;
        const float alpha = 0.55f * std::sin(3.1415927f * u);
        for (float a : {a0, a1}) {
            strip->vertices.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
            strip->normals.emplace_back(std::cos(a), 0.f, std::sin(a));
            strip->colors.emplace_back(1.f, 1.f, 1.f, alpha);
        }
    }
    const glm::vec3 out(std::cos(0.5f * (a0 + a1)), 0.f, std::sin(0.5f * (a0 + a1)));
    for (uint32_t row = 0; row < kRows; ++row) {
        const uint32_t k = 2 * row;
        strip->AddTriangle(k, k + 1, k + 3, out);
        strip->AddTriangle(k, k + 3, k + 2, out);
    }
    return strip;
}

// The surface catches the light and the body below is a shade deeper; each part stays one
// colour, which the rasterizer fills fastest.
std::shared_ptr<Mesh> PaintedLiquid(std::shared_ptr<Mesh> liquid) {
    MeshPaint::Paint(*liquid, [](const glm::vec3& v) {
        return v.y > 0.359f ? glm::vec4(1.18f, 1.18f, 1.18f, 1.f) : glm::vec4(0.85f, 0.85f, 0.85f, 1.f);
    });
    return liquid;
}

constexpr glm::vec4 kPoison{0.36f, 0.85f, 0.30f, 0.9f};

struct CupLooks {
    // Inside and outside walls are separate so they draw in layers round the liquid.
    std::shared_ptr<Mesh> inside = Mesh::Lathe({{0.185f, 0.52f}, {0.15f, 0.05f}, {0.f, 0.05f}}, 20);
    std::shared_ptr<Mesh> outside =
        Mesh::Lathe({{0.f, 0.f}, {0.15f, 0.f}, {0.165f, 0.03f}, {0.2f, 0.52f}, {0.185f, 0.52f}}, 20);
    std::shared_ptr<Mesh> liquid =
        PaintedLiquid(Mesh::Lathe({{0.f, 0.05f}, {0.148f, 0.05f}, {0.176f, 0.36f}, {0.f, 0.36f}}, 20));
    std::shared_ptr<Mesh> rim = Mesh::Lathe({{0.2f, 0.505f}, {0.196f, 0.53f}, {0.183f, 0.515f}}, 16);
    std::shared_ptr<Mesh> shine = ShineStrip();
    std::shared_ptr<Mesh> shadow = MeshPaint::SoftDisc(0.29f, 10, 1.f);
    std::shared_ptr<Material> rimMat = [] {
        return std::make_shared<Material>(glm::vec4(0.95f, 0.98f, 1.f, 0.6f), "GlassRim");
    }();
    std::shared_ptr<Material> shineMat = [] {
        auto m = std::make_shared<Material>(glm::vec4(1.f), "GlassShine");
        m->SetUnlit(true);
        return m;
    }();
    std::shared_ptr<Material> glassMat = [] {
        return std::make_shared<Material>(glm::vec4(0.85f, 0.92f, 0.95f, 0.38f), "Glass");
    }();
    std::shared_ptr<Material> water = Liquid(glm::vec4(0.45f, 0.72f, 0.95f, 0.85f), "Water");
    std::shared_ptr<Material> poison = Liquid(kPoison, "Poison");

    static std::shared_ptr<Material> Liquid(glm::vec4 color, const char* name) {
        auto m = std::make_shared<Material>(color, name);
        m->SetLiquid(true);
        m->SetFloat("_WobbleX", 0.f);
        m->SetFloat("_WobbleZ", 0.f);
        return m;
    }
};

const CupLooks& Looks() {
    static const CupLooks looks;
    return looks;
}

void BuildCup(GameObject& root, LevelMgr::WaterType type) {
    const CupLooks& looks = Looks();
    // One unit in the painter's sort, drawn inside out: its shadow, inner wall, liquid, outer
    // wall, then the rim and the shine on the glass.
    root.AddComponent<engine::SortingGroup>();
    auto shadowMat = std::make_shared<Material>(glm::vec4(0.05f, 0.02f, 0.01f, 0.5f), "CupShadow");
    shadowMat->SetUnlit(true);
    MeshRenderer& shadow = MeshPart::Add(&root.transform(), "Shadow", looks.shadow, shadowMat, -1);
    shadow.transform().SetLocalPosition({0.03f, 0.002f, 0.04f});
    shadow.gameObject().AddComponent<ContactShadow>();
    MeshRenderer& inside = MeshPart::Add(&root.transform(), "Inside", looks.inside, looks.glassMat, 0);
    MeshRenderer& liquidRenderer = MeshPart::Add(&root.transform(), "Liquid", looks.liquid,
                                                 type == LevelMgr::WaterType::posion ? looks.poison : looks.water, 1);
    // A gentle slosh that settles within a second or two, rather than a tilted slab.
    auto& wobble = liquidRenderer.gameObject().AddComponent<Wobble>();
    wobble.MaxWobble = 0.008f;
    wobble.Recovery = 2.5f;
    wobble.WobbleSpeed = 1.4f;
    MeshPart::Add(&root.transform(), "Glass", looks.outside, looks.glassMat, 2);
    MeshPart::Add(&root.transform(), "Rim", looks.rim, looks.rimMat, 3);
    MeshPart::Add(&root.transform(), "Shine", looks.shine, looks.shineMat, 4).gameObject().AddComponent<GlassShine>();

    auto& cup = root.AddComponent<CupCtrl>();
    cup._Water = looks.water;
    cup._Posion = looks.poison;
    cup._cupWater = &liquidRenderer;
    cup._cupInside = &inside;
    cup._WaterType = type;
}

}  // namespace

void CupTemplates::SetColourSafe(bool safe) {
    // Water is light either way; the safe poison is much darker, so it reads without hue.
    Looks().poison->SetColor(safe ? glm::vec4(0.14f, 0.26f, 0.08f, 0.95f) : kPoison);
}

void CupTemplates::Register() {
    engine::ResourceStore::RegisterTemplate("Prefab/Boom/Water",
                                            [](GameObject& root) { BuildCup(root, LevelMgr::WaterType::water); });
    engine::ResourceStore::RegisterTemplate("Prefab/Boom/Poison",
                                            [](GameObject& root) { BuildCup(root, LevelMgr::WaterType::posion); });
}

}  // namespace content
