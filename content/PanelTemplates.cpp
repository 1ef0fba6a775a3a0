#include "content/PanelTemplates.h"

#include <string>

#include "content/InfoPage.h"
#include "content/LoadingBar.h"
#include "content/MainMenuHost.h"
#include "content/RevealLook.h"
#include "content/UiFactory.h"
#include "engine/assets/ResourceStore.h"
#include "engine/ui/Slider.h"
#include "game/duel/AddChangeUI.h"
#include "game/duel/ShowWaterUI.h"
#include "game/modes/EndSummary.h"
#include "game/modes/LanguageMarks.h"
#include "game/modes/ModeMenu.h"
#include "game/modes/OptionsPanel.h"
#include "game/screens/AdStandIn.h"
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

// A labelled volume slider from 0 to 1: track, fill and handle.
engine::Slider& VolumeSlider(Transform& p, const std::string& name, float y, const std::string& zh,
                             const std::string& en) {
    UI::Label(p, name + "Caption", {0.5f, 1.f}, {-290.f, y}, {220, 80}, zh, en, 38, UI::kCream);
    engine::Image& track = UI::Block(p, name, {0.5f, 1.f}, {110.f, y}, {520, 36}, UI::kGrey);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    engine::Image& fill = UI::Block(track.transform(), "Fill", {0.f, 0.5f}, {0, 0}, {0, 0}, UI::kGold);
    fill.raycastTarget = false;
    // The handle slides in an area inset by half its width, so it stays on the track.
    GameObject& area = UI::Fill(track.transform(), "HandleArea");
    auto* areaRect = engine::RectTransformOf(area.transform());
    areaRect->SetOffsetMin({22.f, 0.f});
    areaRect->SetOffsetMax({-22.f, 0.f});
    engine::Image& handle = UI::Block(area.transform(), "Handle", {0.f, 0.5f}, {0, 0}, {44, 84}, UI::kCream);
    handle.raycastTarget = false;
    slider.fillRect = engine::RectTransformOf(fill.transform());
    slider.handleRect = engine::RectTransformOf(handle.transform());
    slider.targetGraphic = &track;
    slider.SetValueWithoutNotify(1.f);
    return slider;
}

// The two language buttons; the one that is on stays lit.
void LanguageButtons(Transform& t, engine::Behaviour& screen, glm::vec2 anchor, float y, glm::vec2 size = {300, 100}) {
    const float dx = size.x / 2 + 20.f;
    engine::Button& zh = UI::TextButton(t, "Chinese", anchor, {-dx, y}, size, "中文", "中文", LanguageMarks::kOff, 40);
    zh.AddCall(&screen, "Chinese");
    engine::Button& en =
        UI::TextButton(t, "English", anchor, {dx, y}, size, "English", "English", LanguageMarks::kOff, 40);
    en.AddCall(&screen, "English");
    auto& marks = screen.gameObject().AddComponent<LanguageMarks>();
    marks.chinese = zh.gameObject().GetComponent<engine::Image>();
    marks.english = en.gameObject().GetComponent<engine::Image>();
}

void Loading(GameObject& root) {
    Transform& t = Backdrop(root, {0.06f, 0.05f, 0.06f, 1.f});
    root.AddComponent<LoadingUI>();
    UI::Picture(t, "Cup", {0.5f, 0.5f}, {0.f, 260.f}, {260, 260}, "Icon/Drop");
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 20.f}, {1000, 160}, "最后一口", "Last Sip", 120, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 0.5f}, {0.f, -110.f}, {1000, 90}, "一杯清水，一杯毒药，你敢喝哪杯？",
              "Water or poison. Which cup will you drink?", 44, UI::kCream);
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

