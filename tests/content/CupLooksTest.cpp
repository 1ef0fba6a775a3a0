/*
 * Checks how a cup's shadow, shine and liquid behave while the cup is lifted, turned, tipped and
 * carried. SetUp places one cup and runs the world briefly, so the values a test reads first are
 * those of a cup at rest. Each test then moves the cup, runs the world so that its behaviours can
 * respond, and compares the children with those first values or with fixed limits. Reading before
 * running would show the previous pose.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;

// A cup from the game's own template, standing on its own in the duel's world.
class CupLooksTest : public GameFixture {
protected:
    void SetUp() override {
        Begin("Game");
        GameObject* tmpl = engine::Resources::Load<GameObject>("Prefab/Boom/Water");
        ASSERT_NE(tmpl, nullptr);
        cup = &engine::Instantiate(*tmpl);
        cup->transform().SetPosition({2.f, -1.1f, 1.f});
        cup->transform().SetLocalScale(glm::vec3(2.f));
        Run(0.05);
        shadow = cup->transform().Find("Shadow");
        shine = cup->transform().Find("Shine");
        ASSERT_NE(shadow, nullptr);
        ASSERT_NE(shine, nullptr);
    }
    // Dereferences without a check, so the Shadow child must carry a MeshRenderer.
    engine::MeshRenderer& ShadowRenderer() { return *shadow->gameObject().GetComponent<engine::MeshRenderer>(); }

    GameObject* cup = nullptr;
    engine::Transform* shadow = nullptr;
    engine::Transform* shine = nullptr;
};

TEST_F(CupLooksTest, TheShadowStaysOnTheTableAndFadesAsTheCupRises) {
    const float restY = shadow->position().y;
    const float fullAlpha = ShadowRenderer().material().color().a;
    // The later alphas are divided by this one, so it must be clearly above zero for the shares to
    // mean anything.
    ASSERT_GT(fullAlpha, 0.2f);
    struct Case {
        float lift;
        float minAlpha, maxAlpha;
        bool shown;
    } cases[] = {
        {0.f, 0.99f, 1.01f, true}, {0.45f, 0.4f, 0.6f, true}, {2.f, 0.f, 0.f, false}, {0.f, 0.99f, 1.01f, true}};
    // The same cup goes through the cases in order. The last repeats the first, which shows that
    // the shadow comes back at full strength after being hidden.
    for (const Case& c : cases) {
        SCOPED_TRACE("lifted " + std::to_string(c.lift));
        cup->transform().SetPosition({2.5f, -1.1f + c.lift, 0.5f});
        // The tilt grows with the lift, -27 degrees at 0.45 and -120 at 2, so a shadow that merely
        // inherited the cup's rotation would fail the flatness check.
        cup->transform().SetEulerAngles({-60.f * c.lift, 0.f, 0.f});
        Run(0.05);
        EXPECT_NEAR(shadow->position().y, restY, 1e-4f) << "on the table, not in the air";
        EXPECT_NEAR(shadow->position().x, 2.5f, 1e-4f) << "under the cup";
        EXPECT_NEAR(glm::dot(shadow->rotation() * glm::vec3(0, 1, 0), glm::vec3(0, 1, 0)), 1.f, 1e-4f) << "lies flat";
        EXPECT_EQ(ShadowRenderer().enabled, c.shown);
        const float share = ShadowRenderer().material().color().a / fullAlpha;
        // A hidden shadow's alpha doesn't matter, so the limits of the 2.0 case go unused.
        if (c.shown) {
            EXPECT_TRUE(share >= c.minAlpha && share <= c.maxAlpha) << share;
        }
    }
}

TEST_F(CupLooksTest, TheShineStaysOnTheLampsSideAsTheCupTurns) {
    // This is the shine's x axis in world space. A dot product near 1 below means that the
    // direction held still while the cup turned under it.
    const glm::vec3 side = shine->rotation() * glm::vec3(1, 0, 0);
    for (float yaw : {90.f, 180.f, -45.f}) {
        SCOPED_TRACE(yaw);
        cup->transform().SetEulerAngles({0.f, yaw, 0.f});
        Run(0.05);
        EXPECT_NEAR(glm::dot(shine->rotation() * glm::vec3(1, 0, 0), side), 1.f, 1e-3f);
    }
    // Tipped to drink from, the shine stays on the glass rather than standing upright.
    cup->transform().SetEulerAngles({-120.f, 0.f, 0.f});
    Run(0.05);
    // Comparing the two up axes leaves the shine free to turn about the cup's own axis, but not to
    // lean away from it.
    EXPECT_NEAR(glm::dot(shine->rotation() * glm::vec3(0, 1, 0), cup->transform().rotation() * glm::vec3(0, 1, 0)), 1.f,
                1e-3f);
}

}  // namespace

namespace {

TEST_F(CupLooksTest, TheLiquidSloshesGentlyAndSettles) {
    auto* liquid = cup->transform().Find("Liquid")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(liquid, nullptr);
    // The larger tilt of the two axes, without its sign, so a slosh in either direction counts.
    auto slope = [liquid] {
        return std::max(std::abs(liquid->material().GetFloat("_WobbleX")),
                        std::abs(liquid->material().GetFloat("_WobbleZ")));
    };
    // Carried across the table as fast as the turntable turns, for its whole two seconds.
    float most = 0.f;
    for (int f = 0; f < 120; ++f) {
        // Each frame moves the cup by (-0.04, 0.03), a distance of 0.05, which is 3 units a second
        // at 60 frames a second.
        cup->transform().SetPosition({2.f - 0.04f * static_cast<float>(f), -1.1f, 1.f + 0.03f * static_cast<float>(f)});
        Run(1.0 / 60.0);
        most = std::max(most, slope());
    }
    EXPECT_GT(most, 0.02f) << "moving liquid moves";
    EXPECT_LT(most, 0.35f) << "a slosh, not a slab tipped across the glass";
    float settled = 0.f;
    Run(2.0);
    // The peak over a further second is taken because a swinging surface passes through level, and
    // a single sample could catch it there.
    for (int f = 0; f < 60; ++f) {
        Run(1.0 / 60.0);
        settled = std::max(settled, slope());
    }
    EXPECT_LT(settled, 0.02f) << "at rest two seconds later";
}

}  // namespace
