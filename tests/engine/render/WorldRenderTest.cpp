/*
 * Renders small 3D scenes in software and judges them by the pixels that come out. A test places
 * meshes in front of the fixture's camera, calls Render and reads the centre, a chosen pixel or
 * the number of covered pixels; where a surface point has to be found on screen, the camera itself
 * projects it. Several tests render again after a change, because the renderer keeps work between
 * frames and must notice what no longer holds. Meshes are unlit unless a test asks for light, so
 * their colours can be compared directly.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/SortingGroup.h"

namespace rendertest {
namespace {

using engine::Mesh;

constexpr Color kRed{255, 0, 0, 255};
constexpr Color kBlue{0, 0, 255, 255};

class WorldRenderTest : public RenderTest {};

TEST_F(WorldRenderTest, MeshInFrontOfTheCameraCoversTheCentre) {
    // The camera looks along +Z, so z = 5 is in front of it. Box takes full side lengths: this one
    // reaches from z = 4.5 to 5.5.
    AddMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    Render();
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
    EXPECT_TRUE(Near(Pixel(0, 0), kBackground)) << "the box is small; the corner stays clear";
}

TEST_F(WorldRenderTest, ObjectBehindTheCameraDrawsNothing) {
    AddMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, -5}, {1, 0, 0, 1});
    Render();
    EXPECT_EQ(CoveredPixels(), 0);
    // No triangles at all, which is stricter than no visible pixels: the box is rejected before
    // anything is drawn.
    EXPECT_EQ(target->frame().triangleCount(), 0u);
}

TEST_F(WorldRenderTest, ClearsToTheCameraBackground) {
    camera->backgroundColor = glm::vec4(0.f, 1.f, 0.f, 1.f);
    Render();
    EXPECT_TRUE(Near(Pixel(3, 3), Color{0, 255, 0, 255})) << Describe(Pixel(3, 3));
}

TEST_F(WorldRenderTest, WithoutACameraOnlyTheClearColourShows) {
    AddMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    // The box stays where the camera would see it, so an empty frame can only come from the
    // missing camera.
    camera->gameObject().SetActive(false);
    Render();
    EXPECT_EQ(CoveredPixels(), 0);
}

TEST_F(WorldRenderTest, FloorRunningUnderTheCameraIsClippedNotLost) {
    // The floor starts behind the camera and runs far ahead: its triangles cross the near plane.
    AddMesh("Floor", Mesh::Box({20, 0.1f, 40}), {0, -1, 0}, {0, 0, 1, 1});
    Render();
    // Rows count from the top, so this is the strip of floor closest to the camera. If triangles
    // crossing the near plane were dropped whole, the background would show here.
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 2), kBlue)) << Describe(Pixel(kWidth / 2, kHeight - 2));
    EXPECT_TRUE(Near(Pixel(kWidth / 2, 2), kBackground)) << "above the horizon stays clear";
}

// One way to make a visible box disappear. hide gets the finished renderer and may change it, its
// object, its material or its parents; it runs before the first frame in one test and after two
// frames in the other.
struct HiddenCase {
    const char* name;
    std::function<void(engine::MeshRenderer&)> hide;
};
void PrintTo(const HiddenCase& c, std::ostream* os) { *os << c.name; }

class HiddenRenderer : public WorldRenderTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(HiddenRenderer, DrawsNothing) {
    auto& r = AddMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    GetParam().hide(r);
    Render();
    EXPECT_EQ(CoveredPixels(), 0);
}

// Hidden after frames that showed it: what the renderer kept of it (where it is in the
// tree, its triangles, the last frame's pixels) must not bring it back.
TEST_P(HiddenRenderer, DrawsNothingOnceHiddenAfterShowing) {
    auto& r = AddMesh("Box", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 0, 0, 1});
    Render();
    // The second frame repeats an unchanged scene, so whatever the renderer keeps for such frames
    // is in place before the box is hidden.
    Render();
    // Without this check the test would also pass if the box had never been on screen.
    ASSERT_GT(CoveredPixels(), 0);
    GetParam().hide(r);
    Render();
    EXPECT_EQ(CoveredPixels(), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, HiddenRenderer,
                         ::testing::Values(HiddenCase{"InactiveObject",
                                                      [](auto& r) { r.gameObject().SetActive(false); }},
                                           HiddenCase{"InactiveParent",
                                                      [](auto& r) {
                                                          // Only the parent is switched off; the box's own
                                                          // object stays active, so its state has to be taken
                                                          // from the whole chain above it.
                                                          auto& parent = engine::GameObject::Create("Parent");
                                                          r.transform().SetParent(&parent.transform());
                                                          parent.SetActive(false);
                                                      }},
                                           HiddenCase{"DisabledRenderer", [](auto& r) { r.enabled = false; }},
                                           HiddenCase{"Destroyed", [](auto& r) { engine::Destroy(r); }},
                                           HiddenCase{"UnderADisabledGroupUnderAnInactiveParent",
                                                      [](auto& r) {
                                                          // The chain is Parent, active but with its group
                                                          // disabled, then Inner, inactive, then the box. The
                                                          // renderer has to notice the inactive link between
                                                          // the box and the group.
                                                          auto& parent = engine::GameObject::Create("Parent");
                                                          parent.AddComponent<engine::SortingGroup>().enabled = false;
                                                          auto& inner = engine::GameObject::Create("Inner");
                                                          inner.transform().SetParent(&parent.transform());
                                                          r.transform().SetParent(&inner.transform());
                                                          inner.SetActive(false);
                                                      }},
                                           HiddenCase{"NoMesh", [](auto& r) { r.SetMesh(nullptr); }},
                                           HiddenCase{"ZeroScale",
                                                      [](auto& r) {
                                                          // Flattens the box to zero height and gives it a
                                                          // matrix that cannot be inverted.
                                                          r.transform().SetLocalScale({1, 0, 1});
                                                      }},
                                           HiddenCase{"Transparent",
                                                      [](auto& r) {
                                                          // Alpha 0 hides the box although its material is
                                                          // otherwise the same.
                                                          r.material().SetColor({1, 0, 0, 0});
                                                      }},
                                           HiddenCase{"BeyondFarPlane",
                                                      [](auto& r) {
                                                          r.transform().SetLocalPosition({0, 0, 2000});
                                                      }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldRenderTest, NearerTrianglesAreDrawnOverFartherOnesWhateverTheOrder) {
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near object created first" : "far object created first");
        // Each round starts from an empty scene. The fixture's camera goes with the old one, so a
        // new camera is made and the rest of the loop uses cam.
        world.scenes().LoadSceneNow("RenderTest.Empty");
        auto& cam = engine::GameObject::Create("Camera").AddComponent<engine::Camera>();
        cam.backgroundColor = glm::vec4(0, 0, 0, 1);
        auto addNear = [&] { AddMesh("Near", Mesh::Box({1, 1, 1}), {0, 0, 4}, {1, 0, 0, 1}); };
        auto addFar = [&] { AddMesh("Far", Mesh::Box({3, 3, 1}), {0, 0, 8}, {0, 0, 1, 1}); };
        if (nearFirst) {
            addNear();
            addFar();
        } else {
            addFar();
            addNear();
        }
        Render();
        EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
        // Beside the small near box the far one shows.
        const glm::vec3 side = cam.WorldToScreenPoint({1.2f, 0.f, 7.5f}, kWidth, kHeight);
        // The point lies on the far box's front face, at 8 - 0.5 = 7.5. Seen from the origin it is
        // 1.2 / 7.5 = 0.16 off the axis, just outside the near box, whose front edge is at 0.5 /
        // 3.5 = 0.143.
        EXPECT_TRUE(Near(Pixel(int(side.x), int(side.y)), kBlue)) << Describe(Pixel(int(side.x), int(side.y)));
    }
}

TEST_F(WorldRenderTest, LowerQueuesDrawFirstWhateverTheirDepth) {
    // A floor tile right in front of the camera, but in the floor queue.
    auto& floor = AddMesh("Floor", Mesh::Box({0.5f, 0.5f, 0.1f}), {0, 0, 2}, {0, 0, 1, 1});
    AddMesh("Cup", Mesh::Box({1, 1, 1}), {0, 0, 6}, {1, 0, 0, 1});
    Render();
    // Both objects start in the same queue. This fixes the result by depth, so the change after
    // the next render is due to the queue alone.
    ASSERT_TRUE(Near(Centre(), kBlue)) << "by depth alone the nearer tile covers the cup";
    // A lower number than the default queue, so the tile is drawn before the cup and the cup
    // covers it although it is farther away.
    floor.material().SetRenderQueue(1000);
    Render();
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
}

TEST_F(WorldRenderTest, BackdropIsKeptWhileItLooksTheSameAndRedrawnWhenItChanges) {
    auto& floor = AddMesh("Floor", Mesh::Box({20, 0.1f, 40}), {0, -1, 10}, {0, 0, 1, 1});
    // Marks the floor as part of the backdrop, which is kept from frame to frame as long as it
    // looks the same.
    floor.material().SetRenderQueue(engine::Material::kBackdropQueue);
    auto& cup = AddMesh("Cup", Mesh::Box({0.5f, 0.5f, 0.5f}), {0, 0, 4}, {1, 0, 0, 1});
    Render();
    EXPECT_FALSE(target->frame().backdropReused()) << "the first frame draws it";
    ASSERT_TRUE(Near(Pixel(kWidth / 2, kHeight - 2), kBlue)) << Describe(Pixel(kWidth / 2, kHeight - 2));
    ASSERT_TRUE(Near(Centre(), kRed));

    // Objects in front move freely over the kept backdrop.
    cup.transform().SetLocalPosition({0, 0.6f, 4});
    Render();
    EXPECT_TRUE(target->frame().backdropReused());
    EXPECT_TRUE(Near(Centre(), kBackground)) << "the cup moved up; the old one is not left behind";
    EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 2), kBlue));

    // The changes build on each other, so their order matters. expected is the pixel near the
    // bottom edge: the second change leaves the floor green, and the third uncovers the white
    // background that the second one set.
    struct Change {
        const char* what;
        std::function<void()> apply;
        Color expected;
    };
    const Change changes[] = {
        {"floor colour",
         [&] {
             floor.material().SetColor({0, 1, 0, 1});
         },
         Color{0, 255, 0, 255}},
        {"camera background", [&] { camera->backgroundColor = glm::vec4(1, 1, 1, 1); }, Color{0, 255, 0, 255}},
        {"floor moved away",
         [&] {
             // The floor is 40 long, so it now starts at z = 80, too far away to reach the bottom
             // of the frame.
             floor.transform().SetLocalPosition({0, -1, 100});
         },
         Color{255, 255, 255, 255}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.apply();
        Render();
        // A change to the floor's material, the camera's background or the floor's position must
        // each throw the kept backdrop away.
        EXPECT_FALSE(target->frame().backdropReused());
        EXPECT_TRUE(Near(Pixel(kWidth / 2, kHeight - 2), c.expected)) << Describe(Pixel(kWidth / 2, kHeight - 2));
    }
    EXPECT_TRUE(Near(Pixel(2, 2), Color{255, 255, 255, 255})) << "the new background shows above";
}

TEST_F(WorldRenderTest, WorldOverTheKeptBackdropIsTheSameInBandsOfAnyHeight) {
    auto& light = engine::GameObject::Create("Light").AddComponent<engine::Light>();
    light.ambient = glm::vec3(0.2f);
    light.transform().SetEulerAngles({30.f, 60.f, 0.f});
    auto& floor = AddMesh("Floor", Mesh::Box({20, 0.1f, 40}), {0, -1, 10}, {0.2f, 0.3f, 0.9f, 1}, false);
    floor.material().SetRenderQueue(engine::Material::kBackdropQueue);
    // Lit, so colours step across each triangle; a glass over a solid, both crossing
    // many band edges; a ball partly off the frame.
    AddMesh("Solid", Mesh::Cylinder(0.6f, 2.f, 12), {-0.3f, 0, 5}, {0.9f, 0.4f, 0.2f, 1}, false);
    AddMesh("Glass", Mesh::Sphere(1.f, 16), {0.2f, 0.3f, 4}, {0.8f, 0.9f, 1.f, 0.4f}, false);
    AddMesh("Ball", Mesh::Sphere(1.f, 16), {1.6f, 2.2f, 6}, {0.3f, 0.9f, 0.3f, 0.7f}, false);
    // Copies the frame out pixel by pixel, so it can be compared after later renders have
    // overwritten the target.
    auto frame = [&] {
        std::vector<Color> pixels;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) pixels.push_back(Pixel(x, y));
        return pixels;
    };
    // Compares red, green and blue but not alpha. Both lists come from frame(), so they have the
    // same length.
    auto same = [](const std::vector<Color>& a, const std::vector<Color>& b) {
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
        return true;
    };
    Render();
    ASSERT_FALSE(target->frame().backdropReused());
    // Each frame drawn whole, though nothing changes.
    target->frame().SetIncremental(false);
    const std::vector<Color> whole = frame();
    // The picture must not depend on the band height: single rows, a last band of one row (kHeight
    // - 1), one band for all and bands taller than the frame. 0 has to give the same picture too.
    for (int rows : {0, 1, 7, 16, kHeight - 1, kHeight, kHeight * 2}) {
        SCOPED_TRACE("rows per band " + std::to_string(rows));
        target->frame().SetWorldBandRows(rows);
        Render();
        // Makes sure the comparison is about the world drawn over a kept backdrop, while the
        // reference frame drew its backdrop anew.
        ASSERT_TRUE(target->frame().backdropReused());
        EXPECT_TRUE(same(frame(), whole));
    }
}

TEST_F(WorldRenderTest, SortingGroupDrawsItsRenderersInTheirOrder) {
    for (bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "in a sorting group" : "loose");
        world.scenes().LoadSceneNow("RenderTest.Empty");
        engine::GameObject::Create("Camera").AddComponent<engine::Camera>().backgroundColor = glm::vec4(0, 0, 0, 1);
        engine::GameObject& cup = engine::GameObject::Create("Cup");
        if (grouped) cup.AddComponent<engine::SortingGroup>();
        // The liquid sits just behind the wall in front of it but is ordered after it.
        auto& wall = AddMesh("Wall", Mesh::Box({1, 1, 0.01f}), {0, 0, 5}, {1, 0, 0, 1});
        auto& liquid = AddMesh("Liquid", Mesh::Box({1, 1, 0.01f}), {0, 0, 5.05f}, {0, 0, 1, 1});
        // The parent sits at the origin, so the parts stay at the depths given above.
        wall.transform().SetParent(&cup.transform());
        liquid.transform().SetParent(&cup.transform());
        // Set in both rounds. Loose renderers still go by depth, so the wall at z = 5 covers the
        // liquid at 5.05; in a group the order decides and the liquid is drawn last.
        liquid.sortingOrder = 1;
        Render();
        EXPECT_TRUE(Near(Centre(), grouped ? kBlue : kRed)) << Describe(Centre());
    }
}

TEST_F(WorldRenderTest, SortingGroupTakesItsPlaceByItsOriginsDepth) {
    engine::GameObject& cup = engine::GameObject::Create("Cup");
    cup.AddComponent<engine::SortingGroup>();
    cup.transform().SetPosition({0, 0, 8});
    auto& body = AddMesh("Body", Mesh::Box({1, 1, 1}), {0, 0, 0}, {1, 0, 0, 1});
    // With false the local position is kept, so {0, 0, 0} now means the group's origin and the
    // body is centred at z = 8.
    body.transform().SetParent(&cup.transform(), false);
    // A loose object between the camera and the group's origin goes in front of all of it.
    AddMesh("Hand", Mesh::Box({0.3f, 0.3f, 0.3f}), {0, 0, 6}, {0, 0, 1, 1});
    Render();
    EXPECT_TRUE(Near(Centre(), kBlue)) << Describe(Centre());
}

TEST_F(WorldRenderTest, SingleSidedSurfacesVanishFromBehindDoubleSidedOnesDoNot) {
    // A disc faces up; from below only its back shows.
    camera->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});  // looking up
    auto& disc = AddMesh("Disc", Mesh::Disc(1.f, 16), {0, 5, 0}, {1, 0, 0, 1});
    Render();
    EXPECT_EQ(CoveredPixels(), 0) << "the back of a single-sided disc";
    // The scene is otherwise unchanged, so the renderer has to notice a changed material setting
    // between two frames.
    disc.material().SetDoubleSided(true);
    Render();
    EXPECT_TRUE(Near(Centre(), kRed)) << Describe(Centre());
}

TEST_F(WorldRenderTest, TranslucentMaterialsBlendWithWhatIsBehind) {
    AddMesh("Glass", Mesh::Box({1, 1, 1}), {0, 0, 5}, {1, 1, 1, 0.5f});
    Render();
    const Color c = Centre();
    // Half of white over black is 255 * 0.5 = 127.5. If the back of the box were blended in as
    // well, the centre would reach about 191.
    EXPECT_NEAR(c.r, 128, 3);
    EXPECT_NEAR(c.g, 128, 3);
    EXPECT_NEAR(c.b, 128, 3);
}

TEST_F(WorldRenderTest, SurfacesFacingTheLightAreBrighter) {
    auto& light = engine::GameObject::Create("Light").AddComponent<engine::Light>();
    light.ambient = glm::vec3(0.1f);
    // Light travelling right (+X): the sphere's left side faces it.
    light.transform().SetEulerAngles({0.f, 90.f, 0.f});
    AddMesh("Ball", Mesh::Sphere(1.f, 24), {0, 0, 5}, {1, 1, 1, 1}, /*unlit=*/false);
    Render();
    // Both probes lie on the sphere: from its centre at z = 5 they are 0.6 sideways and 0.8
    // towards the camera, and 0.36 + 0.64 = 1, the radius squared.
    const glm::vec3 left = camera->WorldToScreenPoint({-0.6f, 0.f, 4.2f}, kWidth, kHeight);
    const glm::vec3 right = camera->WorldToScreenPoint({0.6f, 0.f, 4.2f}, kWidth, kHeight);
    const Color lit = Pixel(int(left.x), int(left.y)), dark = Pixel(int(right.x), int(right.y));
    EXPECT_GT(lit.r, dark.r + 100) << "lit " << Describe(lit) << " dark " << Describe(dark);
    // Ambient light of 0.1 on a white surface gives 0.1 * 255 = 25.5.
    EXPECT_NEAR(dark.r, 26, 6) << "the shadowed side gets the ambient only";
}

TEST_F(WorldRenderTest, FlatShadedSurfacesShowOneColourPerFace) {
    // Counts the different colours in the whole frame, the background included.
    auto distinctColours = [&] {
        std::vector<uint32_t> seen;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = Pixel(x, y);
                seen.push_back(uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
            }
        // std::unique only merges neighbours, so equal colours have to be brought together first.
        std::sort(seen.begin(), seen.end());
        return std::unique(seen.begin(), seen.end()) - seen.begin();
    };
    auto& ball = AddMesh("Ball", Mesh::Sphere(1.f, 12), {0, 0, 3}, {1, 1, 1, 1}, /*unlit=*/false);
    Render();
    const auto smooth = distinctColours();
    ball.material().SetFlatShaded(true);
    Render();
    const auto flat = distinctColours();
    // A 12-segment sphere shows at most about 40 faces; smooth shading blends across them.
    EXPECT_LE(flat, 48);
    // The same sphere from the same spot, so the drop in colours comes from the flat shading
    // alone.
    EXPECT_GT(smooth, flat * 2);
}

TEST_F(WorldRenderTest, LiquidSurfaceTiltsWithItsWobbleValues) {
    // A liquid column seen from the side, slightly from above; its flat top is at y = 0.5.
    camera->transform().SetLocalPosition({0.f, 0.6f, -4.f});
    auto& liquid = AddMesh("Liquid", Mesh::Cylinder(1.f, 1.f, 32), {0, 0, 0}, {0, 0, 1, 1});
    // Has to be set for the wobble values to move the surface; the next test leaves it out.
    liquid.material().SetLiquid(true);
    // Just above the flat surface at the right and left edges of the column.
    const glm::vec3 right = camera->WorldToScreenPoint({0.8f, 0.62f, -0.5f}, kWidth, kHeight);
    const glm::vec3 left = camera->WorldToScreenPoint({-0.8f, 0.62f, -0.5f}, kWidth, kHeight);
    Render();
    // Both probes are 0.12 above the flat top at 0.5. They must be clear at first, or a blue pixel
    // later would say nothing about the tilt.
    ASSERT_TRUE(Near(Pixel(int(right.x), int(right.y)), kBackground)) << "flat surface first";
    ASSERT_TRUE(Near(Pixel(int(left.x), int(left.y)), kBackground));

    liquid.material().SetFloat("_WobbleZ", 0.4f);  // raises the +X side
    Render();
    EXPECT_TRUE(Near(Pixel(int(right.x), int(right.y)), kBlue)) << Describe(Pixel(int(right.x), int(right.y)));
    EXPECT_TRUE(Near(Pixel(int(left.x), int(left.y)), kBackground)) << "the other side goes down";

    // Levels the sideways tilt again, so the last check sees the effect of _WobbleX alone.
    liquid.material().SetFloat("_WobbleZ", 0.f);
    liquid.material().SetFloat("_WobbleX", -0.4f);  // lowers the far (+Z) side, raises the near one
    // A point near the front rim, 0.25 above the flat top, so blue there means that the near side
    // has risen.
    const glm::vec3 nearEdge = camera->WorldToScreenPoint({0.f, 0.75f, -0.95f}, kWidth, kHeight);
    Render();
    EXPECT_TRUE(Near(Pixel(int(nearEdge.x), int(nearEdge.y)), kBlue))
        << Describe(Pixel(int(nearEdge.x), int(nearEdge.y)));
}

