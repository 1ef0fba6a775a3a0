#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/CupButtonFollow.h"
#include "game/duel/CupCtrl.h"

using engine::GameObject;

namespace {

struct Layout {
    int width;
    int height;
    int cups;
};

void PrintTo(const Layout& l, std::ostream* os) { *os << l.width << "x" << l.height << ", " << l.cups << " cups"; }

class CupButtonLayout : public DuelTest, public ::testing::WithParamInterface<Layout> {
protected:
    void TearDown() override { engine::Canvas::SetScreenSize(1080, 1920); }
};

}  // namespace

TEST_P(CupButtonLayout, EachButtonStandsCentredOverItsOwnCupInsideTheCanvas) {
    const Layout& l = GetParam();
    engine::Canvas::SetScreenSize(l.width, l.height);
    std::vector<engine::Ref<GameObject>> shown;
    for (int i = 0; i < l.cups; ++i) shown.emplace_back(&GameObject::Create("Shown" + std::to_string(i)));
    rack->ShowBoom(shown);
    Run(6.1);  // the table has turned back
    ASSERT_EQ(static_cast<int>(rack->boomDic.size()), l.cups);
    for (const auto& [slot, cup] : rack->boomDic) hud->_BoomBtnList[static_cast<size_t>(slot)]->SetActive(true);
    world.Step(kFrame);

    const glm::vec2 canvas = engine::Canvas::CanvasSize();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    float lastRight = -1e9f;
    for (const auto& [slot, cup] : rack->boomDic) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const engine::Rect r =
            engine::RectTransformOf(hud->_BoomBtnList[static_cast<size_t>(slot)]->transform())->WorldRect();
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.xMax(), canvas.x + 0.01f);
        EXPECT_LE(r.yMax(), canvas.y + 0.01f);
        const glm::vec3 p = camera->WorldToScreenPoint(cup->transform().position(), l.width, l.height);
        const glm::vec2 base = engine::Canvas::ScreenToCanvas({p.x, p.y});
        EXPECT_NEAR(r.x + r.width * 0.5f, base.x, 1.f) << "centred on its cup";
        EXPECT_GT(r.y, base.y) << "above the cup's base";
        EXPECT_GE(r.x, lastRight) << "clear of the button to its left";
        lastRight = r.xMax();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, CupButtonLayout,
                         ::testing::Values(Layout{540, 960, 3}, Layout{540, 960, 4}, Layout{540, 960, 5},
                                           Layout{1080, 1920, 3}, Layout{1080, 1920, 4}, Layout{1080, 1920, 5},
                                           Layout{360, 640, 3}, Layout{360, 640, 4}, Layout{360, 640, 5},
                                           Layout{900, 600, 3}, Layout{900, 600, 4}, Layout{900, 600, 5}),
                         [](const auto& info) {
                             const Layout& l = info.param;
                             return std::to_string(l.width) + "x" + std::to_string(l.height) + "_" +
                                    std::to_string(l.cups) + "cups";
                         });

TEST(CupButtonPlace, AButtonNearAnEdgeIsKeptInsideTheCanvas) {
    const glm::vec2 size{160.f, 90.f}, canvas{1080.f, 1920.f};
    struct Case {
        glm::vec2 cup;
        glm::vec2 expected;
    };
    for (const Case& c : {Case{{540.f, 800.f}, {540.f, 950.f}}, Case{{20.f, 800.f}, {80.f, 950.f}},
                          Case{{1075.f, 800.f}, {1000.f, 950.f}}, Case{{540.f, 1900.f}, {540.f, 1830.f}},
                          Case{{540.f, -400.f}, {540.f, 0.f}}}) {
        SCOPED_TRACE(std::to_string(c.cup.x) + "," + std::to_string(c.cup.y));
        const glm::vec2 at = CupButtonFollow::Place(c.cup, size, canvas, 150.f);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}