// A yes/no question over the menu; yes calls `method` on `target`.
void Confirm(Transform& menu, const std::string& name, const std::string& zh, const std::string& en,
             engine::Behaviour& target, const char* method, engine::Button& opener) {
    GameObject& holder = UI::Node(menu, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& info = holder.AddComponent<InfoPage>();
    engine::Image& shade = UI::Block(menu, name + "Panel", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, UI::kDim);
    engine::Image& box = UI::Block(shade.transform(), "Box", {0.5f, 0.5f}, {0, 0}, {860, 520}, UI::kPage);
    UI::Label(box.transform(), "Text", {0.5f, 0.5f}, {0.f, 80.f}, {780, 220}, zh, en, 44, UI::kCream);
    engine::Button& yes =
        UI::TextButton(box.transform(), "Yes", {0.5f, 0.f}, {-190.f, 70.f}, {340, 120}, "确定", "Yes", UI::kRed, 44);
    yes.AddCall(&target, method);
    yes.AddCall(&info, "Close");
    UI::TextButton(box.transform(), "No", {0.5f, 0.f}, {190.f, 70.f}, {340, 120}, "取消", "Cancel", UI::kGrey, 44)
        .AddCall(&info, "Close");
    shade.gameObject().SetActive(false);
    info.page = &shade.gameObject();
    opener.AddCall(&info, "Open");
}

void Main(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.45f});
    auto& menu = root.AddComponent<MainUI>();
    auto& modes = root.AddComponent<ModeMenu>();
    // Title and tagline above the rival's hat.
    UI::Label(t, "Title", {0.5f, 1.f}, {0.f, -40.f}, {1000, 150}, "最后一口", "Last Sip", 120, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 1.f}, {0.f, -190.f}, {1000, 60}, "三关对决，喝到最后的人才算赢",
              "Three rounds. The last one standing wins.", 36, UI::kCream);

    // Rule mode, chosen before the start.
    engine::Image& card = UI::Block(t, "ModeCard", {0.5f, 0.5f}, {0.f, 260.f}, {1000, 380}, UI::kPanel);
    Transform& c = card.transform();
    engine::Button& classic = UI::TextButton(c, "ClassicBtn", {0.5f, 1.f}, {-235.f, -80.f}, {440, 110}, "经典",
                                             "Classic", ModeMenu::kOff, 44);
    classic.AddCall(&modes, "ChooseClassic");
    engine::Button& fair = UI::TextButton(c, "FairBtn", {0.5f, 1.f}, {235.f, -80.f}, {440, 110}, "公平对决",
                                          "Fair duel", ModeMenu::kOff, 44);
    fair.AddCall(&modes, "ChooseFair");
    modes.classicBtn = classic.gameObject().GetComponent<engine::Image>();
    modes.fairBtn = fair.gameObject().GetComponent<engine::Image>();
    modes.modeInfo = &UI::PlainLabel(c, "ModeInfo", {0.5f, 1.f}, {0.f, -175.f}, {960, 60}, "", 28, UI::kCream);
    modes.results = &UI::PlainLabel(c, "Results", {0.5f, 1.f}, {0.f, -250.f}, {960, 60}, "", 32, UI::kGold);
    modes.lastGame = &UI::PlainLabel(c, "LastGame", {0.5f, 1.f}, {0.f, -320.f}, {960, 60}, "", 26, UI::kCream);

    engine::Button& start = UI::TextButton(t, "StartBtn", {0.5f, 0.5f}, {0.f, -20.f}, {640, 170}, "开始游戏", "Play",
                                           glm::vec4(0.80f, 0.55f, 0.12f, 1.f), 70);
    start.AddCall(&modes, "BeforeStart");
    start.AddCall(&menu, "GameStart");
    engine::Image& daily = UI::Block(t, "DailyBtn", {0.5f, 0.5f}, {0.f, -180.f}, {760, 100}, UI::kGreen);
    daily.gameObject().AddComponent<engine::Button>().AddCall(&modes, "Daily");
    modes.dailyBtn = &daily.gameObject();
    modes.dailyLabel = &UI::PlainLabel(daily.transform(), "Label", {0.5f, 0.5f}, {0, 0}, {740, 100}, "", 34);
    LanguageButtons(t, menu, {0.5f, 0.5f}, -310.f, {300, 90});

    // The host's controls, a quieter group below.
    UI::Block(t, "Divider", {0.5f, 0.5f}, {0.f, -395.f}, {900, 3}, glm::vec4(0.6f, 0.55f, 0.45f, 0.5f));
    const glm::vec2 small{310, 84};
    engine::Button& more =
        UI::TextButton(t, "MoreBtn", {0.5f, 0.5f}, {-330.f, -460.f}, small, "更多精彩", "More fun", UI::kGrey, 30);
    more.AddCall(&menu, "More");
    engine::Button& privacy =
        UI::TextButton(t, "PrivacyBtn", {0.5f, 0.5f}, {0.f, -460.f}, small, "隐私政策", "Privacy", UI::kGrey, 30);
    privacy.AddCall(&menu, "Privcay");
    engine::Button& logout = UI::TextButton(t, "LogoutBtn", {0.5f, 0.5f}, {-330.f, -560.f}, small, "注销账号",
                                            "Delete account", UI::kGrey, 28);
    engine::Button& quit =
        UI::TextButton(t, "QuitBtn", {0.5f, 0.5f}, {330.f, -560.f}, small, "退出游戏", "Quit", UI::kGrey, 30);
    quit.AddCall(&menu, "QuitGame");
    MainMenuHost::Build(t, {&privacy.gameObject(), &logout.gameObject(), &quit.gameObject()});
    Confirm(t, "LogoutConfirm", "注销账号后，存档和记录都会删除，无法恢复。确定注销吗？",
            "Delete your account? Your saves and results go with it, for good.", menu, "LogOut", logout);
    MainMenuHost::BringPagesToFront(t);
    if (Transform* confirm = t.Find("LogoutConfirmPanel")) confirm->SetAsLastSibling();
}