// The same column, camera, probe and wobble value as in the liquid test, where that pixel turns
// blue; only SetLiquid is missing.
TEST_F(WorldRenderTest, SolidMaterialsIgnoreWobbleValues) {
    camera->transform().SetLocalPosition({0.f, 0.6f, -4.f});
    auto& solid = AddMesh("Solid", Mesh::Cylinder(1.f, 1.f, 32), {0, 0, 0}, {0, 0, 1, 1});
    solid.material().SetFloat("_WobbleZ", 0.4f);
    const glm::vec3 right = camera->WorldToScreenPoint({0.8f, 0.62f, -0.5f}, kWidth, kHeight);
    Render();
    EXPECT_TRUE(Near(Pixel(int(right.x), int(right.y)), kBackground));
}

TEST_F(WorldRenderTest, VertexColoursTintTheMaterial) {
    auto mesh = Mesh::Box({1, 1, 1});
    // One colour for each vertex, so the list has to be as long as the vertex list.
    mesh->colors.assign(mesh->vertices.size(), glm::vec4(0.f, 1.f, 0.f, 1.f));
    // Yellow times the green of the vertices, channel by channel: (1, 1, 0) * (0, 1, 0) = (0, 1,
    // 0).
    AddMesh("Tinted", mesh, {0, 0, 5}, {1, 1, 0, 1});
    Render();
    EXPECT_TRUE(Near(Centre(), Color{0, 255, 0, 255})) << Describe(Centre());
}

TEST_F(WorldRenderTest, SubMeshesUseTheirOwnMaterials) {
    auto mesh = std::make_shared<Mesh>();
    // Each Append ends up as a sub-mesh of its own, with the offset moving the box to the left or
    // to the right.
    mesh->Append(*Mesh::Box({1, 1, 1}), {-1.f, 0, 0});
    mesh->Append(*Mesh::Box({1, 1, 1}), {1.f, 0, 0});
    auto& r = AddMesh("Pair", mesh, {0, 0, 6}, {1, 0, 0, 1});
    auto blue = std::make_shared<engine::Material>(glm::vec4(0, 0, 1, 1));
    blue->SetUnlit(true);
    // Sub-mesh 0 is the empty range before the first append.
    r.SetSharedMaterials({r.sharedMaterials()[0], r.sharedMaterials()[0], blue});
    Render();
    // The probes are the middles of the two front faces, at 6 - 0.5 = 5.5.
    const glm::vec3 l = camera->WorldToScreenPoint({-1.f, 0, 5.5f}, kWidth, kHeight);
    const glm::vec3 rr = camera->WorldToScreenPoint({1.f, 0, 5.5f}, kWidth, kHeight);
    EXPECT_TRUE(Near(Pixel(int(l.x), int(l.y)), kRed));
    EXPECT_TRUE(Near(Pixel(int(rr.x), int(rr.y)), kBlue));
}

}  // namespace
}  // namespace rendertest
