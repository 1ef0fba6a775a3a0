/*
 * Checks where the buttons over the cups end up, on several screen sizes and with three to five
 * cups. The first test runs the duel scene: the rack shows the cups, the buttons of the filled
 * slots are switched on, a frame is stepped, and each button's rectangle is compared with its cup
 * projected into canvas units. The second calls the placement function directly with points in the
 * middle and near the edges. CaptionWidth supplies the room a caption needs in either language.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/CupButtonFollow.h"
#include "game/duel/CupCtrl.h"
#include "game/screens/LanguageTextComponent.h"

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
    // The screen size is a class-wide setting, so it is put back to 1080 x 1920 for the tests that
    // follow.
    void TearDown() override { engine::Canvas::SetScreenSize(1080, 1920); }
};

// Where a button plate's rounded end gives way to its straight middle: the plate's inset
// and corner radius as tools/assets/gen_ui_plates.py draws them.
constexpr float kRoundEnd = 10.f + 24.f;

// Widest caption of a button in either language, in canvas units, with the shipped font.
float CaptionWidth(GameObject& button) {
    // Static, so the font is looked up once and the cache serves all later calls.
    static engine::TextCache measure(
        nullptr, engine::FontFace::Find("", LASTSIP_ASSETS_DIR, nullptr).value_or(engine::FontFace{}));
    const engine::Transform* label = button.transform().Find("Label");
    // A missing label or component returns a width no button can hold, so the check fails instead
    // of passing with 0.
    if (!label) return 1e9f;
    const auto* text = label->gameObject().GetComponent<engine::Text>();
    const auto* words = label->gameObject().GetComponent<LanguageTextComponent>();
    if (!text || !words) return 1e9f;
    float widest = 0.f;
    for (const std::string& caption : {words->ChineseText, words->EnglishText}) {
        engine::TextCache::Key key;
        key.text = caption;
        key.pixelSize = text->fontSize;
        widest = std::max(widest, static_cast<float>(measure.Measure(key, {engine::TextCache::Run{caption}}).x));
    }
    return widest;
}

}  // namespace

TEST_P(CupButtonLayout, EachButtonStandsCentredOverItsOwnCupInsideTheCanvas) {
    const Layout& l = GetParam();
    engine::Canvas::SetScreenSize(l.width, l.height);
    std::vector<engine::Ref<GameObject>> shown;
    for (int i = 0; i < l.cups; ++i) shown.emplace_back(&GameObject::Create("Shown" + std::to_string(i)));
    rack->ShowBoom(shown);
    Run(6.1);  // the table has turned back
    ASSERT_EQ(static_cast<int>(rack->boomDic.size()), l.cups);
    // The buttons are switched on by hand here, and the step after it lets them take their places
    // before the rectangles are read.
    for (const auto& [slot, cup] : rack->boomDic) hud->_BoomBtnList[static_cast<size_t>(slot)]->SetActive(true);
    world.Step(kFrame);

    const glm::vec2 canvas = engine::Canvas::CanvasSize();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Starts far to the left so the first button passes. The comparison relies on boomDic being
    // walked from the leftmost cup to the rightmost.
    float lastRight = -1e9f;
    for (const auto& [slot, cup] : rack->boomDic) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const engine::Rect r =
            engine::RectTransformOf(hud->_BoomBtnList[static_cast<size_t>(slot)]->transform())->WorldRect();
        EXPECT_GE(r.x, 0.f);
        EXPECT_GE(r.y, 0.f);
        EXPECT_LE(r.xMax(), canvas.x + 0.01f);
        EXPECT_LE(r.yMax(), canvas.y + 0.01f);
        // The cup goes from world to screen pixels to canvas units, the units of the button's
        // rectangle, so the same tolerance serves all screen sizes.
        const glm::vec3 p = camera->WorldToScreenPoint(cup->transform().position(), l.width, l.height);
        const glm::vec2 base = engine::Canvas::ScreenToCanvas({p.x, p.y});
        EXPECT_NEAR(r.x + r.width * 0.5f, base.x, 1.f) << "centred on its cup";
        EXPECT_GT(r.y, base.y) << "above the cup's base";
        EXPECT_GE(r.x, lastRight) << "clear of the button to its left";
        // The caption stays on the plate's straight middle, clear of its rounded ends.
        EXPECT_LE(CaptionWidth(*hud->_BoomBtnList[static_cast<size_t>(slot)]), r.width - 2.f * kRoundEnd);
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
    // Here x is the button's centre and y its lower edge, 150 above the cup. Half of 160 keeps x
    // in 80 to 1000, so 20 becomes 80 and 1075 becomes 1000; y stays in 0 to 1920 - 90 = 1830, so
    // 1900 + 150 becomes 1830 and -400 + 150 becomes 0.
    for (const Case& c : {Case{{540.f, 800.f}, {540.f, 950.f}}, Case{{20.f, 800.f}, {80.f, 950.f}},
                          Case{{1075.f, 800.f}, {1000.f, 950.f}}, Case{{540.f, 1900.f}, {540.f, 1830.f}},
                          Case{{540.f, -400.f}, {540.f, 0.f}}}) {
        SCOPED_TRACE(std::to_string(c.cup.x) + "," + std::to_string(c.cup.y));
        const glm::vec2 at = CupButtonFollow::Place(c.cup, size, canvas, 150.f);
        EXPECT_FLOAT_EQ(at.x, c.expected.x);
        EXPECT_FLOAT_EQ(at.y, c.expected.y);
    }
}