void Setting(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<SettingUI>();
    auto& options = root.AddComponent<OptionsPanel>();
    engine::Image& panel = UI::Block(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 1400}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -70.f}, {800, 110}, "暂停", "Paused", 80, UI::kGold);
    UI::TextButton(p, "Continue", {0.5f, 1.f}, {0.f, -220.f}, {560, 140}, "继续游戏", "Resume", UI::kGreen)
        .AddCall(&screen, "ContinueBtn");
    options.music = &VolumeSlider(p, "Music", -390.f, "音乐", "Music");
    options.sound = &VolumeSlider(p, "Sound", -520.f, "音效", "Sound");
    engine::Button& safe =
        UI::TextButton(p, "ColourSafe", {0.5f, 1.f}, {0.f, -660.f}, {700, 100}, "", "", UI::kGrey, 38);
    safe.AddCall(&options, "ToggleColourSafe");
    options.colourSafeLabel = safe.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    engine::Button& quick =
        UI::TextButton(p, "QuickTurns", {0.5f, 1.f}, {0.f, -780.f}, {700, 100}, "", "", UI::kGrey, 38);
    quick.AddCall(&options, "ToggleQuickTurns");
    options.quickTurnsLabel = quick.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    UI::TextButton(p, "Menu", {0.5f, 0.f}, {0.f, 260.f}, {560, 130}, "返回主菜单", "Back to menu", UI::kGrey)
        .AddCall(&screen, "ReturnToMain");
    LanguageButtons(p, screen, {0.5f, 0.f}, 100.f);
}

void LevelUp(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<LevelUpUI>();
    engine::Image& panel = UI::Block(t, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 700}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Star", {0.5f, 1.f}, {0.f, -110.f}, {150, 150}, "Icon/Star");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 60.f}, {800, 120}, "本关胜利！", "Level won!", 84, UI::kGold);
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -50.f}, {780, 90}, "对手倒下了，但下一关更难。",
              "Your rival is down. The next level is harder.", 40, UI::kCream);
    UI::TextButton(p, "Continue", {0.5f, 0.f}, {0.f, 70.f}, {520, 150}, "下一关", "Next level", UI::kGreen)
        .AddCall(&screen, "ContinueBtn");
}

// The last game's summary, the mode's results and the daily share line, from `y` down.
void EndLines(GameObject& root, Transform& t, float y) {
    auto& lines = root.AddComponent<EndSummary>();
    lines.summary = &UI::PlainLabel(t, "Summary", {0.5f, 0.5f}, {0.f, y}, {1040, 60}, "", 32, UI::kCream);
    lines.results = &UI::PlainLabel(t, "Results", {0.5f, 0.5f}, {0.f, y - 60.f}, {1040, 60}, "", 30, UI::kGold);
    lines.share = &UI::PlainLabel(t, "Share", {0.5f, 0.5f}, {0.f, y - 120.f}, {1040, 60}, "", 30, UI::kCream);
}

void GameOver(GameObject& root) {
    Transform& t = Backdrop(root, {0.15f, 0.f, 0.f, 0.7f});
    root.AddComponent<GameOverUI>();
    UI::Picture(t, "Skull", {0.5f, 0.5f}, {0.f, 200.f}, {260, 260}, "Icon/Skull");
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, -20.f}, {1000, 150}, "你中毒了", "You were poisoned", 96, UI::kRed);
    UI::Label(t, "Body", {0.5f, 0.5f}, {0.f, -140.f}, {1000, 90}, "游戏结束，即将返回主菜单……",
              "Game over. Back to the menu...", 44, UI::kCream);
    EndLines(root, t, -250.f);
}

void GameWin(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.75f});
    auto& screen = root.AddComponent<GameWinUI>();
    UI::Picture(t, "Star", {0.5f, 0.5f}, {0.f, 330.f}, {260, 260}, "Icon/Star");
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 100.f}, {1000, 160}, "你赢了！", "You won!", 120, UI::kGold);
    UI::Label(t, "Body", {0.5f, 0.5f}, {0.f, -40.f}, {1000, 120}, "三关全胜，最后一口属于你。",
              "Three levels, three rivals down. The last sip is yours.", 44, UI::kCream);
    UI::TextButton(t, "Menu", {0.5f, 0.5f}, {0.f, -420.f}, {560, 160}, "返回主菜单", "Back to menu", UI::kGreen)
        .AddCall(&screen, "ToMain");
    EndLines(root, t, -150.f);
}

