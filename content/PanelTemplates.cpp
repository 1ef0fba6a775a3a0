/*
 * Builds the game's UI panels in code and registers their builders under the paths they are loaded
 * by. A builder receives an empty root object, gives it a full-screen rect and the behaviour that
 * runs the screen, then hangs labels, pictures and buttons under it. Control flows back through
 * AddCall, which ties a button to a method by its name, and data flows out through the behaviour's
 * fields, which are pointed at the widgets to be rewritten later. Child names matter too, since
 * some widgets are found again by name after they are made. Siblings made later draw over earlier
 * ones, so the order of building is also the order of layers.
 */
#include "content/PanelTemplates.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "content/InfoPage.h"
#include "content/LoadingBar.h"
#include "content/MainMenuHost.h"
#include "content/RevealLook.h"
#include "content/UiFactory.h"
#include "engine/assets/ResourceStore.h"
#include "engine/ui/Slider.h"
#include "game/duel/AddChangeUI.h"
#include "game/duel/RulesTable.h"
#include "game/duel/ShowWaterUI.h"
#include "game/modes/EndSummary.h"
#include "game/modes/LanguageMarks.h"
#include "game/modes/ModeMenu.h"
#include "game/modes/OptionsPanel.h"
#include "game/modes/ResultCard.h"
#include "game/record/RecordsPanel.h"
#include "game/review/ReviewLink.h"
#include "game/review/ReviewPanel.h"
#include "game/screens/AdStandIn.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/GameWinUI.h"
#include "game/screens/LevelUpUI.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/SettingUI.h"
#include "game/seats/HandOffUI.h"
#include "game/seats/SeatEndScreen.h"
#include "game/widgets/Announcement.h"

using engine::GameObject;
using engine::Transform;
using UI = content::UiFactory;

namespace content {
namespace {

// Every panel covers the screen; a dimmed or solid backdrop takes the clicks behind it.
Transform& Backdrop(GameObject& root, glm::vec4 color) {
    // The rect is added before the image and stretched at once, so the root already spans its
    // parent when children are anchored to it. Builders keep the returned transform as the parent
    // for their widgets.
    auto& rt = root.AddComponent<engine::RectTransform>();
    rt.StretchToParent();
    // It is this image that catches the clicks. ShowWater sets up its rect by hand and adds no
    // image, because clicks have to pass through that one.
    root.AddComponent<engine::Image>().color = color;
    return root.transform();
}

// A labelled volume slider from 0 to 1: track, fill and handle.
engine::Slider& VolumeSlider(Transform& p, const std::string& name, float y, const std::string& zh,
                             const std::string& en) {
    // Caption and track share one y to form a row. The caption spans -400 to -180 and the track
    // -150 to 370, which leaves 30 units between them; a longer caption has to fit in its 220.
    UI::Label(p, name + "Caption", {0.5f, 1.f}, {-290.f, y}, {220, 80}, zh, en, UI::kSmall, UI::kCream);
    engine::Image& track = UI::Block(p, name, {0.5f, 1.f}, {110.f, y}, {520, 36}, UI::kGrey);
    auto& slider = track.gameObject().AddComponent<engine::Slider>();
    // Made with no size of its own, because the slider is handed this rect below as its fillRect
    // and drives how far it reaches.
    engine::Image& fill = UI::Block(track.transform(), "Fill", {0.f, 0.5f}, {0, 0}, {0, 0}, UI::kGold);
    // Fill and handle both let the pointer through, so a press anywhere on the row lands on the
    // track, which carries the slider and is its target graphic.
    fill.raycastTarget = false;
    // The handle slides in an area inset by half its width, so it stays on the track.
    GameObject& area = UI::Fill(track.transform(), "HandleArea");
    auto* areaRect = engine::RectTransformOf(area.transform());
    // Half of the 44-wide handle on each side: of the 520-wide track 476 remain, so the handle's
    // centre runs from 22 to 498 and its edges stop at the track's ends. Change these two offsets
    // together with the handle's width.
    areaRect->SetOffsetMin({22.f, 0.f});
    areaRect->SetOffsetMax({-22.f, 0.f});
    engine::Image& handle = UI::Block(area.transform(), "Handle", {0.f, 0.5f}, {0, 0}, {44, 84}, UI::kCream);
    handle.raycastTarget = false;
    slider.fillRect = engine::RectTransformOf(fill.transform());
    slider.handleRect = engine::RectTransformOf(handle.transform());
    slider.targetGraphic = &track;
    // Starts full without reporting a change, as the player has not moved anything yet. The rects
    // are assigned first so that they are in place when the value is set.
    slider.SetValueWithoutNotify(1.f);
    return slider;
}

// Screen readers hear these labels whenever `obj` shows.
void Announce(GameObject& obj, std::initializer_list<engine::Text*> labels) {
    // The component keeps pointers to the labels, in the order given, so callers pass the title
    // before the body. The labels sit under the same object and go away with it.
    auto& a = obj.AddComponent<Announcement>();
    for (engine::Text* l : labels) a.labels.emplace_back(l);
}

// The two language buttons; the one that is on stays lit.

void LanguageButtons(Transform& t, engine::Behaviour& screen, glm::vec2 anchor, float y, glm::vec2 size = {300, 100},
                     float x = 0.f) {
    // Half a button plus 20 puts a gap of 40 between the two, centred on x. On the main menu, with
    // a width of 230 and x at -250, dx is 135 and the centres fall at -385 and -115.
    const float dx = size.x / 2 + 20.f;
    // The caption is the same in both languages, so a player who cannot read the current one still
    // finds his own.
    engine::Button& zh =
        UI::TextButton(t, "Chinese", anchor, {x - dx, y}, size, "中文", "中文", LanguageMarks::kOff, UI::kBody);
    // The screen is passed as a plain Behaviour and reached by name only, so any screen given here
    // has to answer to both "Chinese" and "English".
    zh.AddCall(&screen, "Chinese");
    engine::Button& en =
        UI::TextButton(t, "English", anchor, {x + dx, y}, size, "English", "English", LanguageMarks::kOff, UI::kBody);
    en.AddCall(&screen, "English");
    // The marks live on the screen's object and hold both button images, because lighting one
    // means dimming the other. Both buttons are built in the off colour, so neither looks chosen
    // until LanguageMarks colours them.
    auto& marks = screen.gameObject().AddComponent<LanguageMarks>();
    marks.chinese = zh.gameObject().GetComponent<engine::Image>();
    marks.english = en.gameObject().GetComponent<engine::Image>();
}

// The first screen: an opaque backdrop with the title and a progress bar. LoadingUI needs nothing
// wired here; the bar is run by LoadingBar, which is given the fill image and its duration.
void Loading(GameObject& root) {
    Transform& t = Backdrop(root, {0.06f, 0.05f, 0.06f, 1.f});
    root.AddComponent<LoadingUI>();
    UI::Picture(t, "Cup", {0.5f, 0.5f}, {0.f, 260.f}, {260, 260}, "Icon/Drop");
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 20.f}, {1000, 160}, "最后一口", "Last Sip", UI::kDisplay, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 0.5f}, {0.f, -110.f}, {1000, 90}, "一杯清水，一杯毒药，你敢喝哪杯？",
              "Water or poison. Which cup will you drink?", UI::kBody, UI::kCream);
    engine::Image& track = UI::Block(t, "Track", {0.5f, 0.f}, {0.f, 360.f}, {760, 34}, UI::kGrey);
    engine::Image& fill = UI::Block(track.transform(), "Fill", {0.f, 0.5f}, {0.f, 0.f}, {760, 34}, UI::kGold);
    // A filled image shows a share of itself instead of being resized. That is why the fill is
    // built at the track's full 760 by 34 and then starts at a fillAmount of 0; half way it would
    // show 380 units.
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
    // The InfoPage sits on an empty sibling of the panel, not on the panel itself, so it stays
    // active while the page it opens and closes is switched off.
    GameObject& holder = UI::Node(menu, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& info = holder.AddComponent<InfoPage>();
    // The panel's object name is the given name with "Panel" added. Main finds it by that full
    // name to bring it to the front, so the two have to change together.
    engine::Image& shade = UI::Block(menu, name + "Panel", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, UI::kDim);
    engine::Image& box = UI::Block(shade.transform(), "Box", {0.5f, 0.5f}, {0, 0}, {860, 520}, UI::kPage);
    UI::Label(box.transform(), "Text", {0.5f, 0.5f}, {0.f, 80.f}, {780, 220}, zh, en, UI::kBody, UI::kCream);
    engine::Button& yes = UI::TextButton(box.transform(), "Yes", {0.5f, 0.f}, {-190.f, 70.f}, {340, 120}, "确定", "Yes",
                                         UI::kRed, UI::kBody);
    // The action is added before the closing call, while Cancel gets only the closing call, so
    // both answers leave the question but one of them alone reaches the target.
    yes.AddCall(&target, method);
    yes.AddCall(&info, "Close");
    UI::TextButton(box.transform(), "No", {0.5f, 0.f}, {190.f, 70.f}, {340, 120}, "取消", "Cancel", UI::kGrey,
                   UI::kBody)
        .AddCall(&info, "Close");
    // Switched off only after the whole box is built, which hides its children with it. The opener
    // is wired to show the question and not to act, so the target's method is reached through Yes.
    shade.gameObject().SetActive(false);
    info.page = &shade.gameObject();
    opener.AddCall(&info, "Open");
}

