/*
 * Pins down how a Material stores its values and how a MeshRenderer separates shared materials
 * from its own. The first two tests work on bare materials. The fixture tests read
 * sharedMaterials() before calling material() or materials(), because those calls swap private
 * copies into the renderer's slots, and the shared view then shows the copies.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/assets/Instantiate.h"
#include "engine/render/Material.h"

namespace rendertest {
namespace {

using engine::Material;
using engine::MeshRenderer;

TEST(Material, FloatsReadBackAndMissingOnesFallBack) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_WobbleX"));
    EXPECT_FLOAT_EQ(m.GetFloat("_WobbleX", -1.f), -1.f);
    m.SetFloat("_WobbleX", 0.25f);
    m.SetFloat("_WobbleX", 0.5f);
    EXPECT_TRUE(m.HasProperty("_WobbleX"));
    EXPECT_FLOAT_EQ(m.GetFloat("_WobbleX"), 0.5f);
    // The second write replaced the first, so a name holds one entry however often it is set.
    EXPECT_EQ(m.floats().size(), 1u);
}

TEST(Material, CopyPropertiesTakesTheLookButKeepsTheSurface) {
    Material liquid(glm::vec4(0.2f, 0.4f, 1.f, 0.8f), "Water");
    liquid.SetLiquid(true);
    liquid.SetFloat("_WobbleX", 0.1f);
    Material poison(glm::vec4(0.3f, 1.f, 0.2f, 0.9f), "Poison");
    poison.SetFloat("_Glow", 2.f);

    liquid.CopyPropertiesFrom(poison);
    EXPECT_EQ(liquid.color(), poison.color());
    EXPECT_FLOAT_EQ(liquid.GetFloat("_Glow"), 2.f);
    EXPECT_FALSE(liquid.HasProperty("_WobbleX")) << "the copy takes the other's properties, not a merge";
    // The liquid flag and the name stay behind because only colour and properties are copied.
    EXPECT_TRUE(liquid.liquid());
    EXPECT_EQ(liquid.name(), "Water");
}

class MeshRendererTest : public RenderTest {};

TEST_F(MeshRendererTest, OwnMaterialIsACopyMadeOnce) {
    auto& r = AddMesh("Cup", engine::Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    // Holding the pointer by value keeps the old material reachable once material() has replaced
    // the slot's entry.
    const auto shared = r.sharedMaterials()[0];
    EXPECT_FALSE(r.HasOwnInstance(0));
    Material& own = r.material();
    EXPECT_NE(&own, shared.get());
    EXPECT_EQ(&own, &r.material()) << "the second request returns the same instance";
    EXPECT_TRUE(r.HasOwnInstance(0));
    own.SetColor({0, 1, 0, 1});
    EXPECT_EQ(shared->color(), glm::vec4(1, 0, 0, 1)) << "the shared material is untouched";
    EXPECT_EQ(r.sharedMaterial(), &own) << "the renderer now draws with its own instance";
}

TEST_F(MeshRendererTest, InstantiatedCopiesGetTheirOwnInstances) {
    auto& original = AddMesh("Cup", engine::Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    original.material().SetFloat("_WobbleX", 0.3f);
    MeshRenderer* copy = engine::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    // The copy starts without an instance although the original has one. If it claimed the
    // original's, the write of -0.7 below would also overwrite the 0.3.
    EXPECT_FALSE(copy->HasOwnInstance(0));
    copy->material().SetFloat("_WobbleX", -0.7f);
    EXPECT_FLOAT_EQ(original.material().GetFloat("_WobbleX"), 0.3f);
    EXPECT_FLOAT_EQ(copy->material().GetFloat("_WobbleX"), -0.7f);
    EXPECT_NE(&copy->material(), &original.material());
}

TEST_F(MeshRendererTest, MaterialWithoutAnySetIsPlainWhite) {
    engine::GameObject& g = engine::GameObject::Create("Bare");
    auto& r = g.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    EXPECT_EQ(r.material().color(), glm::vec4(1.f));
    // The list was empty before; material() filled slot 0 with a default instance.
    EXPECT_EQ(r.sharedMaterials().size(), 1u);
}

TEST_F(MeshRendererTest, MaterialsGivesInstancesOfEverySlot) {
    auto& r = AddMesh("Two", engine::Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    auto second = std::make_shared<Material>(glm::vec4(0, 0, 1, 1));
    r.SetSharedMaterials({r.sharedMaterials()[0], second});
    const auto& mats = r.materials();
    ASSERT_EQ(mats.size(), 2u);
    // Slot 1 matters here, as material() in the tests above only shows slot 0 being copied.
    EXPECT_NE(mats[1].get(), second.get());
    EXPECT_EQ(mats[1]->color(), second->color());
}

}  // namespace
}  // namespace rendertest
