#include "content/CupTemplates.h"

#include <memory>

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

constexpr glm::vec4 kPoison{0.36f, 0.85f, 0.30f, 0.9f};

struct CupLooks {
    // Inside and outside walls are separate so they draw in layers round the liquid.
    std::shared_ptr<Mesh> inside = Mesh::Lathe({{0.185f, 0.52f}, {0.15f, 0.05f}, {0.f, 0.05f}}, 20);
    std::shared_ptr<Mesh> outside =
        Mesh::Lathe({{0.f, 0.f}, {0.15f, 0.f}, {0.165f, 0.03f}, {0.2f, 0.52f}, {0.185f, 0.52f}}, 20);
    std::shared_ptr<Mesh> liquid = Mesh::Lathe({{0.f, 0.05f}, {0.148f, 0.05f}, {0.176f, 0.36f}, {0.f, 0.36f}}, 20);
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
    // One unit in the painter's sort, drawn inside out: inner wall, liquid, outer wall.
    root.AddComponent<engine::SortingGroup>();
    MeshRenderer& inside = MeshPart::Add(&root.transform(), "Inside", looks.inside, looks.glassMat, 0);
    MeshRenderer& liquidRenderer = MeshPart::Add(&root.transform(), "Liquid", looks.liquid,
                                                 type == LevelMgr::WaterType::posion ? looks.poison : looks.water, 1);
    liquidRenderer.gameObject().AddComponent<Wobble>();
    MeshPart::Add(&root.transform(), "Glass", looks.outside, looks.glassMat, 2);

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
