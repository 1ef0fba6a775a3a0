#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DuelFixture.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/CupHighlight.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/HudBanner.h"
#include "game/duel/NPCCtrl.h"

// The duel's moments one at a time: what a frame shows never mixes two of them.
namespace {

class OverlapTest : public DuelTest {
protected:
    DuelMoments& moments() { return *level->_Moments; }
    bool InView(const GameObject& obj) const {
        engine::Camera* camera = engine::Camera::main();
        const glm::ivec2 screen = engine::Canvas::ScreenSize();
        const glm::vec3 p = camera->WorldToScreenPoint(obj.transform().position(), screen.x, screen.y);
        return obj.activeInHierarchy() && p.z > 0.f && p.x >= 0.f && p.x <= screen.x && p.y >= 0.f && p.y <= screen.y;
    }
    bool RealCupInView() const {
        for (const auto& cup : level->boomsList)
            if (cup && InView(*cup)) return true;
        return false;
    }
    bool PlayCupInView() const {
        for (const auto& [slot, cup] : rack->boomDic)
            if (!BoomsCtrl::IsUsed(cup) && InView(cup->gameObject())) return true;
        return false;
    }
    // The first rack and then the next, every cup water, the player drinking the first cup
    // each turn; `check` runs on every frame from the start until the second rack's turn
    // back is over.
    void PlayTwoRacks(const std::function<void()>& check) {
        StartDuel();
        MakeEveryCup(W::water);
        TimedLog log;
        for (double t = 0; t < 120.0 && log.Count("=====炸弹展示生成完成=====") < 2; t += kFrame) {
            if (level->PlayerMayChoose() && AnyCupButton()) {
                MakeEveryCup(W::water);
                DrinkFirstCup();
            }
            world.Step(kFrame);
            check();
        }
        ASSERT_EQ(log.Count("=====炸弹展示生成完成====="), 2) << "two racks presented";
    }
};

TEST_F(OverlapTest, TheNextRackIsShownOnlyOnceTheLastResultHasLeft) {
    int framesUnder = 0, framesShown = 0;
    PlayTwoRacks([&] {
        const bool real = RealCupInView();
        if (real && moments()._ResultBanner->showing()) ++framesUnder;
        if (real) ++framesShown;
    });
    EXPECT_EQ(framesUnder, 0) << "frames with a rack's real cups under a result banner";
    EXPECT_GT(framesShown, 2 * 60) << "each rack's real cups are shown all the same";
}

TEST_F(OverlapTest, RealCupsAndPlayCupsAreNeverInViewTogether) {
    int both = 0, play = 0;
    PlayTwoRacks([&] {
        const bool p = PlayCupInView();
        if (p && RealCupInView()) ++both;
        if (p) ++play;
    });
    EXPECT_EQ(both, 0) << "frames showing the real cups and the play cups at once";
    EXPECT_GT(play, 0);
}

// His cup at his lips: the red marker sits on the glass, not on his forehead above it.
TEST_F(OverlapTest, TheRivalsMarkerSitsOnHisCupAtHisLips) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::water);
    DrinkFirstCup();
    TimedLog log;
    for (double t = 0; t < 20.0 && log.Count("=====电脑回合=====") == 0; t += kFrame) world.Step(kFrame);
    ASSERT_EQ(log.Count("=====电脑回合====="), 1);
    Run(2.5);  // the cup has reached his lips and he drinks
    auto* highlight = engine::FindObjectOfType<CupHighlight>();
    ASSERT_NE(highlight, nullptr);
    GameObject* marker = highlight->_Marker.Get();
    ASSERT_TRUE(marker && marker->activeInHierarchy());
    CupCtrl* cup = level->_NPCCtrl->_CupCtrl.Get();
    ASSERT_NE(cup, nullptr);
    engine::Camera* camera = engine::Camera::main();
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(cup->transform().position(), screen.x, screen.y);
    const glm::vec2 base = engine::Canvas::ScreenToCanvas({p.x, p.y});
    const float tip = engine::RectTransformOf(marker->transform())->anchoredPosition.y;
    // Within the glass's height over its base (a cup at his lips is about 200 units tall).
    EXPECT_LT(tip - base.y, 120.f) << "the marker's tip floats above the cup";
    EXPECT_GT(tip - base.y, 0.f);
}

}  // namespace
