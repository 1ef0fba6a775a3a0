/*
 * Boots the game to its menu, takes the more-games controller from under the MainUI panel and
 * feeds it host messages of the form show/company/channel. An accepted message picks a list by
 * company and channel, and the list fills the entries from index 0 on. A tap or a direct
 * ADMoreGame call then sends an entry's id back to the recording host. The controller keeps its
 * state from one message to the next, so the order of the SetCompany calls within a test matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frame/UiManager.h"
#include "game/host/MoreGameCtrl.h"
#include "game/host/MoreItem.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The real menu's more-games panel, reached from the menu the way the host reaches it.
class MoreGamesTest : public GameFixture {
protected:
    // The menu opens about 2 seconds after Boot starts, so 2.2 seconds are enough. A failed ASSERT
    // here makes the framework skip the test body, which would otherwise use a null pointer.
    void SetUp() override {
        Begin("Boot");
        Run(2.2);
        GameObject* menu = UiManager::instance()->GetUiByName("MainUI");
        ASSERT_NE(menu, nullptr);
        more = menu->transform().Find("MoreGameCtrl")->gameObject().GetComponent<MoreGameCtrl>();
        ASSERT_NE(more, nullptr);
    }
    std::string NameOn(size_t entry) const { return more->ItemList[entry]->itemName->text(); }
    bool Shown(size_t entry) const { return more->ItemList[entry]->gameObject().activeSelf(); }

    MoreGameCtrl* more = nullptr;
};

}  // namespace

TEST_F(MoreGamesTest, AsksTheHostWhenCreatedAndReadsTheNamedList) {
    EXPECT_EQ(host.Count("ADGetCompany"), 1);
    engine::LogCapture log;
    // Field by field: 1 shows the panel, 4 is KO and 2 is HuaWei, and the last two together form
    // the list's path.
    more->SetCompany("1/4/2");
    EXPECT_EQ(more->_company, MoreGameCtrl::Company::KO);
    EXPECT_EQ(more->_channel, MoreGameCtrl::Channel::HuaWei);
    EXPECT_TRUE(log.Contains("Json/HuaWei/MoreInfoKO"));
    EXPECT_EQ(more->num, 4);
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Shown(i));
    EXPECT_EQ(NameOn(0), "灯笼街 Lantern Row");
    EXPECT_NE(more->ItemList[2]->itemIamge->sprite, nullptr) << "the entry's icon loads";
}

TEST_F(MoreGamesTest, ItemsAreFoundByTheirIndexAndEachEntrySendsItsKindOfId) {
    more->SetCompany("1/KA/Vivo");  // the list names index 2 before index 1
    EXPECT_EQ(more->num, 2);
    EXPECT_EQ(NameOn(0), "月饼铺 Moon Bakery");
    EXPECT_EQ(NameOn(1), "竹林迷踪 Bamboo Maze");
    EXPECT_FALSE(Shown(2));
    more->SetCompany("1/4/2");
    host.calls.clear();
    // ADMoreGame counts entries from 1 while ItemList counts from 0, so entry 2 and ItemList[1]
    // both send 1042201. This list has four entries, so entry 5 sends an empty id.
    for (int entry : {1, 2, 3, 4, 5}) more->ADMoreGame(entry);
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"ADMoreGame(com.lastsip.lanternrow)", "ADMoreGame(1042201)",
                                        "ADMoreGame(1042202)", "ADMoreGame(com.lastsip.tidemarks)", "ADMoreGame()"}));
    // A tap on an entry goes the same way.
    host.calls.clear();
    more->ShowMoreGame();
    ASSERT_TRUE(Tap(&more->ItemList[1]->gameObject()));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ADMoreGame(1042201)"}));
}

TEST_F(MoreGamesTest, AHiddenShowFieldHidesThePanelAndReadsNothing) {
    more->SetCompany("1/4/2");
    // The 0 in front settles the outcome: the company 1 behind it is not taken over, and KO from
    // the message before remains.
    more->SetCompany("0/1/1");
    EXPECT_FALSE(more->gameObject().activeSelf());
    EXPECT_EQ(more->_company, MoreGameCtrl::Company::KO) << "company and channel stay";
}

TEST_F(MoreGamesTest, MalformedMessagesAreRejectedWithoutReachingAPath) {
    more->SetCompany("1/4/2");
    struct Case {
        const char* message;
        MoreGameCtrl::Company company;
    } cases[] = {
        {"1/4", MoreGameCtrl::Company::KO},                  // too few fields
        {"1/../../etc/2", MoreGameCtrl::Company::KO},        // not a company
        {"1/KA/..%2F", MoreGameCtrl::Company::KA},           // a bad channel keeps the new company
        {"1/3/2", MoreGameCtrl::Company::KI},                // no list for KI: entries kept
        {"1/99/2", static_cast<MoreGameCtrl::Company>(99)},  // a number that names no value: digits only
    };
    // The cases share one controller and run in order, so an expected company may come from an
    // earlier row. The first two rows keep KO from the opening message, and the third moves on to
    // KA although its channel fails.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        engine::LogCapture log;
        more->SetCompany(c.message);
        EXPECT_EQ(more->_company, c.company);
        EXPECT_EQ(NameOn(0), "灯笼街 Lantern Row") << "the entries keep their state";
        EXPECT_TRUE(log.ContainsSubstring("SetCompany:")) << "one clear line says why";
        for (const auto& line : log.lines()) {
            if (line.rfind("Json/", 0) == 0) {
                EXPECT_EQ(line.find(".."), std::string::npos) << "a path: " << line;
            }
        }
    }
    EXPECT_EQ(MoreGameCtrl::Name(static_cast<MoreGameCtrl::Company>(99)), "99");
}

TEST_F(MoreGamesTest, BlanksAndLineBreaksAroundTheFieldsAreTrimmedAway) {
    for (const char* message : {"1/4/2\n", " 1 / KO /HuaWei\r\n", "\t1/ 4\n/2 "}) {
        SCOPED_TRACE(message);
        // Going back to KA and Vivo first means that KO and HuaWei below must come from this
        // message and not from the previous round.
        more->SetCompany("1/KA/Vivo");
        engine::LogCapture log;
        more->SetCompany(message);
        EXPECT_EQ(more->_company, MoreGameCtrl::Company::KO);
        EXPECT_EQ(more->_channel, MoreGameCtrl::Channel::HuaWei);
        EXPECT_EQ(NameOn(0), "灯笼街 Lantern Row");
        EXPECT_FALSE(log.ContainsSubstring("rejected"));
    }
    // A lone 0 is enough to hide the panel, although "1/4" is refused for having too few fields.
    more->SetCompany(" 0 \n");
    EXPECT_FALSE(more->gameObject().activeSelf()) << "a blank around the show field hides too";
}
