/*
 * Tests how the UI manager opens, closes, finds and orders panels, and where it puts tips. CreatUi
 * copies a template from Prefab/UI/, parents the copy to the manager and appends it to UiObj, the
 * list of open panels that the other calls search or shorten. The fixture registers small
 * templates in place of real panels, so the tests can compare that list and the sibling order
 * directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/ResourceStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/frame/UiManager.h"

using engine::GameObject;

namespace {

// Empty panels registered under the names the tests open.
void RegisterPanels(const std::vector<std::string>& names) {
    for (const auto& n : names) engine::ResourceStore::RegisterTemplate("Prefab/UI/" + n, [](GameObject&) {});
}

// Gives the open panels in list order. A reference whose object is gone is reported as <gone> and
// not dereferenced, so a stale entry shows up as a readable mismatch.
std::vector<std::string> OpenNames(const UiManager& ui) {
    std::vector<std::string> names;
    for (const auto& r : ui.UiObj) names.push_back(r ? r->name() : "<gone>");
    return names;
}

class UiManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game manager opens the loading panel when it starts: an empty one here, so the
        // tests see the same panels whatever templates earlier tests left registered.
        RegisterPanels({"A", "B", "TestMenu", "TestSetting", "Panel_hall_ui", "LoadingUI"});
        // The tips panel with its list, and a tip item.
        engine::ResourceStore::RegisterTemplate("Prefab/UI/Panel_Tips", [](GameObject& root) {
            // The three nested names must spell the path Scroll View/Viewport/Content, under which
            // tips are added.
            GameObject& scroll = GameObject::Create("Scroll View", &root.transform());
            GameObject& viewport = GameObject::Create("Viewport", &scroll.transform());
            GameObject::Create("Content", &viewport.transform());
        });
        engine::ResourceStore::RegisterTemplate("Prefab/UI/Tips", [](GameObject&) {});
        engine::Log::SetStderr(false);
    }
    void TearDown() override { engine::Log::SetStderr(true); }
    engine::World world;
};

}  // namespace

TEST_F(UiManagerTest, ReopeningAPanelReplacesTheOpenCopy) {
    UiManager* ui = UiManager::instance();
    GameObject* first = ui->CreatUi("TestSetting");
    GameObject* menu = ui->CreatUi("TestMenu");
    // The list was [TestSetting, TestMenu]. The old copy is taken out and the new one appended,
    // which gives [TestMenu, TestSetting].
    GameObject* second = ui->CreatUi("TestSetting");
    EXPECT_NE(first, second);
    EXPECT_EQ(OpenNames(*ui), (std::vector<std::string>{"TestMenu(Clone)", "TestSetting(Clone)"}));
    // The step lets any pending destruction finish before sibling positions are compared.
    world.Step(1.0 / 60);
    EXPECT_EQ(second->transform().parent(), &ui->transform()) << "panels live under the UI manager";
    EXPECT_GT(second->transform().GetSiblingIndex(), menu->transform().GetSiblingIndex())
        << "the newest panel is drawn in front";
}

TEST_F(UiManagerTest, CloseUiUpClosesInReverseOrderThenLogs) {
    engine::LogCapture log;
    UiManager* ui = UiManager::instance();
    ui->CreatUi("A");
    ui->CreatUi("B");
    // Closes the last entry, so [A, B] becomes [A]. The second call empties the list, and the
    // third finds nothing to close and logs instead.
    ui->CloseUiUp();
    EXPECT_EQ(OpenNames(*ui), (std::vector<std::string>{"A(Clone)"}));
    ui->CloseUiUp();
    EXPECT_TRUE(ui->UiObj.empty());
    ui->CloseUiUp();
    EXPECT_EQ(log.Count("没有UI了"), 1);
}

TEST_F(UiManagerTest, CloseAllSparesTheHallAndTipsPanelsInOrder) {
    UiManager* ui = UiManager::instance();
    // The panels to close stand at positions 2 and 4, between and after the spared ones, so the
    // walk must neither skip an entry nor reorder the rest while removing.
    for (const char* n : {"Panel_hall_ui", "TestMenu", "Panel_Tips", "TestSetting"}) ui->CreatUi(n);
    ui->CloseAllUi();
    EXPECT_EQ(OpenNames(*ui), (std::vector<std::string>{"Panel_hall_ui(Clone)", "Panel_Tips(Clone)"}));
}

TEST_F(UiManagerTest, PanelsAreFoundOnlyByTheirLiveName) {
    UiManager* ui = UiManager::instance();
    // A lookup across the whole world would find this object; the manager has to search its own
    // list of open panels.
    GameObject::Create("TestMenu");
    EXPECT_EQ(ui->GetUiByName("TestMenu"), nullptr) << "a plain object with the panel's name is not a panel";
    GameObject* panel = ui->CreatUi("TestMenu");
    EXPECT_EQ(ui->GetUiByName("TestMenu"), panel);
    ui->ShowRulersUi("TestMenu", false);
    EXPECT_FALSE(panel->activeSelf());
    // Hiding only switches the object off. It keeps its place in the list, so code that asks
    // whether a panel is open gets yes for a hidden one.
    EXPECT_EQ(ui->GetUiByName("TestMenu"), panel) << "a hidden panel stays open";
}

TEST_F(UiManagerTest, TipsPanelStaysInFrontOfNewPanels) {
    UiManager* ui = UiManager::instance();
    GameObject* tips = ui->CreatUi("Panel_Tips");
    ui->CreatUi("A");
    ui->CreatUi("B");
    // New panels are normally placed last, so the tips panel has to be moved behind them each time
    // to hold the index childCount - 1.
    EXPECT_EQ(tips->transform().GetSiblingIndex(), static_cast<int>(ui->transform().childCount()) - 1);
}

TEST_F(UiManagerTest, MissingTemplateOpensNothingAndSaysWhy) {
    engine::LogCapture log;
    UiManager* ui = UiManager::instance();
    // A failed open must return null and add no list entry, since later calls walk the list.
    EXPECT_EQ(ui->CreatUi("NoSuchPanel"), nullptr);
    EXPECT_TRUE(ui->UiObj.empty());
    EXPECT_TRUE(log.Contains("你想实例化到对象为空。 请检查路径！Prefab/UI/NoSuchPanel"));
}

TEST_F(UiManagerTest, ATipGoesIntoTheOpenTipsPanelAndNowhereElse) {
    UiManager* ui = UiManager::instance();
    engine::LogCapture log;
    // Taken after the manager exists, so creating it does not count. Comparing the number of live
    // objects catches a stray tip wherever it might have been put.
    const size_t objectsBefore = engine::ObjectDB::LiveCount();
    ui->CreatTipsUi("hello", 1.f);
    ui->CreatTipsAwardUi(1, 2, 1.f);
    EXPECT_EQ(engine::ObjectDB::LiveCount(), objectsBefore) << "no tips panel open: no tip is made anywhere";
    EXPECT_TRUE(log.lines().empty());

    GameObject* tips = ui->CreatUi("Panel_Tips");
    ASSERT_NE(tips, nullptr);
    engine::Transform* content = tips->transform().Find("Scroll View/Viewport/Content");
    ASSERT_NE(content, nullptr);
    ui->CreatTipsUi("hello", 1.f);
    ui->CreatTipsUi("again", 1.f);
    ASSERT_EQ(content->childCount(), 2u) << "each tip is added to the panel's list, last";
    EXPECT_EQ(content->GetChild(1).gameObject().name(), "Tips(Clone)");
    // Tips are children of the panel's content and never enter UiObj, so closing the top panel
    // cannot pick a tip.
    EXPECT_EQ(ui->UiObj.size(), 1u) << "a tip is not an open panel";
}

TEST_F(UiManagerTest, ClosingAPanelThatIsNotOpenLeavesTheOthers) {
    UiManager* ui = UiManager::instance();
    GameObject* a = ui->CreatUi("A");
    ui->CloseUiByName("NotOpen");
    // B has a registered template but was not opened, so this differs from the unknown name above;
    // neither call may touch A.
    ui->CloseUiByName("B");
    EXPECT_EQ(OpenNames(*ui), std::vector<std::string>{"A(Clone)"});
    world.Step(1.0 / 60);
    // No frame ran before this step. The first one starts the game manager, which opens its
    // loading panel, so the list grows by that entry.
    EXPECT_EQ(OpenNames(*ui), (std::vector<std::string>{"A(Clone)", "LoadingUI(Clone)"}))
        << "only the game manager's own loading panel came since";
    EXPECT_EQ(ui->GetUiByName("A"), a);
}