void AddChange(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& popup = root.AddComponent<AddChangeUI>();
    engine::Image& panel = UI::Block(t, "Panel", {0.5f, 0.5f}, {0, 0}, {860, 620}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Icon", {0.5f, 1.f}, {0.f, -100.f}, {130, 130}, "Icon/Swap");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 40.f}, {800, 110}, "换杯次数用完了", "Out of swaps", 64, UI::kGold);
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -50.f}, {780, 80}, "再领 5 次？", "Take 5 more?", 44, UI::kCream);
    UI::TextButton(p, "Confirm", {0.5f, 0.f}, {-170.f, 60.f}, {300, 130}, "领取", "Take them", UI::kGreen, 44)
        .AddCall(&popup, "AddChange");
    UI::TextButton(p, "Close", {0.5f, 0.f}, {170.f, 60.f}, {300, 130}, "关闭", "Close", UI::kGrey, 44)
        .AddCall(&popup, "CloseUi");
}

// What the desktop shows where a phone would play an advertisement.
void AdStandInScreen(GameObject& root) {
    Transform& t = Backdrop(root, {0.02f, 0.02f, 0.03f, 0.96f});
    auto& screen = root.AddComponent<AdStandInUI>();
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 220.f}, {1000, 120}, "广告时间", "Advertisement", 80, UI::kGold);
    UI::Label(t, "Body", {0.5f, 0.5f}, {0.f, 90.f}, {980, 120}, "手机上这里会播放一段广告。",
              "On a phone an advertisement would play here.", 40, UI::kCream);
    screen.countdown = &UI::PlainLabel(t, "Countdown", {0.5f, 0.5f}, {0.f, -60.f}, {300, 160}, "3", 120, UI::kCream);
    engine::Button& skip =
        UI::TextButton(t, "Skip", {0.5f, 0.5f}, {0.f, -260.f}, {400, 130}, "跳过", "Skip", UI::kGrey, 48);
    skip.AddCall(&screen, "Skip");
    skip.gameObject().SetActive(false);
    screen.skip = &skip.gameObject();
}

void ShowWater(GameObject& root) {
    // The reveal sits over the table and lets clicks through to the HUD.
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.StretchToParent();
    auto& popup = root.AddComponent<ShowWaterUI>();
    Transform& t = root.transform();
    engine::Image& poison =
        UI::Block(t, "Poison", {0.5f, 0.5f}, {0.f, 420.f}, {760, 300}, {0.12f, 0.25f, 0.08f, 0.92f});
    poison.raycastTarget = false;
    UI::Picture(poison.transform(), "Icon", {0.f, 0.5f}, {130.f, 0.f}, {180, 180}, "Icon/Skull");
    UI::Label(poison.transform(), "Text", {0.5f, 0.5f}, {90.f, 0.f}, {480, 200}, "有毒！别喝！", "Poison! Don't drink!",
              58, glm::vec4(0.75f, 1.f, 0.55f, 1.f));
    GameObject& stripes = UI::Node(poison.transform(), "Stripes", {0.5f, 0.5f}, {0, 0}, {760, 300});
    for (int i = 0; i < 5; ++i)
        UI::Block(stripes.transform(), "Stripe" + std::to_string(i), {0.5f, 0.f}, {0.f, 18.f + 62.f * i}, {760, 16},
                  glm::vec4(0.55f, 0.55f, 0.55f, 0.45f))
            .raycastTarget = false;
    stripes.transform().SetAsFirstSibling();
    stripes.SetActive(false);
    poison.gameObject().SetActive(false);
    engine::Image& water = UI::Block(t, "Water", {0.5f, 0.5f}, {0.f, 420.f}, {760, 300}, {0.06f, 0.2f, 0.32f, 0.92f});
    water.raycastTarget = false;
    UI::Picture(water.transform(), "Icon", {0.f, 0.5f}, {130.f, 0.f}, {180, 180}, "Icon/Drop");
    engine::Text& waterText = UI::Label(water.transform(), "Text", {0.5f, 0.5f}, {90.f, 0.f}, {480, 200}, "是清水",
                                        "It's water", 58, glm::vec4(0.75f, 0.92f, 1.f, 1.f));
    water.gameObject().SetActive(false);
    auto& look = root.AddComponent<RevealLook>();
    look.poisonPlate = &poison;
    look.waterPlate = &water;
    look.waterText = &waterText;
    look.stripes = &stripes;
    popup._Position = &poison.gameObject();
    popup._Water = &water.gameObject();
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
    ResourceStore::RegisterTemplate("Prefab/UI/AdStandInUI", AdStandInScreen);
    ResourceStore::RegisterTemplate("Prefab/UI/ShowWaterUI", ShowWater);
}

}  // namespace content