// After a lost game the menu opens on this card, in front of everything else.
void ResultCardOn(GameObject& root, Transform& t, MainUI& menu) {
    // The behaviour goes on the menu's root and the cover is a separate child, handed over at the
    // end as _Card, so hiding the card does not switch off the code that controls it.
    auto& card = root.AddComponent<ResultCard>();
    GameObject& cover = UI::Fill(t, "ResultCard");
    cover.AddComponent<engine::Image>().color = glm::vec4(0.f, 0.f, 0.f, 0.7f);
    engine::Image& panel = UI::Panel(cover.transform(), "Panel", {0.5f, 0.5f}, {0.f, 40.f}, {960, 980}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Skull", {0.5f, 1.f}, {0.f, -100.f}, {130, 130}, "Icon/Skull");
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -230.f}, {900, 120}, "游戏结束", "Game over", UI::kTitle, UI::kRed);
    // PlainLabel takes a single text where Label takes a Chinese and an English one. It is used
    // for lines written at run time, so these start empty and ResultCard fills them in.
    card._Reached = &UI::PlainLabel(p, "Reached", {0.5f, 1.f}, {0.f, -330.f}, {900, 70}, "", UI::kBody, UI::kGold);
    card._Cups = &UI::PlainLabel(p, "Cups", {0.5f, 1.f}, {0.f, -410.f}, {900, 60}, "", UI::kSmall, UI::kCream);
    card._Best = &UI::PlainLabel(p, "Best", {0.5f, 1.f}, {0.f, -480.f}, {900, 60}, "", UI::kSmall, UI::kCream);
    // The two flags of Keys choose which keyboard keys press the button. The first is Enter, given
    // to the main action; the second goes to buttons that close or leave. Two buttons that show
    // together should not share a flag.
    engine::Button& again = UI::Keys(
        UI::TextButton(p, "PlayAgain", {0.5f, 0.f}, {0.f, 200.f}, {700, 190}, "再来一局", "Play again", UI::kGreen, 70),
        true, false);
    // The card's own call comes first and the menu's GameStart second, so the card has dealt with
    // the choice before the game starts.
    again.AddCall(&card, "PlayAgain");
    again.AddCall(&menu, "GameStart");
    UI::Keys(
        UI::TextButton(p, "Close", {0.5f, 0.f}, {-220.f, 60.f}, {400, 100}, "主菜单", "Menu", UI::kGrey, UI::kCaption),
        false, true)
        .AddCall(&card, "Close");
    UI::TextButton(p, "Review", {0.5f, 0.f}, {220.f, 60.f}, {400, 100}, "复盘", "Review", UI::kBlue, UI::kCaption)
        .AddCall(&card, "Review");
    card._Card = &cover;
}

