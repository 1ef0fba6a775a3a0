#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DuelFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/CupHighlight.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/HudBanner.h"
#include "game/duel/NPCCtrl.h"
#include "game/modes/PlayOptions.h"

// The duel's moments one at a time: what a frame shows never mixes two of them.
namespace {

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const engine::Rect c = a.Intersect(b);
    return c.width > 0.5f && c.height > 0.5f;
}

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

// Fair duel: the cup he looked at is down on the table before he lifts the next, and its
// "He looked: poison" sits on that cup, never in the air over it.
TEST_F(OverlapTest, TheRivalPutsTheLookedAtCupDownBeforeLiftingTheNext) {
    DuelRules rules = *DuelRules::FromName("fair");
    rules.rival.lookMargin = -10;  // he looks at his first pick, always
    rules.rivalOpensLevel = false;
    level->SetRules(rules);
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(W::water);
    DrinkFirstCup();
    ASSERT_TRUE(RunUntilJudged());
    Run(4.0 - 3 * kFrame);
    // His first pick is the next draw of the generator: make that cup poison and another
    // water, so he looks, puts it back and takes another.
    std::vector<int> standing;
    for (const auto& [slot, cup] : rack->boomDic)
        if (!BoomsCtrl::IsUsed(cup)) standing.push_back(slot);
    ASSERT_GE(standing.size(), 2u);
    engine::Random::InitState(11);
    const int first = standing[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(standing.size())))];
    engine::Random::InitState(11);
    const int water = standing[0] == first ? standing[1] : standing[0];
    MakeEveryCup(W::posion);
    level->booms[static_cast<size_t>(rack->boomcount == 3 ? water - 1 : water)] = W::water;
    TimedLog log;
    for (int frame = 0; frame < 10 && log.Count("=====电脑回合=====") == 0; ++frame) world.Step(kFrame);
    ASSERT_EQ(log.Count("=====电脑回合====="), 1);
    NPCCtrl& rival = *level->_NPCCtrl;
    CupCtrl* back = rival.PutBack().Get();
    CupCtrl* next = rival._CupCtrl.Get();
    ASSERT_TRUE(back && next && back != next) << "he looked at a poisoned cup and chose another: " << (back != nullptr)
                                              << (next != nullptr) << rack->boomcount;
    const glm::vec3 backRest = rack->PlayAnchor(0) ? back->transform().parent()->position() : glm::vec3(0.f);
    const glm::vec3 nextStart = next->transform().position();
    auto* tags = Active("PresentationTags");
    ASSERT_NE(tags, nullptr);
    int tagFrames = 0;
    for (int frame = 0; frame < 180 && !next->isBoom; ++frame) {
        world.Step(kFrame);
        const bool backLifted = glm::distance(back->transform().position(), backRest) > 0.01f;
        const bool nextMoved = glm::distance(next->transform().position(), nextStart) > 0.01f;
        EXPECT_FALSE(backLifted && nextMoved) << "two cups in the air at frame " << frame;
        GameObject* tag = engine::GameObject::Find("PutBack");
        if (tag && tag->activeInHierarchy()) {
            ++tagFrames;
            EXPECT_FALSE(backLifted) << "the tag shows while the cup is in the air, frame " << frame;
            engine::Camera* camera = engine::Camera::main();
            const glm::ivec2 screen = engine::Canvas::ScreenSize();
            const glm::vec3 p = camera->WorldToScreenPoint(back->transform().position(), screen.x, screen.y);
            const glm::vec2 base = engine::Canvas::ScreenToCanvas({p.x, p.y});
            const float bottom = engine::RectTransformOf(tag->transform())->anchoredPosition.y;
            EXPECT_LT(bottom - base.y, 100.f) << "on the cup, not above it";
        }
    }
    EXPECT_GT(tagFrames, 30) << "the looked-at cup is marked";
}

struct TagLayout {
    int width;
    int height;
};

class PresentationTagLayout : public OverlapTest, public ::testing::WithParamInterface<TagLayout> {
protected:
    void BeforeBegin() override { prefs.SetInt(PlayOptions::kColourSafeKey, 1); }
    void TearDown() override { engine::Canvas::SetScreenSize(1080, 1920); }
    // His face on the canvas, from its centre and its size on the model.
    engine::Rect FaceRect() const {
        GameObject* face = GameObject::Find("Face");
        engine::Camera* camera = engine::Camera::main();
        const glm::ivec2 screen = engine::Canvas::ScreenSize();
        auto at = [&](glm::vec3 w) {
            const glm::vec3 p = camera->WorldToScreenPoint(w, screen.x, screen.y);
            return engine::Canvas::ScreenToCanvas({p.x, p.y});
        };
        const glm::vec3 c = face->transform().position();
        const float r = 0.36f * face->transform().lossyScale().x;
        const glm::vec2 lo = at(c - glm::vec3(r, r, 0.f)), hi = at(c + glm::vec3(r, r, 0.f));
        return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
    }
};

// A rack of five in the colour-blind-safe look: every tag on the canvas, none over another
// and none over his face, through the whole presentation.
TEST_P(PresentationTagLayout, FiveTagsNeverOverlapLeaveTheCanvasOrCoverHisFace) {
    engine::Canvas::SetScreenSize(GetParam().width, GetParam().height);
    level->boomsList.clear();
    for (int i = 0; i < 5; ++i) {
        const char* path = i % 2 ? "Prefab/Boom/Poison" : "Prefab/Boom/Water";
        level->boomsList.emplace_back(&engine::Instantiate(*engine::Resources::Load<GameObject>(path)));
    }
    rack->ShowBoom(level->boomsList);
    auto* holder = Active("PresentationTags");
    ASSERT_NE(holder, nullptr);
    const glm::vec2 canvas = engine::Canvas::CanvasSize();
    int checked = 0;
    for (int frame = 0; frame < 4 * 60; ++frame) {
        world.Step(kFrame);
        const engine::Rect face = FaceRect();
        std::vector<engine::Rect> rects;
        for (int i = 0; i < 5; ++i) {
            engine::Transform* t = holder->transform().Find("Tag" + std::to_string(i));
            if (!t || !t->gameObject().activeInHierarchy()) continue;
            rects.push_back(engine::RectTransformOf(*t)->WorldRect());
        }
        if (rects.size() < 5) continue;
        ++checked;
        for (size_t i = 0; i < rects.size(); ++i) {
            const engine::Rect& r = rects[i];
            SCOPED_TRACE("tag " + std::to_string(i) + ", frame " + std::to_string(frame));
            EXPECT_GE(r.x, -0.5f);
            EXPECT_GE(r.y, -0.5f);
            EXPECT_LE(r.xMax(), canvas.x + 0.5f);
            EXPECT_LE(r.yMax(), canvas.y + 0.5f);
            EXPECT_FALSE(Overlap(r, face)) << "over his face";
            for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(r, rects[j])) << "over tag " << j;
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 60) << "frames with all five tags up";
}

INSTANTIATE_TEST_SUITE_P(Screens, PresentationTagLayout,
                         ::testing::Values(TagLayout{540, 960}, TagLayout{1080, 1920}, TagLayout{360, 640},
                                           TagLayout{900, 600}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
