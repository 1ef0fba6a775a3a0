#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DuelFixture.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/CupHighlight.h"
#include "game/duel/DuelMoments.h"
#include "game/duel/DuelPace.h"
#include "game/duel/HudBanner.h"
#include "game/duel/NPCCtrl.h"
#include "game/duel/RackLedger.h"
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
    // Fair duel, the player opening: the player drinks water, then the rival looks at his
    // first pick, finds poison, puts it (`back`) down and takes another (`next`); returns as
    // his turn starts.
    void RivalLooksAndPutsBackPoison(CupCtrl*& back, CupCtrl*& next) {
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
        back = rival.PutBack().Get();
        next = rival._CupCtrl.Get();
        ASSERT_TRUE(back && next && back != next)
            << "he looked at a poisoned cup and chose another: " << (back != nullptr) << (next != nullptr)
            << rack->boomcount;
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

// The ledger chip stays with the finished rack while its last result is up: all judged, not
// the next rack's mix ahead of its cups.
TEST_F(OverlapTest, TheLedgerShowsTheNextRackOnlyWithItsCups) {
    auto* ledger = engine::FindObjectOfType<RackLedger>();
    ASSERT_NE(ledger, nullptr);
    TimedLog log;
    int rolled = 1, underResult = 0, nextShown = 0;
    bool holding = false;
    PlayTwoRacks([&] {
        const std::string poison = ledger->_PoisonTxt->text(), water = ledger->_WaterTxt->text();
        // The chip follows the table from the next frame on.
        const bool justRolled = log.Count("=====水杯随机生成完成=====") > rolled;
        if (justRolled) {
            rolled = log.Count("=====水杯随机生成完成=====");
            holding = moments()._ResultBanner->showing();
        }
        if (holding && !moments()._ResultBanner->showing()) holding = false;
        if (justRolled) return;
        if (holding) {
            ++underResult;
            EXPECT_EQ(poison + "/" + water, "0/0") << "the next rack's mix under the last result";
        } else if (rolled > 1 && RealCupInView()) {
            ++nextShown;
            EXPECT_NE(poison + "/" + water, "0/0") << "the next rack's mix with its cups";
        }
    });
    EXPECT_GT(underResult, 10) << "frames of the last result";
    EXPECT_GT(nextShown, 10) << "frames of the next rack's presentation";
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
    CupCtrl *back = nullptr, *next = nullptr;
    RivalLooksAndPutsBackPoison(back, next);
    if (HasFatalFailure()) return;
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

// Whoever drinks the cup the rival looked at, its "He looked: poison" stays with the table:
// never on the glass in the air, never over the player's close-up.
class LookedAtCupDrunk : public OverlapTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LookedAtCupDrunk, ItsTagNeverLeavesTheTable) {
    const bool byRival = std::string(GetParam()) == "rival";
    CupCtrl *back = nullptr, *next = nullptr;
    RivalLooksAndPutsBackPoison(back, next);
    if (HasFatalFailure()) return;
    engine::Ref<CupCtrl> looked = back;
    ASSERT_TRUE(RunUntilJudged()) << "his drink of the other cup";
    ASSERT_TRUE(RunUntilPlayerChooses());
    int slot = -1;
    for (const auto& [s, cup] : rack->boomDic)
        if (cup.Get() == back) slot = s;
    ASSERT_GE(slot, 0);
    int drink = slot;
    if (byRival) {
        // The player drinks another cup, and the looked-at one is all that is left to him.
        for (size_t i = 0; i < hud->_BoomBtnList.size(); ++i)
            if (static_cast<int>(i) != slot && hud->_BoomBtnList[i]->activeInHierarchy()) drink = static_cast<int>(i);
        ASSERT_NE(drink, slot);
        for (auto& [s, cup] : rack->boomDic)
            if (s != slot && s != drink && !BoomsCtrl::IsUsed(cup)) cup->isBoom = true;
        MakeEveryCup(W::water);
    }
    auto tagUp = [] {
        GameObject* tag = GameObject::Find("PutBack");
        return tag && tag->activeInHierarchy();
    };
    ASSERT_TRUE(tagUp()) << "the looked-at cup is marked while the player chooses";
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(drink)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Drink")));
    int shown = 0, lifted = 0;
    // The tag follows what the table showed as the frame began: a lift that starts in a
    // frame's tweens is drawn once under the tag's last place.
    bool onSlot = true, closeUp = false;
    for (double t = 0; t < 20.0 && looked && !looked->isBoom; t += kFrame) {
        world.Step(kFrame);
        if (!looked) break;
        const bool up = tagUp();
        if (up) ++shown;
        EXPECT_FALSE(up && (!onSlot || closeUp)) << "the tag off the table at " << t << (closeUp ? " (close-up)" : "");
        if (HasFailure()) return;
        onSlot = BoomsCtrl::OnItsSlot(looked.Get());
        closeUp = level->DrinkingSlot() >= 0 && level->isPlayerRound;
        if (!onSlot) ++lifted;
    }
    EXPECT_GT(lifted, 30) << "the looked-at cup was drunk";
    if (byRival) {
        EXPECT_GT(shown, 30) << "the tag stood on the table until his hand took the cup";
    }
}

INSTANTIATE_TEST_SUITE_P(Drinkers, LookedAtCupDrunk, ::testing::Values("player", "rival"),
                         [](const auto& info) { return std::string(info.param); });

enum class Hurry { None, Hold, Tap };

struct PaceCase {
    const char* name;
    const char* rules;
    Hurry hurry;
    bool quick;
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

// Whole exchanges at every pace the player can ask for: no hurry, holding Space (4x), double
// tapping every wait, with and without quick turns, in both rule modes.
class PacedOverlap : public OverlapTest, public ::testing::WithParamInterface<PaceCase> {
protected:
    void BeforeBegin() override { prefs.SetInt("Language", 1); }
    void SetUp() override {
        OverlapTest::SetUp();
        DuelRules rules = *DuelRules::FromName(GetParam().rules);
        level->SetRules(rules);
        DuelPace::SetQuick(GetParam().quick);
    }
    void TearDown() override {
        if (GetParam().hurry == Hurry::Hold) engine::EventSystem::Current().ActionKey(false);
        DuelPace::SetQuick(false);
    }
    // One frame, with the player's hurry: Space held throughout, or a double tap on every
    // fixed wait (two presses a frame apart, every half second).
    void Step() {
        auto& events = engine::EventSystem::Current();
        if (GetParam().hurry == Hurry::Tap && level->InFixedWait() && ++sinceTap_ >= 30) {
            sinceTap_ = 0;
            events.ActionKey(true);
            events.ActionKey(false);
            world.Step(kFrame);
            events.ActionKey(true);
            events.ActionKey(false);
        }
        world.Step(kFrame);
    }
    void StartHurried() {
        StartDuel();
        // Pips to spare: every drink here is water, but no level ends on a stray poison.
        level->_PlayerBloodCtrl->SetBlood(6, false);
        level->_EnemyBloodCtrl->SetBlood(6, false);
        if (GetParam().hurry == Hurry::Hold) engine::EventSystem::Current().ActionKey(true);
    }
    // A play cup standing off its slot: lifted or carried by a hand.
    bool CupInHand() const {
        for (const auto& [slot, cup] : rack->boomDic)
            if (!BoomsCtrl::IsUsed(cup) && cup->gameObject().activeInHierarchy() &&
                glm::length(cup->transform().localPosition()) > 0.01f)
                return true;
        return false;
    }
    bool RivalTurnUp() {
        HudBanner& b = *moments()._TurnBanner;
        return b.showing() && b._Title->text() == "Rival's turn";
    }
    int sinceTap_ = 0;
};

using RivalOpensOverlap = PacedOverlap;

// A rack the rival opens: the table has stopped before his hand moves, and "Rival's turn"
// has been up a moment by then (a frame, when the player skips the wait); he never reaches
// over a turning table or ahead of his banner.
TEST_P(RivalOpensOverlap, TheRivalsHandWaitsForTheTableAndForHisTurnsBanner) {
    StartHurried();
    ASSERT_FALSE(level->isPlayerRound) << "the fair duel's first rack opens with the rival";
    engine::Transform& table = rack->_Turntable->transform();
    float lastTurn = table.localEulerAngles().y;
    bool moved = false;
    int turningFrames = 0;
    for (double t = 0; t < 20.0 && level->_UnlessBoom == 0; t += kFrame) {
        Step();
        const float turn = table.localEulerAngles().y;
        const bool turning = std::abs(turn - lastTurn) > 1e-3f;
        lastTurn = turn;
        if (turning) ++turningFrames;
        if (!CupInHand()) continue;
        EXPECT_FALSE(turning) << "a cup in his hand while the table turns, at " << t;
        if (!moved) {
            moved = true;
            ASSERT_TRUE(RivalTurnUp()) << "his hand moves before his turn is announced";
            if (GetParam().hurry != Hurry::Tap) {
                EXPECT_GE(moments()._TurnBanner->elapsedSeconds(), 0.2f * DuelPace::Factor())
                    << "the banner came up with his hand";
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_TRUE(moved) << "he took a cup";
    EXPECT_GT(turningFrames, 10) << "the table turned";
    EXPECT_EQ(level->_UnlessBoom, 1) << "his drink was judged";
}

// A turn is announced over a table standing still, and nobody's cup reaches a mouth under
// its banner: it has faded out before the rival's cup is at his lips and before the
// player's is at the eye.
TEST_P(PacedOverlap, NoTurnBannerIsUpOverATurningTableOrACupAtADrinkersLips) {
    StartHurried();
    engine::Animator* rival = level->_NPCCtrl->ani.Get();
    ASSERT_NE(rival, nullptr);
    engine::Transform& table = rack->_Turntable->transform();
    float lastTurn = table.localEulerAngles().y;
    TimedLog log;
    int atLips = 0, announced = 0, turning = 0;
    bool bannerWasUp = false;
    for (double t = 0; t < 240.0 && log.Count("=====电脑回合=====") < 4; t += kFrame) {
        if (level->PlayerMayChoose() && AnyCupButton()) {
            MakeEveryCup(W::water);
            DrinkFirstCup();
        }
        Step();
        if (RivalTurnUp()) ++announced;
        // The frame the table comes to rest may be the banner's first; no later one.
        const float turn = table.localEulerAngles().y;
        const bool bannerUp = moments()._TurnBanner->showing();
        if (std::abs(turn - lastTurn) > 1e-3f) {
            ++turning;
            EXPECT_FALSE(bannerUp && bannerWasUp)
                << "\"" << moments()._TurnBanner->_Title->text() << "\" over the turning table, at " << t;
        }
        lastTurn = turn;
        bannerWasUp = bannerUp;
        bool lips = rival->GetBool("IsDrink");
        if (const int slot = level->DrinkingSlot(); slot >= 0 && level->isPlayerRound) {
            const CupCtrl* cup = rack->boomDic[slot].Get();
            lips = cup && glm::distance(cup->transform().position(), glm::vec3(0.f, 0.2f, -9.f)) < 0.05f;
        }
        if (!lips) continue;
        ++atLips;
        EXPECT_FALSE(moments()._TurnBanner->showing())
            << "\"" << moments()._TurnBanner->_Title->text() << "\" over a cup at the lips, at " << t;
        if (HasFailure()) return;
    }
    EXPECT_EQ(log.Count("=====电脑回合====="), 4);
    EXPECT_GT(atLips, 20) << "frames with a cup at a drinker's lips";
    EXPECT_GT(turning, 20) << "frames of the table turning";
    EXPECT_GT(announced, 0) << "his turns were announced";
}

INSTANTIATE_TEST_SUITE_P(Paces, PacedOverlap,
                         ::testing::Values(PaceCase{"ClassicUnhurried", "classic", Hurry::None, false},
                                           PaceCase{"ClassicHeld", "classic", Hurry::Hold, false},
                                           PaceCase{"ClassicTapped", "classic", Hurry::Tap, false},
                                           PaceCase{"FairUnhurried", "fair", Hurry::None, false},
                                           PaceCase{"FairHeld", "fair", Hurry::Hold, false},
                                           PaceCase{"FairTapped", "fair", Hurry::Tap, false},
                                           PaceCase{"FairHeldQuickTurns", "fair", Hurry::Hold, true}),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Paces, RivalOpensOverlap,
                         ::testing::Values(PaceCase{"FairUnhurried", "fair", Hurry::None, false},
                                           PaceCase{"FairHeld", "fair", Hurry::Hold, false},
                                           PaceCase{"FairTapped", "fair", Hurry::Tap, false},
                                           PaceCase{"FairHeldQuickTurns", "fair", Hurry::Hold, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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