// Builds the main menu from back to front: title, mode card, start and daily buttons, foot row,
// then the sheet, the host's parts, the result card and the account question. MainUI handles
// starting, leaving and the language, while ModeMenu handles the choices and keeps the labels that
// describe them. The last lines change the sibling order, so anything added after them would cover
// the pages.
void Main(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.45f});
    auto& menu = root.AddComponent<MainUI>();
    auto& modes = root.AddComponent<ModeMenu>();
    // Title and tagline above the rival's hat.
    UI::Label(t, "Title", {0.5f, 1.f}, {0.f, -40.f}, {1000, 150}, "最后一口", "Last Sip", UI::kDisplay, UI::kGold);
    UI::Label(t, "Tagline", {0.5f, 1.f}, {0.f, -190.f}, {1000, 60}, "三关对决，喝到最后的人才算赢",
              "Three levels. The last one standing wins.", UI::kSmall, UI::kCream);

    // Rule mode and rival, chosen before the start; below his face, over his coat and the table.
    engine::Image& card = UI::Panel(t, "ModeCard", {0.5f, 0.5f}, {0.f, -70.f}, {1000, 590}, UI::kPanel);
    Transform& c = card.transform();
    // One button per mode of the rules table, side by side in a row ("ClassicBtn", ...).
    const auto& rows = RulesTable::Modes();
    // The count is a float so that the divisions below keep their fractions.
    const float count = static_cast<float>(rows.size());
    // The row shares 960 units less the gaps, with 440 as the widest button. Two modes would get
    // 465 each and are cut to 440; three get 300 each, which fills the row exactly.
    const float gap = 30.f, width = std::min(440.f, (960.f - gap * (count - 1)) / count);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Centres the row on the card: the offset counts from the middle index. With three buttons
        // of 300 and gaps of 30 the centres are -330, 0 and 330; with two of 440 they are -235 and
        // 235.
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (width + gap);
        engine::Button& button =
            UI::TextButton(c, ModeMenu::ButtonName(rows[i].rules.Name()), {0.5f, 1.f}, {x, -80.f}, {width, 110.f},
                           rows[i].zhName, rows[i].enName, ModeMenu::kOff, UI::kBody);
        // The rule's name travels as the argument of Choose and also goes into the button's object
        // name through ButtonName, so the name from the table is the key for both.
        button.AddCall(&modes, "Choose", rows[i].rules.Name());
        // Images are added in table order, so index i in modeBtns stays row i of
        // RulesTable::Modes().
        modes.modeBtns.emplace_back(button.gameObject().GetComponent<engine::Image>());
    }
    modes.modeInfo =
        &UI::PlainLabel(c, "ModeInfo", {0.5f, 1.f}, {0.f, -205.f}, {960, 70}, "", UI::kCaption, UI::kCream);
    // The Fair duel's rival, one tap to the next, with a careful and a random player's odds.
    engine::Button& rival =
        UI::TextButton(c, "RivalBtn", {0.5f, 1.f}, {-235.f, -285.f}, {440, 80}, "", "", ModeMenu::kOff, UI::kCaption);
    // The button's own caption is left empty and a "Name" label is laid over it, since the text
    // changes with the rival. The players button beside it is built the same way.
    rival.AddCall(&modes, "NextRival");
    modes.rivalBtn = &rival.gameObject();
    modes.rivalLabel =
        &UI::PlainLabel(rival.transform(), "Name", {0.5f, 0.5f}, {0, 0}, {420, 80}, "", UI::kCaption, UI::kCream);
    // Two people on this device, the second in the rival's seat.
    engine::Button& players =
        UI::TextButton(c, "PlayersBtn", {0.5f, 1.f}, {235.f, -285.f}, {440, 80}, "", "", ModeMenu::kOff, UI::kCaption);
    players.AddCall(&modes, "TogglePlayers");
    // Here ModeMenu gets the image, whose colour can show an on or off state, whereas for the
    // rival it gets the whole button object.
    modes.playersBtn = players.gameObject().GetComponent<engine::Image>();
    modes.playersLabel =
        &UI::PlainLabel(players.transform(), "Name", {0.5f, 0.5f}, {0, 0}, {420, 80}, "", UI::kCaption, UI::kCream);
    // Three lines at most (his line may wrap, then the odds), clear of the results below.
    modes.rivalInfo = &UI::PlainLabel(c, "RivalInfo", {0.5f, 1.f}, {0.f, -375.f}, {960, 100}, "", 26, UI::kCream);
    modes.results = &UI::PlainLabel(c, "Results", {0.5f, 1.f}, {0.f, -480.f}, {960, 50}, "", UI::kCaption, UI::kGold);
    modes.lastGame = &UI::PlainLabel(c, "LastGame", {0.5f, 1.f}, {0.f, -525.f}, {980, 50}, "", 26, UI::kCream);

    engine::Button& start = UI::Keys(UI::TextButton(t, "StartBtn", {0.5f, 0.5f}, {0.f, -460.f}, {640, 170}, "开始游戏",
                                                    "Play", glm::vec4(0.80f, 0.55f, 0.12f, 1.f), 70),
                                     true, false);
    // BeforeStart has to stay ahead of GameStart: the mode menu gets its turn with the chosen
    // rules before the menu starts the game.
    start.AddCall(&modes, "BeforeStart");
    start.AddCall(&menu, "GameStart");
    // Its caption is the day's state, written by the menu, so the button's own stays empty.
    engine::Button& daily = UI::TextButton(t, "DailyBtn", {0.5f, 0.5f}, {0.f, -625.f}, {760, 100}, "", "", UI::kGreen);
    // Unlike the start button, this one has no GameStart added here, so whatever follows a tap is
    // up to ModeMenu's Daily.
    daily.AddCall(&modes, "Daily");
    modes.dailyBtn = &daily.gameObject();
    modes.dailyLabel =
        &UI::PlainLabel(daily.transform(), "Day", {0.5f, 0.5f}, {0, 0}, {740, 100}, "", UI::kCaption, UI::kCream);
    // The two languages, the last games and the way to the rest, a quiet row at the foot.
    LanguageButtons(t, menu, {0.5f, 0.5f}, -755.f, {230, 84}, -250.f);
    // The last games, to watch again or share.
    UI::TextButton(t, "RecordsBtn", {0.5f, 0.5f}, {135.f, -755.f}, {230, 84}, "对局记录", "Replays", UI::kBlue,
                   UI::kSmall)
        .AddCall(&modes, "OpenRecords");
    // Kept in a variable because the page it opens does not exist yet; the Open call is added once
    // the sheet and its InfoPage are built.
    engine::Button& sheetButton = UI::TextButton(t, "MoreSheetBtn", {0.5f, 0.5f}, {385.f, -755.f}, {230, 84}, "更多",
                                                 "More", UI::kGrey, UI::kSmall);

    // The host's controls, in a sheet of their own over the menu.
    engine::Image& sheetShade = UI::Block(t, "MoreSheet", {0.5f, 0.5f}, {0, 0}, {1080, 1920}, UI::kDim);
    Transform& sheet = sheetShade.transform();
    // As in Confirm, the controller is a sibling of the sheet and not its child, so it stays
    // active while the sheet is hidden.
    GameObject& sheetHolder = UI::Node(t, "MoreSheetCtrl", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& sheetPage = sheetHolder.AddComponent<InfoPage>();
    sheetPage.page = &sheetShade.gameObject();
    sheetButton.AddCall(&sheetPage, "Open");
    UI::Panel(sheet, "Card", {0.5f, 0.5f}, {0.f, 165.f}, {960, 700}, UI::kPage);
    UI::Label(sheet, "Title", {0.5f, 0.5f}, {0.f, 450.f}, {900, 100}, "更多", "More", UI::kHeading, UI::kGold);
    const glm::vec2 hostSize{390, 110};
    // Slots run two a row, so 0 opens the first row, 2 the second, and 4 and 5 share the third.
    // Slots 1 and 3 are not used here; since MainMenuHost also puts buttons on this sheet, check
    // its slots before taking one.
    engine::Button& more = UI::TextButton(sheet, "MoreBtn", {0.5f, 0.5f}, MainMenuHost::SheetSlot(0), hostSize,
                                          "更多精彩", "More fun", UI::kGrey, UI::kSmall);
    more.AddCall(&menu, "More");
    engine::Button& privacy = UI::TextButton(sheet, "PrivacyBtn", {0.5f, 0.5f}, MainMenuHost::SheetSlot(2), hostSize,
                                             "隐私政策", "Privacy", UI::kGrey, UI::kSmall);
    // The name is matched as a string, so it has to stay letter for letter what MainUI answers to;
    // the compiler will not notice a difference.
    privacy.AddCall(&menu, "Privcay");
    // No call is added here. Confirm wires this button further down, so that a tap brings up the
    // question first.
    engine::Button& logout = UI::TextButton(sheet, "LogoutBtn", {0.5f, 0.5f}, MainMenuHost::SheetSlot(4), hostSize,
                                            "注销账号", "Delete account", UI::kGrey, UI::kSmall);
    engine::Button& quit = UI::TextButton(sheet, "QuitBtn", {0.5f, 0.5f}, MainMenuHost::SheetSlot(5), hostSize,
                                          "退出游戏", "Quit", UI::kGrey, UI::kSmall);
    quit.AddCall(&menu, "QuitGame");
    UI::Keys(
        UI::TextButton(sheet, "Close", {0.5f, 0.5f}, {0.f, -110.f}, {400, 120}, "关闭", "Close", UI::kGreen, UI::kBody),
        false, true)
        .AddCall(&sheetPage, "Close");
    // The fields are filled by position: privacy, logout, quit, sheet. The first three have the
    // same type, so swapping two would compile without a word. The call comes after the buttons
    // exist and before the sheet is switched off.
    MainMenuHost::Build(t, {&privacy.gameObject(), &logout.gameObject(), &quit.gameObject(), &sheet});
    sheetShade.gameObject().SetActive(false);
    ResultCardOn(root, t, menu);
    // The game only asks the host app to cancel the account; what it stored here stays.
    Confirm(t, "LogoutConfirm", "注销账号由宿主应用办理，本机的存档和记录仍会保留。确定注销吗？",
            "Delete your account? The app hosting the game cancels it; saves and results on this device stay.", menu,
            "LogOut", logout);
    // The sheet over the menu, the pages it opens over the sheet, the question over all.
    sheet.SetAsLastSibling();
    MainMenuHost::BringPagesToFront(t);
    // The question is opened from a button on the sheet, and the sheet has just been moved to the
    // front. Without this step the question would open underneath it. If the name is not found,
    // the order is simply left alone.
    if (Transform* confirm = t.Find("LogoutConfirmPanel")) confirm->SetAsLastSibling();
}

