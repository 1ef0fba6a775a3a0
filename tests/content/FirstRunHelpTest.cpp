/*
 * Plays the start of a duel and checks the help cards laid over it: Next leads through the hints
 * to a last card that picks the mode, Skip or a stored seen mark ends them, and each hint's text
 * fits its box. The tests enter through StartDuel and look cards up by object name. What a run
 * leaves behind is read from Prefs, under kSeenKey and "LastSip.Rules", so a test that needs other
 * preferences writes them before StartDuel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "content/FirstRunHelp.h"
#include "engine/assets/Prefs.h"
#include "engine/render/FontFace.h"
#include "engine/render/TextCache.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/duel/GameUI.h"
#include "game/duel/LevelMgr.h"
#include "game/modes/PlayOptions.h"
#include "support/GameFixture.h"

namespace {

class FirstRunHelpTest : public GameFixture {
protected:
    // Steps up to 600 frames of 1/60 s, ten simulated seconds, and stops as soon as the player may
    // choose; one more frame follows before the cards are looked for. Running out of time is not
    // reported here, and a null comes back when no active "FirstRunHelp" is found, so callers
    // assert on the result.
    content::FirstRunHelp* StartDuel() {
        Begin("Game");
        EXPECT_TRUE(Tap("StartBtn"));
        for (int i = 0; i < 60 * 10 && !LevelMgr::instance()->PlayerMayChoose(); ++i) world.Step(1.0 / 60);
        world.Step(1.0 / 60);
        GameObject* holder = Active("FirstRunHelp");
        return holder ? holder->GetComponent<content::FirstRunHelp>() : nullptr;
    }
    // A misspelt name would read as hidden, so the EXPECT_FALSE checks lean on the first test,
    // which sees each of these names shown.
    static bool Shown(const char* card) { return Active(card) != nullptr; }
    using GameObject = engine::GameObject;
};

}  // namespace

TEST_F(FirstRunHelpTest, HintsAtTheFirstTurnEndOnTheModesThenNeverAgain) {
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(Shown("HelpChooseCup"));
    // The hints leave the cup buttons free.
    GameUI* hud = LevelMgr::instance()->_GameUI.Get();
    // Inactive entries are passed over and one active cup is enough.
    for (auto& b : hud->_BoomBtnList)
        if (b->activeInHierarchy()) {
            EXPECT_TRUE(Tap(b.Get())) << b->name() << " is covered";
            break;
        }
    // The order matters: each pass needs the Next of the pass before to have brought up its card.
    const char* hints[] = {"HelpChooseCup", "HelpMagnifier", "HelpBandage", "HelpChange", "HelpHurry"};
    for (const char* hint : hints) {
        SCOPED_TRACE(hint);
        ASSERT_TRUE(Shown(hint));
        // Read before each tap, the fifth included, so reaching the modes card is not yet enough
        // to count as seen.
        EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 0) << "not seen until the last one";
        ASSERT_TRUE(Tap(&Active(hint)->transform().Find("Next")->gameObject()));
        EXPECT_FALSE(Shown(hint));
    }
    // The last: both modes side by side, each with its odds from the model, the one in play marked.
    ASSERT_TRUE(Shown("HelpModes"));
    // Builds the path from the mode's name: odds("fair") reads the text at "Pickfair/Odds" under
    // the modes card.
    auto odds = [](const char* mode) {
        return Active("HelpModes")
            ->transform()
            .Find(std::string("Pick") + mode + "/Odds")
            ->gameObject()
            .GetComponent<engine::Text>()
            ->text();
    };
    // The text words a chance as one win in about so many games: 1 / 0.11 is 9.1, shown as 9, and
    // 1 / 0.51 is 1.96, shown as 2.
    EXPECT_EQ(odds("classic"), "约每 9 局赢 1 局") << "PerfectWithoutAds: 11 %";
    EXPECT_EQ(odds("fair"), "约每 2 局赢 1 局") << "Perfect with the mode's items: 51 %";
    EXPECT_NE(Active("HelpModes")->transform().Find("Pickclassic/Playing"), nullptr);
    // Both picks carry a Playing object, so its own active flag, not its presence, tells which
    // mode is marked.
    EXPECT_TRUE(Active("HelpModes")->transform().Find("Pickclassic/Playing")->gameObject().activeSelf());
    EXPECT_FALSE(Active("HelpModes")->transform().Find("Pickfair/Playing")->gameObject().activeSelf());
    // Keeping the mode in play goes on with this game.
    LevelMgr* level = LevelMgr::instance();
    ASSERT_TRUE(Tap(&Active("HelpModes")->transform().Find("Pickclassic")->gameObject()));
    EXPECT_FALSE(Shown("HelpModes"));
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 1);
    // The frame gives a restart the chance to happen before the LevelMgr pointers are compared.
    world.Step(1.0 / 60);
    EXPECT_EQ(LevelMgr::instance(), level) << "the same game goes on";
    EXPECT_EQ(engine::Prefs::GetString("LastSip.Rules"), "classic");
}

// The suggested mode, chosen on the last card, is stored as the menu stores it and a
// new game starts in it.
TEST_F(FirstRunHelpTest, ChoosingTheOtherModeStoresItAndStartsANewGameInIt) {
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Tap(&Active("HelpChooseCup")->transform().Find("Next")->gameObject()));
    // Starts at 1 because the tap above was the first advance: with the five hints listed in the
    // first test, one tap and four direct calls reach the modes card.
    for (int i = 1; i < content::FirstRunHelp::kHints; ++i) help->Next();
    world.Step(1.0 / 60);
    ASSERT_TRUE(Shown("HelpModes"));
    ASSERT_TRUE(Tap(&Active("HelpModes")->transform().Find("Pickfair")->gameObject()));
    // The pick replaces the duel, so LevelMgr::instance() is asked afresh below and no earlier
    // pointer is used except for constants of its class.
    world.Step(1.0 / 60);
    world.Step(1.0 / 60);
    EXPECT_EQ(engine::Prefs::GetString("LastSip.Rules"), "fair");
    ASSERT_NE(LevelMgr::instance(), nullptr);
    EXPECT_EQ(LevelMgr::instance()->Rules().Name(), "fair") << "the new game plays the chosen mode";
    EXPECT_TRUE(Active("StartBtn")) << "a new game, waiting for its start";
    EXPECT_FALSE(Shown("HelpModes"));
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 1) << "and the hints do not come back";
    // Back to classic, the mode the first test finds in play.
    PlayOptions::SetRules("classic");
}

TEST_F(FirstRunHelpTest, SkipEndsThem) {
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(Tap(&Active("HelpChooseCup")->transform().Find("Skip")->gameObject()));
    // Looks for all six cards, since a Skip that merely moved on to the next hint would also hide
    // the first.
    for (const char* card : {"HelpChooseCup", "HelpMagnifier", "HelpBandage", "HelpChange", "HelpHurry", "HelpModes"})
        EXPECT_FALSE(Shown(card)) << card;
    EXPECT_EQ(engine::Prefs::GetInt(content::FirstRunHelp::kSeenKey), 1);
}

TEST_F(FirstRunHelpTest, SeenOnceTheyStayAway) {
    prefs.SetInt(content::FirstRunHelp::kSeenKey, 1);
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    // The help object is still there and active; a step equal to kSteps is how it tells that it
    // has finished.
    EXPECT_EQ(help->step(), content::FirstRunHelp::kSteps);
    EXPECT_FALSE(Shown("HelpChooseCup"));
}

namespace {

// The name also becomes the test's suffix, so it must be unique and made of letters and digits.
struct HelpLook {
    const char* name;
    bool english;
    bool largeText;
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of HelpLook.
void PrintTo(const HelpLook& c, std::ostream* os) { *os << c.name; }

// Each hint as the shipped font lays it out: its text within its own rectangle, and that
// rectangle clear of the card's Skip and Next, in both languages and with large text.
class HelpCardFit : public FirstRunHelpTest, public ::testing::WithParamInterface<HelpLook> {};

}  // namespace

TEST_P(HelpCardFit, EveryHintsTextStaysAboveItsButtons) {
    // Both settings go in before StartDuel, so the cards are built under them; Language 1 is
    // English.
    prefs.SetInt("Language", GetParam().english ? 1 : 0);
    prefs.SetInt(PlayOptions::kLargeTextKey, GetParam().largeText ? 1 : 0);
    content::FirstRunHelp* help = StartDuel();
    ASSERT_NE(help, nullptr);
    engine::TextCache layout(nullptr,
                             engine::FontFace{std::string(LASTSIP_ASSETS_DIR) + "/" + engine::FontFace::kShippedFile});
    ASSERT_TRUE(layout.hasFont());
    for (int i = 0; i < content::FirstRunHelp::kHints; ++i) {
        GameObject* card = help->steps[i].Get();
        ASSERT_NE(card, nullptr);
        SCOPED_TRACE(card->name());
        const bool wasActive = card->activeSelf();
        // A card not on screen is switched on while it is measured, then put back as it was so
        // that the cards do not pile up.
        card->SetActive(true);
        auto& text = *card->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
        const engine::Rect box = engine::RectTransformOf(text.transform())->WorldRect();
        // Asks for the layout with the text's own settings: the font size is multiplied by the
        // current scale, and lines wrap at the box's width. A narrow box therefore shows up as
        // more lines, which is why only the height is compared.
        engine::TextCache::Key key;
        key.text = text.text();
        key.pixelSize = static_cast<int>(std::lround(text.fontSize * engine::Text::SizeScale()));
        key.wrapWidth = static_cast<int>(std::lround(box.width));
        key.lineSpacing = text.lineSpacing;
        const SDL_Point size = layout.Measure(key, {engine::TextCache::Run{text.text()}});
        EXPECT_LE(size.y, box.height + 0.5f) << "\"" << text.text() << "\" runs out of its box";
        for (const char* button : {"Next", "Skip"}) {
            const engine::Rect b = engine::RectTransformOf(*card->transform().Find(button))->WorldRect();
            // With y growing upward, box.y is the text's lower edge and yMax the button's upper
            // one. Half a unit of overlap is allowed: a box from 100 passes over a button ending
            // at 100.4 and fails at 100.6.
            EXPECT_GE(box.y, b.yMax() - 0.5f) << "the text's box reaches down over " << button;
        }
        card->SetActive(wasActive);
    }
}

// Both languages, each at both text sizes.
INSTANTIATE_TEST_SUITE_P(Looks, HelpCardFit,
                         ::testing::Values(HelpLook{"English", true, false}, HelpLook{"Chinese", false, false},
                                           HelpLook{"EnglishLargeText", true, true},
                                           HelpLook{"ChineseLargeText", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });
