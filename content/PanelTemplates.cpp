#include "content/PanelTemplates.h"

#include <string>

#include "content/LoadingBar.h"
#include "content/MainMenuHost.h"
#include "content/UiFactory.h"
#include "engine/assets/ResourceStore.h"
#include "game/duel/AddChangeUI.h"
#include "game/duel/ShowWaterUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/GameWinUI.h"
#include "game/screens/LevelUpUI.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/SettingUI.h"

using engine::GameObject;
using engine::Transform;
using UI = content::UiFactory;

namespace content {
namespace {

// Every panel covers the screen; a dimmed or solid backdrop takes the clicks behind it.
Transform& Backdrop(GameObject& root, glm::vec4 color) {
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.StretchToParent();
    root.AddComponent<engine::Image>().color = color;
    return root.transform();
}

void LanguageButtons(Transform& t, engine::Behaviour& screen, float y) {
    UI::TextButton(t, "Chinese", {0.5f, 0.f}, {-170.f, y}, {300, 110}, "中文", "中文", UI::kGrey, UI::kBody)
        .AddCall(&screen, "Chinese");
    UI::TextButton(t, "English", {0.5f, 0.f}, {170.f, y}, {300, 110}, "English", "English", UI::kGrey, UI::kBody)
        .AddCall(&screen, "English");
}

void Loading(GameObject& root) {
    Transform& t = Backdrop(root, {0.06f, 0.05f, 0.06f, 1.f});
    root.AddComponent<LoadingUI>();
    UI::Picture(t, "Cup", {0.5f, 0.5f}, {0.f, 260.f}, {260, 260}, "Icon/Drop");
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 20.f}, {1000, 160}, "最后一口", "Last Sip", UI::kDisplay, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 0.5f}, {0.f, -110.f}, {1000, 90}, "一杯清水，一杯毒药，你敢喝哪杯？",
              "Water or poison. Which cup will you drink?", UI::kBody, UI::kCream);
    engine::Image& track = UI::Block(t, "Track", {0.5f, 0.f}, {0.f, 360.f}, {760, 34}, UI::kGrey);
    engine::Image& fill = UI::Block(track.transform(), "Fill", {0.f, 0.5f}, {0.f, 0.f}, {760, 34}, UI::kGold);
    fill.type = engine::Image::Type::Filled;
    fill.fillAmount = 0.f;
    auto& bar = root.AddComponent<LoadingBar>();
    bar.fill = &fill;
    bar.seconds = 2.f;
    UI::Label(t, "Hint", {0.5f, 0.f}, {0.f, 280.f}, {900, 70}, "正在摆上杯子……", "Setting out the cups...", 38,
              UI::kCream);
}

void Main(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.35f});
    auto& menu = root.AddComponent<MainUI>();
    UI::Label(t, "Title", {0.5f, 1.f}, {0.f, -260.f}, {1000, 180}, "最后一口", "Last Sip", 140, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 1.f}, {0.f, -400.f}, {1000, 90}, "三关对决，喝到最后的人才算赢",
              "Three rounds. The last one standing wins.", 42, UI::kCream);
    UI::Keys(UI::TextButton(t, "StartBtn", {0.5f, 0.5f}, {0.f, 80.f}, {640, 190}, "开始游戏", "Play",
                            glm::vec4(0.80f, 0.55f, 0.12f, 1.f), 70),
             true, false)
        .AddCall(&menu, "GameStart");
    UI::TextButton(t, "MoreBtn", {0.5f, 0.5f}, {-170.f, -130.f}, {300, 110}, "更多精彩", "More fun", UI::kBlue, 40)
        .AddCall(&menu, "More");
    engine::Button& privacy = UI::TextButton(t, "PrivacyBtn", {0.5f, 0.5f}, {170.f, -130.f}, {300, 110}, "隐私政策",
                                             "Privacy", UI::kGrey, 40);
    privacy.AddCall(&menu, "Privcay");
    engine::Button& logout = UI::TextButton(t, "LogoutBtn", {0.5f, 0.5f}, {-170.f, -260.f}, {300, 110}, "注销账号",
                                            "Delete account", UI::kGrey, 36);
    logout.AddCall(&menu, "LogOut");
    engine::Button& quit =
        UI::TextButton(t, "QuitBtn", {0.5f, 0.5f}, {170.f, -260.f}, {300, 110}, "退出游戏", "Quit", UI::kRed, 40);
    quit.AddCall(&menu, "QuitGame");
    MainMenuHost::Build(t, {&privacy.gameObject(), &logout.gameObject(), &quit.gameObject()});
    LanguageButtons(t, menu, 200.f);
    MainMenuHost::BringPagesToFront(t);
}

void Setting(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<SettingUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 940}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -60.f}, {800, 110}, "暂停", "Paused", UI::kTitle, UI::kGold);
    UI::Keys(UI::TextButton(p, "Continue", {0.5f, 0.5f}, {0.f, 120.f}, {560, 150}, "继续游戏", "Resume", UI::kGreen),
             true, true)
        .AddCall(&screen, "ContinueBtn");
    UI::TextButton(p, "Menu", {0.5f, 0.5f}, {0.f, -70.f}, {560, 150}, "返回主菜单", "Back to menu", UI::kGrey)
        .AddCall(&screen, "ReturnToMain");
    LanguageButtons(p, screen, 90.f);
}