// The pause screen, split between two behaviours on one root: SettingUI takes the ways out and the
// language, OptionsPanel the sliders and switches.
void Setting(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<SettingUI>();
    auto& options = root.AddComponent<OptionsPanel>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 1400}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -70.f}, {800, 110}, "暂停", "Paused", UI::kTitle, UI::kGold);
    UI::Keys(UI::TextButton(p, "Continue", {0.5f, 1.f}, {0.f, -220.f}, {560, 140}, "继续游戏", "Resume", UI::kGreen),
             true, true)
        .AddCall(&screen, "ContinueBtn");
    options.music = &VolumeSlider(p, "Music", -390.f, "音乐", "Music");
    options.sound = &VolumeSlider(p, "Sound", -520.f, "音效", "Sound");
    // The switches, one under another, each showing its state on its own label.
    auto toggle = [&](const char* name, float y, const char* call) {
        // The caption is empty because OptionsPanel writes the name and the state together on it.
        // The text is fetched through the child called "Label" that TextButton makes, and the
        // result is used unchecked, so that child name is a precondition.
        engine::Button& b = UI::TextButton(p, name, {0.5f, 1.f}, {0.f, y}, {700, 80}, "", "", UI::kGrey, UI::kSmall);
        b.AddCall(&options, call);
        return engine::Ref<engine::Text>(b.transform().Find("Label")->gameObject().GetComponent<engine::Text>());
    };
    // The four switches step down by 92 with a height of 80, which leaves 12 between them. A fifth
    // would land at -993, so check it against the menu button anchored to the panel's foot.
    options.colourSafeLabel = toggle("ColourSafe", -625.f, "ToggleColourSafe");
    options.quickTurnsLabel = toggle("QuickTurns", -717.f, "ToggleQuickTurns");
    options.reducedMotionLabel = toggle("ReducedMotion", -809.f, "ToggleReducedMotion");
    options.largeTextLabel = toggle("LargeText", -901.f, "ToggleLargeText");
    // Has no keys of its own: both belong to Resume, so a stray key press goes back to the game
    // and does not leave it.
    UI::TextButton(p, "Menu", {0.5f, 0.f}, {0.f, 260.f}, {560, 130}, "返回主菜单", "Back to menu", UI::kGrey)
        .AddCall(&screen, "ReturnToMain");
    LanguageButtons(p, screen, {0.5f, 0.f}, 100.f);
}

// The last games kept: a line each, "Watch" to play it back, a daily game's share code.
void Records(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<RecordsPanel>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {980, 1500}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -80.f}, {900, 110}, "最近的对局", "Last games", UI::kTitle, UI::kGold);
    // The arrays in RecordsPanel are indexed by the same i, so they need room for kRows entries.
    // Rows step down by 185: row 0 is at -230, row 2 at -600.
    for (int i = 0; i < RecordsPanel::kRows; ++i) {
        // Rows close enough to leave room for the paste under them.
        const float y = -230.f - 185.f * static_cast<float>(i);
        // The row number as text serves twice, as the suffix that keeps object names apart and as
        // the argument of the calls. Tapping "Watch2" calls Watch with "2", which is how one
        // method serves all rows.
        const std::string row = std::to_string(i);
        screen.lines[static_cast<size_t>(i)] =
            &UI::PlainLabel(p, "Line" + row, {0.5f, 1.f}, {-150.f, y - 10.f}, {620, 140}, "", UI::kCaption, UI::kCream);
        engine::Button& watch = UI::TextButton(p, "Watch" + row, {0.5f, 1.f}, {385.f, y + 36.f}, {170, 84}, "观看",
                                               "Watch", UI::kGreen, UI::kSmall);
        watch.AddCall(&screen, "Watch", row);
        screen.watch[static_cast<size_t>(i)] = &watch.gameObject();
        // Review and Watch share the upper line of the row, spanning 125 to 295 and 300 to 470,
        // and the share button sits 92 lower. The text on the left ends at 160, so its box reaches
        // a little under Review.
        engine::Button& review = UI::TextButton(p, "Review" + row, {0.5f, 1.f}, {210.f, y + 36.f}, {170, 84}, "复盘",
                                                "Review", UI::kBlue, UI::kSmall);
        review.AddCall(&screen, "Review", row);
        screen.review[static_cast<size_t>(i)] = &review.gameObject();
        engine::Button& share = UI::TextButton(p, "Share" + row, {0.5f, 1.f}, {310.f, y - 56.f}, {260, 76}, "复制代码",
                                               "Copy code", UI::kGrey, UI::kCaption);
        share.AddCall(&screen, "Share", row);
        screen.share[static_cast<size_t>(i)] = &share.gameObject();
    }
    screen.empty = &UI::Label(p, "Empty", {0.5f, 0.5f}, {0.f, 200.f}, {860, 120}, "还没有对局记录",
                              "No game recorded yet", UI::kBody, UI::kCream);
    // A friend's code from the clipboard plays that game; a text that is not one says why.
    UI::TextButton(p, "Paste", {0.5f, 0.f}, {0.f, 278.f}, {520, 84}, "粘贴代码", "Paste code", UI::kBlue, UI::kSmall)
        .AddCall(&screen, "Paste");
    screen.pasteNote =
        &UI::PlainLabel(p, "PasteNote", {0.5f, 0.f}, {0.f, 194.f}, {920, 52}, "", UI::kCaption, UI::kCream);
    UI::Keys(UI::TextButton(p, "Close", {0.5f, 0.f}, {0.f, 100.f}, {520, 110}, "返回", "Back", UI::kGrey), false, true)
        .AddCall(&screen, "Close");
}

