/*
 * Plays a duel up to the player's choice, looks at one cup through the magnifier and checks which
 * tags and button marks show afterwards. The three tests follow that look to the drinking of the
 * same cup, to the drinking of another cup, and to a fresh rack. Each runs for poison and for
 * water, in English and in Chinese. The racks are filled by hand before the look, so the expected
 * tag is known whichever slot gets picked.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "DuelFixture.h"
#include "engine/ui/Text.h"
#include "game/duel/SeenCupTags.h"

using engine::GameObject;

namespace {

// One run's input and expectation. `look` is the name of a child object, the same in both
// languages, while `word` is the text on screen and changes with `english`.
struct TagCase {
    const char* name;
    W content;
    bool english;
    const char* look;
    const char* word;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TagCase.
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because DuelTest already brings the test base
// class; TestWithParam would bring in a second one.
class SeenTags : public DuelTest, public ::testing::WithParamInterface<TagCase> {
protected:
    void BeforeBegin() override { prefs.SetInt("Language", GetParam().english ? 1 : 0); }

    SeenCupTags& tags() { return *hud->gameObject().GetComponent<SeenCupTags>(); }
    GameObject& TagOf(int slot) { return *tags()._Tags[static_cast<size_t>(slot)]; }
    // Goes by activeInHierarchy, so a tag under a hidden parent counts as not shown. Slots come
    // out in ascending order, and comparing with a one-element list also proves that no other tag
    // is up.
    std::vector<int> ShownTags() {
        std::vector<int> out;
        for (size_t i = 0; i < tags()._Tags.size(); ++i)
            if (tags()._Tags[i]->activeInHierarchy()) out.push_back(static_cast<int>(i));
        return out;
    }
    // Chooses `slot` and looks at it through the magnifier, then waits out the reveal.
    void LookAt(int slot) {
        // A failed ASSERT here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
        ASSERT_TRUE(Tap(PanelControl("UseLoupe")));
        Run(2.1);
    }
    // The player's cup, its look and its word, for the case's content.
    void ExpectTagged(int slot) {
        const TagCase& c = GetParam();
        EXPECT_EQ(ShownTags(), std::vector<int>{slot}) << "the looked-at cup only";
        engine::Transform* look = TagOf(slot).transform().Find(c.look);
        ASSERT_NE(look, nullptr);
        EXPECT_TRUE(look->gameObject().activeSelf());
        // Exactly one look may be on: in a "Poison" case the "Water" child must be off, and the
        // other way round.
        const std::string other = std::string(c.look) == "Poison" ? "Water" : "Poison";
        EXPECT_FALSE(TagOf(slot).transform().Find(other)->gameObject().activeSelf());
        engine::Transform* word = look->Find("Word");
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->gameObject().GetComponent<engine::Text>()->text(), c.word);
        EXPECT_EQ(MarkedButtons(c.look), std::vector<int>{slot}) << "its own button says it too";
        EXPECT_TRUE(MarkedButtons(other.c_str()).empty());
    }
    // The cup buttons that show `look` over their own plate.
    std::vector<int> MarkedButtons(const char* look) {
        std::vector<int> out;
        for (size_t i = 0; i < hud->_BoomBtnList.size(); ++i) {
            engine::Transform* child = hud->_BoomBtnList[i]->transform().Find(look);
            // A button may have no such child. activeSelf also catches a mark left on a button
            // that is itself hidden at the moment.
            if (child && child->gameObject().activeSelf()) out.push_back(static_cast<int>(i));
        }
        return out;
    }
};

}  // namespace

TEST_P(SeenTags, TheLookedAtCupKeepsItsTagUntilItIsJudged) {
    StartDuel();
    // In the poison cases the cup drunk below is poison, so the player gets pips to spare.
    level->_PlayerBloodCtrl->SetBlood(6, false);
    ASSERT_TRUE(RunUntilPlayerChooses());
    EXPECT_TRUE(ShownTags().empty()) << "nothing seen yet";
    MakeEveryCup(GetParam().content);
    const int slot = FirstShownSlot();
    LookAt(slot);
    ExpectTagged(slot);
    EXPECT_TRUE(tags().Tagged(slot));
    EXPECT_EQ(tags().TaggedPoison(slot), GetParam().content == W::posion);

    // Still there while the player thinks it over and backs out of the panel.
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Back")));
    world.Step(kFrame);
    ExpectTagged(slot);

    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(slot)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Drink")));
    world.Step(kFrame);
    EXPECT_TRUE(ShownTags().empty()) << "the cup on its way to the mouth carries no tag";
    ASSERT_TRUE(RunUntilJudged());
    world.Step(kFrame);
    // Asks for the remembered tag, not just the visible one, which was already gone during the
    // drink.
    EXPECT_FALSE(tags().Tagged(slot)) << "it left with its cup";
    EXPECT_TRUE(ShownTags().empty());
    EXPECT_TRUE(MarkedButtons("Poison").empty() && MarkedButtons("Water").empty()) << "the buttons are plain again";
}

TEST_P(SeenTags, TheTagsGiveWayToThePlayersOwnDrinkAtTheLips) {
    StartDuel();
    level->_PlayerBloodCtrl->SetBlood(6, false);
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(GetParam().content);
    const int seen = FirstShownSlot();
    LookAt(seen);
    int other = -1;
    for (const auto& [slot, cup] : rack->boomDic)
        if (slot != seen) other = slot;
    // With no second cup `other` stays -1, which the cast below would turn into a huge index.
    ASSERT_GE(other, 0);
    // Refilled after the look, so this drink is water in the poison cases too.
    MakeEveryCup(W::water);
    ASSERT_TRUE(Tap(hud->_BoomBtnList[static_cast<size_t>(other)].Get()));
    ASSERT_TRUE(Tap(PanelControl("Drink")));
    world.Step(kFrame);
    EXPECT_TRUE(ShownTags().empty()) << "nothing drawn over the glass at the player's lips";
    ASSERT_TRUE(RunUntilJudged());
    world.Step(kFrame);
    EXPECT_EQ(ShownTags(), std::vector<int>{seen}) << "back once the drink is judged";
}

TEST_P(SeenTags, ANewRackStartsWithoutTags) {
    StartDuel();
    ASSERT_TRUE(RunUntilPlayerChooses());
    MakeEveryCup(GetParam().content);
    const int slot = FirstShownSlot();
    LookAt(slot);
    ExpectTagged(slot);

    std::vector<engine::Ref<GameObject>> shown;
    for (int i = 0; i < 5; ++i) shown.emplace_back(&GameObject::Create("Shown" + std::to_string(i)));
    rack->ShowBoom(shown);
    Run(6.1);
    // Without a cup in the same slot, a missing tag would prove nothing about the new rack.
    ASSERT_TRUE(rack->boomDic.count(slot)) << "the slot holds a new cup";
    EXPECT_FALSE(tags().Tagged(slot));
    EXPECT_TRUE(ShownTags().empty());
}

INSTANTIATE_TEST_SUITE_P(Looks, SeenTags,
                         ::testing::Values(TagCase{"PoisonInEnglish", W::posion, true, "Poison", "Poison"},
                                           TagCase{"WaterInEnglish", W::water, true, "Water", "Water"},
                                           TagCase{"PoisonInChinese", W::posion, false, "Poison", "有毒"},
                                           TagCase{"WaterInChinese", W::water, false, "Water", "是水"}),
                         [](const auto& info) { return std::string(info.param.name); });