void LevelUp(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<LevelUpUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 740}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Star", {0.5f, 1.f}, {0.f, -110.f}, {150, 150}, "Icon/Star");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 60.f}, {800, 120}, "本关胜利！", "Level won!", UI::kTitle, UI::kGold);
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -50.f}, {780, 90}, "对手倒下了，但下一关更难。",
              "Your rival is down. The next level is harder.", UI::kBody, UI::kCream);
    UI::Keys(UI::TextButton(p, "Continue", {0.5f, 0.f}, {0.f, 70.f}, {520, 150}, "下一关", "Next level", UI::kGreen),
             true, true)
        .AddCall(&screen, "ContinueBtn");
}

// The end screens sit low on a panel, so the rival (down, or standing over you) stays in
// view above them.
void GameOver(GameObject& root) {
    Transform& t = Backdrop(root, {0.15f, 0.f, 0.f, 0.6f});
    root.AddComponent<GameOverUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0.f, -120.f}, {920, 620}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Skull", {0.5f, 1.f}, {0.f, -60.f}, {190, 190}, "Icon/Skull");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, -20.f}, {860, 130}, "你中毒了", "You were poisoned", UI::kTitle,
              UI::kRed);
    UI::Label(p, "Body", {0.5f, 0.f}, {0.f, 90.f}, {840, 110}, "游戏结束，即将返回主菜单……",
              "Game over. Back to the menu...", UI::kBody, UI::kCream);
}

void GameWin(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.6f});
    auto& screen = root.AddComponent<GameWinUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0.f, -120.f}, {920, 820}, UI::kPanel);
    Transform& p = panel.transform();
    // The star crowns the panel, below the rival's face.
    UI::Picture(p, "Star", {0.5f, 1.f}, {0.f, 70.f}, {200, 200}, "Icon/Star");
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -150.f}, {860, 150}, "你赢了！", "You won!", UI::kDisplay, UI::kGold);
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -10.f}, {800, 150}, "三关全胜，最后一口属于你。",
              "Three levels, three rivals down. The last sip is yours.", UI::kBody, UI::kCream);
    UI::Keys(UI::TextButton(p, "Menu", {0.5f, 0.f}, {0.f, 70.f}, {560, 160}, "返回主菜单", "Back to menu", UI::kGreen),
             true, true)
        .AddCall(&screen, "ToMain");
}

void AddChange(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& popup = root.AddComponent<AddChangeUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 660}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Icon", {0.5f, 1.f}, {0.f, -100.f}, {130, 130}, "Icon/Swap");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 40.f}, {800, 110}, "换杯次数用完了", "Out of swaps", UI::kHeading,
              UI::kGold);
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -50.f}, {780, 80}, "再领 5 次？", "Take 5 more?", UI::kBody, UI::kCream);
    UI::Keys(UI::TextButton(p, "Confirm", {0.5f, 0.f}, {-170.f, 60.f}, {300, 130}, "领取", "Take them", UI::kGreen,
                            UI::kBody),
             true, false)
        .AddCall(&popup, "AddChange");
    UI::Keys(UI::TextButton(p, "Close", {0.5f, 0.f}, {170.f, 60.f}, {300, 130}, "关闭", "Close", UI::kGrey, UI::kBody),
             false, true)
        .AddCall(&popup, "CloseUi");
}

// One of the reveal's two plates: an icon and what the cup holds.
GameObject& RevealPlate(Transform& t, const std::string& name, glm::vec4 color, const std::string& icon,
                        const std::string& zh, const std::string& en, glm::vec4 textColor) {
    engine::Image& plate = UI::Panel(t, name, {0.5f, 0.f}, {0.f, 750.f}, {900, 180}, color);
    plate.raycastTarget = false;
    UI::Picture(plate.transform(), "Icon", {0.f, 0.5f}, {60.f, 0.f}, {116, 116}, "Icon/" + icon);
    UI::Label(plate.transform(), "Text", {0.f, 0.5f}, {200.f, 0.f}, {640, 130}, zh, en, UI::kHeading, textColor,
              engine::TextAnchor::MiddleLeft);
    plate.gameObject().SetActive(false);
    return plate.gameObject();
}

void ShowWater(GameObject& root) {
    // The reveal sits between the cups and the action panel (which may open again while
    // it shows), clear of the rival, and lets clicks through to the HUD.
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.StretchToParent();
    auto& popup = root.AddComponent<ShowWaterUI>();
    Transform& t = root.transform();
    popup._Position = &RevealPlate(t, "Poison", {0.12f, 0.25f, 0.08f, 0.95f}, "Skull", "有毒！别喝！",
                                   "Poison! Don't drink!", glm::vec4(0.75f, 1.f, 0.55f, 1.f));
    popup._Water = &RevealPlate(t, "Water", {0.06f, 0.2f, 0.32f, 0.95f}, "Drop", "是清水", "It's water",
                                glm::vec4(0.75f, 0.92f, 1.f, 1.f));
}

}  // namespace

void PanelTemplates::Register() {
    using engine::ResourceStore;
    ResourceStore::RegisterTemplate("Prefab/UI/LoadingUI", Loading);
    ResourceStore::RegisterTemplate("Prefab/UI/MainUI", Main);
    ResourceStore::RegisterTemplate("Prefab/UI/SettingUI", Setting);
    ResourceStore::RegisterTemplate("Prefab/UI/LevelUpUI", LevelUp);
    ResourceStore::RegisterTemplate("Prefab/UI/GameOverUI", GameOver);
    ResourceStore::RegisterTemplate("Prefab/UI/GameWinUI", GameWin);
    ResourceStore::RegisterTemplate("Prefab/UI/AddChangeUI", AddChange);
    ResourceStore::RegisterTemplate("Prefab/UI/ShowWaterUI", ShowWater);
}

}  // namespace content