// A game looked back on: the chance to win after every move, the marks, the rival's reasons.
void Review(GameObject& root) {
    Transform& t = Backdrop(root, {0.07f, 0.06f, 0.06f, 1.f});
    auto& page = root.AddComponent<ReviewPanel>();
    UI::Label(t, "Title", {0.5f, 1.f}, {0.f, -70.f}, {1000, 110}, "复盘", "Duel review", UI::kTitle, UI::kGold);
    page.heading = &UI::PlainLabel(t, "Heading", {0.5f, 1.f}, {0.f, -165.f}, {1000, 60}, "", UI::kSmall, UI::kCream);
    UI::Label(t, "Caption", {0.5f, 1.f}, {0.f, -230.f}, {1000, 56}, "每一步之后你赢下这局的机会",
              "Your chance to win the game after each move", UI::kCaption, UI::kCream);
    engine::Image& plate = UI::Panel(t, "ChartPlate", {0.5f, 1.f}, {0.f, -280.f}, {1040, 760}, UI::kPanel);
    plate.raycastTarget = false;
    // The plot itself, inset for the percentages on its left and the levels above it.
    GameObject& chart = UI::Node(plate.transform(), "Chart", {0.f, 0.f}, {140.f, 70.f}, {850, 580});
    // ReviewPanel is given the bare rect to draw in. Of the plate's 1040 by 760 the plot takes 850
    // by 580, which leaves 140 on the left for the percentages, 50 on the right, 70 below and 110
    // above.
    page.chart = engine::RectTransformOf(chart.transform());
    // The legend: each mark's shape and colour, as the chart draws them.
    GameObject& legend = UI::Node(t, "Legend", {0.5f, 1.f}, {0.f, -1060.f}, {1040, 60});
    struct Key {
        const char* name;
        const char* sprite;
        glm::vec4 color;
        const char *zh, *en;
    };
    const Key keys[] = {{"Best", "Icon/Check", ReviewPanel::kBestColor, "最好", "best"},
                        {"Fine", "Icon/Ring", ReviewPanel::kFineColor, "还行", "fine"},
                        {"Costly", "", ReviewPanel::kCostlyColor, "吃亏", "costly"},
                        {"Rival", "", ReviewPanel::kRivalColor, "对手", "rival"}};
    // The tests on i below depend on the order of keys: 1 is the ring, 2 the costly mark, 3 the
    // rival's. Reordering the table or adding to it means changing those tests and the bound of 4.
    // Entries start 255 apart, at 40, 295, 550 and 805.
    for (int i = 0; i < 4; ++i) {
        const Key& k = keys[i];
        const float x = 40.f + 255.f * static_cast<float>(i);
        const float side = i == 3 ? 18.f : 40.f;
        // The sprite's first character decides between a picture and a plain block, so the pointer
        // must not be null. A block smaller than 40 is shifted to keep its centre: the rival's 18
        // moves by 11, from 805 to 816, and its middle stays at 825 like that of a full-sized
        // mark.
        engine::Image& mark =
            *k.sprite ? UI::Picture(legend.transform(), k.name, {0.f, 0.5f}, {x, 0.f}, {side, side}, k.sprite, k.color)
                      : UI::Block(legend.transform(), k.name, {0.f, 0.5f}, {x + (40.f - side) / 2, 0.f}, {side, side},
                                  k.color);
        mark.raycastTarget = false;
        // Two smaller copies of the same ring, 32 and 24 wide inside the 40, make its line look
        // thicker.
        if (i == 1)
            for (float inner : {32.f, 24.f})
                UI::Picture(mark.transform(), "Inner", {0.5f, 0.5f}, {0, 0}, {inner, inner}, k.sprite, k.color);
        // The exclamation mark tells the costly mark apart by shape as well as by colour.
        if (i == 2)
            UI::PlainLabel(mark.transform(), "Bang", {0.5f, 0.5f}, {0, 0}, {40, 40}, "!", 32, glm::vec4(1.f)).bold =
                true;
        UI::Label(legend.transform(), std::string(k.name) + "Text", {0.f, 0.5f}, {x + 55.f, 0.f}, {190, 60}, k.zh, k.en,
                  UI::kSmall, UI::kCream, engine::TextAnchor::MiddleLeft);
    }
    page.summary = &UI::PlainLabel(t, "Summary", {0.5f, 1.f}, {0.f, -1130.f}, {1000, 56}, "", UI::kCaption, UI::kGold);
    page.costliest =
        &UI::PlainLabel(t, "Costliest", {0.5f, 1.f}, {0.f, -1195.f}, {1000, 80}, "", UI::kCaption, UI::kCream);
    // The rival's moves, a page at a time, with why he did each.
    page.rivalTitle = &UI::Label(t, "RivalTitle", {0.5f, 1.f}, {-170.f, -1280.f}, {660, 60}, "对手的每一步",
                                 "The rival's moves", UI::kBody, UI::kGold, engine::TextAnchor::MiddleLeft);
    page.pageText = &UI::PlainLabel(t, "Page", {0.5f, 1.f}, {310.f, -1280.f}, {200, 60}, "", 26, UI::kCream);
    // The arrows stand 150 to either side of the page text at 310. That text is 200 wide and the
    // arrows 90, so about 5 units remain between them; a wider text would run under the arrows.
    engine::Button& older = UI::TextButton(t, "Older", {0.5f, 1.f}, {160.f, -1280.f}, {90, 70}, "<", "<", UI::kGrey);
    older.AddCall(&page, "Older");
    page.older = &older.gameObject();
    engine::Button& newer = UI::TextButton(t, "Newer", {0.5f, 1.f}, {460.f, -1280.f}, {90, 70}, ">", ">", UI::kGrey);
    newer.AddCall(&page, "Newer");
    page.newer = &newer.gameObject();
    // Lines are 76 high and step by 76, so they touch without overlapping: -1350, -1426 and so on.
    // rivalLines needs room for kLines entries, and raising kLines pushes the list towards the
    // Back button at the foot.
    for (int i = 0; i < ReviewPanel::kLines; ++i) {
        engine::Text& line =
            UI::PlainLabel(t, "RivalLine" + std::to_string(i), {0.5f, 1.f},
                           {0.f, -1350.f - 76.f * static_cast<float>(i)}, {1020, 76}, "", 28, UI::kCream);
        line.alignment = engine::TextAnchor::MiddleLeft;
        page.rivalLines[static_cast<size_t>(i)] = &line;
    }
    UI::Keys(UI::TextButton(t, "Back", {0.5f, 0.f}, {0.f, 60.f}, {520, 120}, "返回", "Back", UI::kGrey), false, true)
        .AddCall(&page, "Back");
}

// In a game for two the screen names the seat that won.
void SeatsOn(GameObject& root, SeatTexts::Screen screen, engine::Text& title, engine::Text& body) {
    // SeatEndScreen is handed the screen's own title and body, so a game for two rewrites those
    // labels in place and needs no second pair. The screen value tells it which of the end screens
    // it is on.
    auto& seats = root.AddComponent<SeatEndScreen>();
    seats.screen = screen;
    seats.title = &title;
    seats.body = &body;
}

// Between the turns of a game for two: the table hidden until the next player taps.
void HandOff(GameObject& root) {
    // The alpha has to stay at 1. The dimmed backdrop used by other panels would let the next
    // player see the table before the hand-over is done.
    Transform& t = Backdrop(root, {0.07f, 0.06f, 0.07f, 1.f});
    auto& screen = root.AddComponent<HandOffUI>();
    UI::Picture(t, "Cup", {0.5f, 0.5f}, {0.f, 330.f}, {220, 220}, "Icon/Drop");
    screen.title = &UI::PlainLabel(t, "Title", {0.5f, 0.5f}, {0.f, 110.f}, {1000, 140}, "", UI::kTitle, UI::kGold);
    UI::Label(t, "Hint", {0.5f, 0.5f}, {0.f, -30.f}, {960, 120}, "别让对方看到你的选择", "Keep your choice to yourself",
              UI::kBody, UI::kCream);
    UI::Keys(
        UI::TextButton(t, "Ready", {0.5f, 0.5f}, {0.f, -260.f}, {600, 170}, "我准备好了", "I'm ready", UI::kGreen, 70),
        true, false)
        .AddCall(&screen, "Ready");
}

