/*
 * Checks how the camera maps between world and screen, and which camera counts as the main one.
 * The tests use the camera and screen size supplied by the shared render fixture and call the
 * projection methods directly, without drawing a frame. Screen x grows to the right and y grows
 * downwards from the top edge, while a positive z marks a point in front of the camera.
 */
#include <gtest/gtest.h>

#include "RenderTestKit.h"
#include "engine/render/Camera.h"

namespace rendertest {
namespace {

class CameraTest : public RenderTest {};

struct ProjectionCase {
    const char* name;
    glm::vec3 world;
    int side;      // -1 left of centre, 0 centre, 1 right
    int vertical;  // -1 above centre, 0 centre, 1 below
    bool inFront;
};
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjection : public CameraTest, public ::testing::WithParamInterface<ProjectionCase> {};

TEST_P(CameraProjection, PlacesPointsOnScreen) {
    const ProjectionCase& c = GetParam();
    const glm::vec3 p = camera->WorldToScreenPoint(c.world, kWidth, kHeight);
    // Reduces a coordinate to the side of the centre it falls on. Differences under a hundredth of
    // a pixel count as the centre, so float rounding does not turn 0 into -1 or 1.
    auto sign = [](float v, float centre) { return std::abs(v - centre) < 0.01f ? 0 : (v < centre ? -1 : 1); };
    EXPECT_EQ(sign(p.x, kWidth / 2.f), c.side) << "x = " << p.x;
    EXPECT_EQ(sign(p.y, kHeight / 2.f), c.vertical) << "y = " << p.y;
    EXPECT_EQ(p.z > 0.f, c.inFront) << "z = " << p.z;
}

INSTANTIATE_TEST_SUITE_P(Points, CameraProjection,
                         ::testing::Values(ProjectionCase{"Ahead", {0, 0, 5}, 0, 0, true},
                                           ProjectionCase{"Right", {1, 0, 5}, 1, 0, true},
                                           ProjectionCase{"Up", {0, 1, 5}, 0, -1, true},
                                           ProjectionCase{"LowerLeft", {-1, -1, 5}, -1, 1, true},
                                           ProjectionCase{"Behind", {0, 0, -5}, 0, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraTest, ScreenToWorldUndoesWorldToScreen) {
    // A moved and turned camera makes the round trip use the view as well as the projection. The
    // depth in screen.z is needed to get back to the same point.
    camera->transform().SetPosition({1.f, 2.f, -3.f});
    camera->transform().SetEulerAngles({20.f, 30.f, 0.f});
    const glm::vec3 world(0.5f, 0.25f, 4.f);
    const glm::vec3 screen = camera->WorldToScreenPoint(world, kWidth, kHeight);
    const glm::vec3 back = camera->ScreenToWorldPoint(screen, kWidth, kHeight);
    EXPECT_NEAR(glm::distance(back, world), 0.f, 1e-4f);
}

TEST_F(CameraTest, FieldOfViewSpansTheScreenHeight) {
    // A 90 degree field reaches 45 degrees above the axis. The point rises 2 over a distance of 2,
    // which is that angle, so its y must be 0.
    camera->fieldOfView = 90.f;
    // At 45 degrees up the point sits on the top edge.
    const glm::vec3 p = camera->WorldToScreenPoint({0.f, 2.f, 2.f}, kWidth, kHeight);
    EXPECT_NEAR(p.y, 0.f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    EXPECT_EQ(engine::Camera::main(), camera);
    // The one camera present is switched off first, so null shows that there is no fallback to an
    // inactive camera.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(engine::Camera::main(), nullptr);
    engine::GameObject& second = engine::GameObject::Create("Second");
    auto& other = second.AddComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(), &other);
    // The component is disabled here while its object stays active, which is the other way to drop
    // out of the choice.
    other.enabled = false;
    EXPECT_EQ(engine::Camera::main(), nullptr);
}

}  // namespace
}  // namespace rendertest
