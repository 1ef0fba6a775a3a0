/*
 * Taps a cup and then the magnifier, and watches the marker's world rectangle against every active
 * cup button while the reveal is up. It needs a started duel at the player's choice, since the
 * buttons and the panel take part only then.
 */
#include <gtest/gtest.h>

#include "DuelFixture.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/CupHighlight.h"
#include "game/frame/UiManager.h"

// The marker over the chosen cup never sits on a cup button: during the reveal the
// buttons are back, and it floats above the chosen cup's.
TEST_F(DuelTest, TheRevealsMarkerFloatsClearAboveTheCupButtons) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    auto* highlight = level->gameObject().GetComponent<CupHighlight>();
    ASSERT_NE(highlight, nullptr);
    const int slot = FirstShownSlot();
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
    world.Step(kFrame);
    ASSERT_NE(UiManager::instance()->GetUiByName("ShowWaterUI"), nullptr) << "the reveal is up";
    ASSERT_TRUE(hud->_BoomBtnList[static_cast<size_t>(slot)]->activeInHierarchy());
    // Sixty frames are one second, well inside the 2 s the reveal lasts, so the marker is due on
    // each of them.
    for (int frame = 0; frame < 60; ++frame) {
        world.Step(kFrame);
        ASSERT_TRUE(highlight->_Marker->activeInHierarchy());
        const engine::Rect marker = engine::RectTransformOf(highlight->_Marker->transform())->WorldRect();
        for (const auto& b : hud->_BoomBtnList) {
            if (!b->activeInHierarchy()) continue;
            const engine::Rect r = engine::RectTransformOf(b->transform())->WorldRect();
            // Above, left or right counts as apart; below does not.
            const bool apart = marker.y >= r.yMax() || marker.xMax() <= r.x || marker.x >= r.xMax();
            ASSERT_TRUE(apart) << "the marker overlaps a cup button at frame " << frame;
        }
    }
}