// Shown after a level is won. Its single button takes both keys, so either of them moves on to the
// next level.
void LevelUp(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& screen = root.AddComponent<LevelUpUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 740}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Star", {0.5f, 1.f}, {0.f, -110.f}, {150, 150}, "Icon/Star");
    engine::Text& title =
        UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 60.f}, {800, 120}, "本关胜利！", "Level won!", UI::kTitle, UI::kGold);
    // Two lines by hand: left to wrap, the English leaves one word alone on the second.
    engine::Text& body = UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -60.f}, {780, 130}, "对手倒下了，\n但下一关更难。",
                                   "Your rival is down.\nThe next level is harder.", UI::kBody, UI::kCream);
    // Announce and SeatsOn get the same two labels, so the readers' text and the seat text live in
    // one place and the title and body exist only once.
    Announce(root, {&title, &body});
    SeatsOn(root, SeatTexts::Screen::LevelWon, title, body);
    UI::Keys(UI::TextButton(p, "Continue", {0.5f, 0.f}, {0.f, 70.f}, {520, 150}, "下一关", "Next level", UI::kGreen),
             true, true)
        .AddCall(&screen, "ContinueBtn");
}

// The last game's summary, the mode's results and the daily share line, from `y` down.
void EndLines(GameObject& root, Transform& t, float y, float step) {
    // The behaviour goes on the root while the labels go under t, which may be the root or a
    // panel, and y is measured in whichever it is. The rows fall at y, y - step and y - 2 * step;
    // with a height of 50, a smaller step would make them overlap.
    auto& lines = root.AddComponent<EndSummary>();
    lines.summary = &UI::PlainLabel(t, "Summary", {0.5f, 0.5f}, {0.f, y}, {1040, 50}, "", UI::kCaption, UI::kCream);
    lines.results =
        &UI::PlainLabel(t, "Results", {0.5f, 0.5f}, {0.f, y - step}, {1040, 50}, "", UI::kCaption, UI::kGold);
    lines.share =
        &UI::PlainLabel(t, "Share", {0.5f, 0.5f}, {0.f, y - 2 * step}, {1040, 50}, "", UI::kCaption, UI::kCream);
}

// The end screens sit low on a panel, so the rival (down, or standing over you) stays in
// view above them.
void GameOver(GameObject& root) {
    Transform& t = Backdrop(root, {0.15f, 0.f, 0.f, 0.6f});
    // This screen has no button, so leaving it is not wired here, and the component needs no
    // reference kept.
    root.AddComponent<GameOverUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0.f, -120.f}, {920, 620}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Skull", {0.5f, 1.f}, {0.f, -60.f}, {190, 190}, "Icon/Skull");
    engine::Text& title = UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, -20.f}, {860, 130}, "你中毒了", "You were poisoned",
                                    UI::kTitle, UI::kRed);
    engine::Text& body = UI::Label(p, "Body", {0.5f, 0.f}, {0.f, 90.f}, {840, 110}, "游戏结束，即将返回主菜单……",
                                   "Game over. Back to the menu...", UI::kBody, UI::kCream);
    Announce(root, {&title, &body});
    SeatsOn(root, SeatTexts::Screen::GameOver, title, body);
    // Passed the backdrop and not the panel, because the lines go below it: the panel is centred
    // at -120 and 620 high, so it ends at -430, and the rows follow at -470, -530 and -590.
    EndLines(root, t, -470.f, 60.f);
}

void GameWin(GameObject& root) {
    Transform& t = Backdrop(root, {0.f, 0.f, 0.f, 0.6f});
    auto& screen = root.AddComponent<GameWinUI>();
    // Tall enough to hold the game's lines too, clear of the pips below it.
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0.f, -150.f}, {920, 1000}, UI::kPanel);
    Transform& p = panel.transform();
    // The star crowns the panel, below the rival's face.
    UI::Picture(p, "Star", {0.5f, 1.f}, {0.f, 40.f}, {200, 200}, "Icon/Star");
    engine::Text& title =
        UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -170.f}, {860, 150}, "你赢了！", "You won!", UI::kDisplay, UI::kGold);
    engine::Text& body = UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, 90.f}, {800, 150}, "三关全胜，最后一口属于你。",
                                   "Three levels, three rivals down. The last sip is yours.", UI::kBody, UI::kCream);
    Announce(root, {&title, &body});
    SeatsOn(root, SeatTexts::Screen::GameWon, title, body);
    // The pair is balanced about the middle despite the different widths: this button spans -365
    // to 35 and Review 65 to 365, with 30 between them.
    UI::Keys(
        UI::TextButton(p, "Menu", {0.5f, 0.f}, {-165.f, 50.f}, {400, 160}, "返回主菜单", "Back to menu", UI::kGreen),
        true, true)
        .AddCall(&screen, "ToMain");
    // The link component is created on the root inside the call itself, as nothing else on this
    // screen refers to it.
    UI::TextButton(p, "Review", {0.5f, 0.f}, {215.f, 50.f}, {300, 160}, "复盘", "Review", UI::kBlue)
        .AddCall(&root.AddComponent<ReviewLink>(), "LastGame");
    // Here the lines go inside the panel, so y counts from the panel's centre: -110, -160 and
    // -210, above the buttons at its foot.
    EndLines(root, p, -110.f, 50.f);
}

// The offer shown when the light changes run out. Enter accepts and the other key closes, so the
// keyboard can answer either way.
void AddChange(GameObject& root) {
    Transform& t = Backdrop(root, UI::kDim);
    auto& popup = root.AddComponent<AddChangeUI>();
    engine::Image& panel = UI::Panel(t, "Panel", {0.5f, 0.5f}, {0, 0}, {900, 660}, UI::kPanel);
    Transform& p = panel.transform();
    UI::Picture(p, "Icon", {0.5f, 1.f}, {0.f, -100.f}, {130, 130}, "Icon/Swap");
    UI::Label(p, "Title", {0.5f, 0.5f}, {0.f, 40.f}, {800, 110}, "切换灯光的次数用完了", "No light changes left",
              UI::kHeading, UI::kGold);
    // The 5 is only text in both languages. The amount given is decided by AddChangeUI, so a
    // change there has to be repeated here.
    UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -50.f}, {780, 80}, "再领 5 次灯光切换？",
              "Take 5 more changes of the light?", UI::kBody, UI::kCream);
    UI::Keys(UI::TextButton(p, "Confirm", {0.5f, 0.f}, {-170.f, 60.f}, {300, 130}, "领取", "Take them", UI::kGreen,
                            UI::kBody),
             true, false)
        .AddCall(&popup, "AddChange");
    UI::Keys(UI::TextButton(p, "Close", {0.5f, 0.f}, {170.f, 60.f}, {300, 130}, "关闭", "Close", UI::kGrey, UI::kBody),
             false, true)
        .AddCall(&popup, "CloseUi");
}

// What the desktop shows where a phone would play an advertisement.
void AdStandInScreen(GameObject& root) {
    Transform& t = Backdrop(root, {0.02f, 0.02f, 0.03f, 0.96f});
    auto& screen = root.AddComponent<AdStandInUI>();
    UI::Label(t, "Title", {0.5f, 0.5f}, {0.f, 220.f}, {1000, 120}, "广告时间", "Advertisement", UI::kTitle, UI::kGold);
    UI::Label(t, "Body", {0.5f, 0.5f}, {0.f, 90.f}, {980, 120}, "手机上这里会播放一段广告。",
              "On a phone an advertisement would play here.", UI::kBody, UI::kCream);
    // The "3" is just the text shown before AdStandInUI first writes to the label it is given
    // here.
    screen.countdown =
        &UI::PlainLabel(t, "Countdown", {0.5f, 0.5f}, {0.f, -60.f}, {300, 160}, "3", UI::kDisplay, UI::kCream);
    // Enter skips once the skip shows.
    engine::Button& skip = UI::Keys(UI::TextButton(t, "SkipAdvert", {0.5f, 0.5f}, {0.f, -260.f}, {400, 130}, "跳过",
                                                   "Skip", UI::kGrey, UI::kButton),
                                    true, false);
    skip.AddCall(&screen, "Skip");
    // Built in full and then hidden, so there is nothing to press at first; AdStandInUI keeps the
    // object to bring it up later.
    skip.gameObject().SetActive(false);
    screen.skip = &skip.gameObject();
}

// One of the reveal's two plates: an icon and what the cup holds.
GameObject& RevealPlate(Transform& t, const std::string& name, glm::vec4 color, const std::string& icon,
                        const std::string& zh, const std::string& en, glm::vec4 textColor) {
    // Both plates are built at this same spot and size, so only one of them should be shown at a
    // time.
    engine::Image& plate = UI::Panel(t, name, {0.5f, 0.f}, {0.f, 750.f}, {900, 180}, color);
    plate.raycastTarget = false;
    UI::Picture(plate.transform(), "Icon", {0.f, 0.5f}, {60.f, 0.f}, {116, 116}, "Icon/" + icon);
    // ShowWater finds this label again by the name "Text" to hand it to RevealLook, so the name
    // has to stay.
    engine::Text& text = UI::Label(plate.transform(), "Text", {0.f, 0.5f}, {200.f, 0.f}, {640, 130}, zh, en,
                                   UI::kHeading, textColor, engine::TextAnchor::MiddleLeft);
    // Announced from the plate and not from the popup's root, so the words are tied to the plate
    // that shows and the other result is not read out with it.
    Announce(plate.gameObject(), {&text});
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
    // In this popup _Position is the poison plate and _Water the one for clean water. Both are
    // assigned before RevealLook is set up below, which takes its parts from them.
    popup._Position = &RevealPlate(t, "Poison", {0.12f, 0.25f, 0.08f, 0.95f}, "Skull", "有毒！别喝！",
                                   "Poison! Don't drink!", glm::vec4(0.75f, 1.f, 0.55f, 1.f));
    popup._Water = &RevealPlate(t, "Water", {0.06f, 0.2f, 0.32f, 0.95f}, "Drop", "是清水", "It's water",
                                glm::vec4(0.75f, 0.92f, 1.f, 1.f));
    // The colour-blind-safe look: stripes on the poison plate, set up when the reveal opens.
    Transform& poison = popup._Position->transform();
    // As large as the plate, so the stripes run its full width. Their offsets from the bottom edge
    // are 22, 82 and 142, spread evenly over the height of 180.
    GameObject& stripes = UI::Node(poison, "Stripes", {0.5f, 0.5f}, {0, 0}, {900, 180});
    for (int i = 0; i < 3; ++i)
        UI::Block(stripes.transform(), "Stripe" + std::to_string(i), {0.5f, 0.f}, {0.f, 22.f + 60.f * i}, {900, 16},
                  glm::vec4(0.55f, 0.55f, 0.55f, 0.45f))
            .raycastTarget = false;
    // First among the siblings puts the stripes over the plate's colour but behind its icon and
    // text, which were made earlier and would otherwise be covered.
    stripes.transform().SetAsFirstSibling();
    stripes.SetActive(false);
    auto& look = root.AddComponent<RevealLook>();
    look.poisonPlate = popup._Position->GetComponent<engine::Image>();
    look.waterPlate = popup._Water->GetComponent<engine::Image>();
    look.waterText = popup._Water->transform().Find("Text")->gameObject().GetComponent<engine::Text>();
    look.stripes = &stripes;
}

}  // namespace

// Hands over the builder functions without calling them, so no panel is built here. It has to run
// before any of these paths is asked for, and the paths must match what the callers load, letter
// for letter. A new panel needs a builder taking the root object and a line here.
void PanelTemplates::Register() {
    using engine::ResourceStore;
    ResourceStore::RegisterTemplate("Prefab/UI/LoadingUI", Loading);
    ResourceStore::RegisterTemplate("Prefab/UI/MainUI", Main);
    ResourceStore::RegisterTemplate("Prefab/UI/SettingUI", Setting);
    ResourceStore::RegisterTemplate("Prefab/UI/RecordsUI", Records);
    ResourceStore::RegisterTemplate("Prefab/UI/ReviewUI", Review);
    ResourceStore::RegisterTemplate("Prefab/UI/HandOffUI", HandOff);
    ResourceStore::RegisterTemplate("Prefab/UI/LevelUpUI", LevelUp);
    ResourceStore::RegisterTemplate("Prefab/UI/GameOverUI", GameOver);
    ResourceStore::RegisterTemplate("Prefab/UI/GameWinUI", GameWin);
    ResourceStore::RegisterTemplate("Prefab/UI/AddChangeUI", AddChange);
    ResourceStore::RegisterTemplate("Prefab/UI/AdStandInUI", AdStandInScreen);
    ResourceStore::RegisterTemplate("Prefab/UI/ShowWaterUI", ShowWater);
}

}  // namespace content
