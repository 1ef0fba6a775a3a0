/*
 * Builds the hint cards over the duel's HUD and steps through them one at a time. Build makes
 * every card hidden, and a single step number then decides which one shows: Update opens the first
 * when the player may choose a cup, and the buttons' calls move on from there. Show is the one
 * place that switches cards and, past the last, stores that the help was seen, which Start reads
 * in later scenes. The last card picks a rule mode and may load the duel again.
 */
#include "content/FirstRunHelp.h"

#include <string>

#include "content/UiFactory.h"
#include "engine/assets/Prefs.h"
#include "engine/ui/Text.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/RulesTable.h"
#include "game/frame/ScenesMgr.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeOdds.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"

using engine::GameObject;
using UI = content::UiFactory;

namespace content {
namespace {

// The name is only the tail of the card's object name, as in HelpMagnifier; the player sees the
// icon and one of the two texts.
struct Hint {
    const char* name;
    const char* icon;
    const char* zh;
    const char* en;
};

// A hint card's height, canvas units: the longest hint in large text, clear of the cup
// buttons below and of the rival's pips above.
constexpr int kCardHeight = 400;

// Cards show in this order. The length is fixed by kHints, so adding or removing a hint means
// changing both: too few entries would still compile and leave null strings at the end for Build
// to read.
constexpr Hint kHintCards[FirstRunHelp::kHints] = {
    {"ChooseCup", "Icon/Drop", "点杯子上的按钮选一杯，再决定喝还是不喝。你和对手轮流喝，喝到毒药掉一格血。",
     "Tap the button over a cup to choose it, then drink it or not. You and the rival take turns; poison costs a "
     "pip."},
    {"Magnifier", "Icon/Loupe", "选好杯子后用放大镜，能看出这杯有没有毒。看完还是你的回合。",
     "With a cup chosen, the magnifier shows whether it holds poison. It is still your turn after."},
    {"Bandage", "Icon/Bandage", "右下角的绷带能补回一格血（每关有上限）。",
     "The bandage, bottom right, gives back a pip (up to the level's limit)."},
    {"Change", "Icon/Swap",
     "右上角的切换按钮：经典模式里只把灯在白、红之间切换，不改杯子；公平对决里一局一次，在这一轮还没喝没看之前，"
     "用掉绷带让对手先喝。",
     "The switch, top right: in Classic it only turns the light white or red. In Fair duel, once a game, before the "
     "rack's first drink or look, it spends your bandage to make the rival go first."},
    {"Hurry", "Icon/Chevron", "等得不耐烦？按住屏幕加速，双击跳过这段等待。",
     "Waiting? Hold to hurry, double tap to skip a wait."},
};

}  // namespace

// The buttons call by name, so each string here must match the one given to AddCall in Build.
const engine::MethodTable& FirstRunHelp::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<FirstRunHelp>({
        {"Next", &FirstRunHelp::Next},
        {"Skip", &FirstRunHelp::Skip},
        {"Choose", &FirstRunHelp::Choose},
    });
    return table;
}

// Cards go into steps by index, hints first and the modes at kHints, because Show compares that
// index with the current step.
FirstRunHelp& FirstRunHelp::Build(engine::Transform& hud) {
    GameObject& holder = UI::Node(hud, "FirstRunHelp", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& help = holder.AddComponent<FirstRunHelp>();
    const std::string of = "/" + std::to_string(kSteps);
    for (int i = 0; i < kHints; ++i) {
        const Hint& h = kHintCards[i];
        // With a height of 400 the text box is 260 tall and starts 20 down, so it ends 120 above
        // the card's foot; the buttons reach up to 115.
        engine::Image& card = UI::Block(holder.transform(), std::string("Help") + h.name, {0.5f, 0.5f}, {0.f, 470.f},
                                        {980, kCardHeight}, UI::kPage);
        engine::Transform& c = card.transform();
        UI::Picture(c, "Icon", {0.f, 1.f}, {30.f, -30.f}, {120, 120}, h.icon);
        // Down to just above Skip and Next: six lines of large text.
        UI::Label(c, "Text", {0.f, 1.f}, {180.f, -20.f}, {770, kCardHeight - 140}, h.zh, h.en, UI::kSmall, UI::kCream,
                  engine::TextAnchor::UpperLeft);
        UI::PlainLabel(c, "Step", {0.f, 0.f}, {30.f, 25.f}, {120, 80}, std::to_string(i + 1) + of, UI::kSmall,
                       UI::kGold);
        // Enter passes each hint.
        UI::Keys(
            UI::TextButton(c, "Next", {1.f, 0.f}, {-30.f, 25.f}, {240, 90}, "下一条", "Next", UI::kGreen, UI::kSmall),
            true, false)
            .AddCall(&help, "Next");
        UI::TextButton(c, "Skip", {1.f, 0.f}, {-290.f, 25.f}, {200, 90}, "跳过", "Skip", UI::kGrey, UI::kSmall)
            .AddCall(&help, "Skip");
        card.gameObject().SetActive(false);
        help.steps[i] = &card.gameObject();
    }

    // The last card: the modes side by side, each with its odds; the choice is the player's.
    engine::Image& card =
        UI::Block(holder.transform(), "HelpModes", {0.5f, 0.5f}, {0.f, 420.f}, {1000, 560}, UI::kPage);
    // This card has no Next or Skip: picking a mode is what closes it.
    engine::Transform& c = card.transform();
    UI::Label(c, "Title", {0.5f, 1.f}, {0.f, -20.f}, {940, 80}, "两种玩法，选一种", "Two ways to play: choose one",
              UI::kBody, UI::kGold);
    UI::Label(c, "Careful", {0.5f, 1.f}, {0.f, -90.f}, {940, 60}, "细心的玩家赢下整局的机会：",
              "How often a careful player wins a whole game:", UI::kCaption, UI::kCream);
    const auto& rows = RulesTable::Modes();
    const float count = static_cast<float>(rows.size());
    // Two modes give (940 - 30) / 2 = 455 each, centred at -242.5 and 242.5; a single mode is held
    // to 460. More modes share the same 940, so their buttons get narrower.
    const float gap = 30.f, width = std::min(460.f, (940.f - gap * (count - 1)) / count);
    for (size_t i = 0; i < rows.size(); ++i) {
        const float x = (static_cast<float>(i) - (count - 1) / 2) * (width + gap);
        const std::string& name = rows[i].rules.Name();
        const bool suggested = name == kSuggested;
        engine::Button& pick = UI::TextButton(c, "Pick" + name, {0.5f, 1.f}, {x, -190.f}, {width, 230}, "", "",
                                              suggested ? UI::kGreen : UI::kGrey, UI::kBody);
        // The rules' name travels with the call and is what Choose looks up, so it must be the
        // table's own name and not the translated one.
        pick.AddCall(&help, "Choose", name);
        engine::Transform& p = pick.transform();
        UI::Label(p, "Name", {0.5f, 1.f}, {0.f, -20.f}, {width - 20, 70}, rows[i].zhName, rows[i].enName, UI::kBody,
                  UI::kCream)
            .raycastTarget = false;
        engine::Text& odds =
            UI::PlainLabel(p, "Odds", {0.5f, 1.f}, {0.f, -95.f}, {width - 20, 60}, "", UI::kSmall, UI::kGold);
        // The texts and the mark lie over the button, so they let the pointer through to it.
        odds.raycastTarget = false;
        help.odds.emplace_back(&odds);
        UI::Label(p, "Note", {0.5f, 0.f}, {0.f, 15.f}, {width - 20, 60}, suggested ? "推荐第一次玩" : "标准规则",
                  suggested ? "Suggested for a first game" : "The standard rules", UI::kCaption, UI::kCream)
            .raycastTarget = false;
        // Raised 40 above the button's top at -190, the mark reaches -150, just where the line
        // about the careful player ends.
        engine::Image& now = UI::Panel(p, "Playing", {0.5f, 1.f}, {0.f, 40.f}, {260, 60}, UI::kGold);
        now.raycastTarget = false;
        UI::Label(now.transform(), "Word", {0.5f, 0.5f}, {0, 0}, {250, 60}, "正在玩", "Playing now", UI::kCaption,
                  UI::kPanel)
            .raycastTarget = false;
        now.gameObject().SetActive(false);
        help.playing.emplace_back(&now.gameObject());
    }
    UI::Label(c, "Kept", {0.5f, 0.f}, {0.f, 25.f}, {940, 60}, "选择会保存，菜单上随时可以改。",
              "Your choice is kept; change it on the menu at any time.", UI::kCaption, UI::kCream);
    UI::PlainLabel(c, "Step", {0.f, 0.f}, {30.f, 25.f}, {120, 60}, std::to_string(kSteps) + of, UI::kSmall, UI::kGold);
    card.gameObject().SetActive(false);
    help.steps[kHints] = &card.gameObject();
    return help;
}

void FirstRunHelp::Start() {
    // Any step from 0 up stops Update from opening the first card, and the cards were built
    // hidden, so nothing needs closing.
    if (engine::Prefs::GetInt(kSeenKey, 0) != 0) step_ = kSteps;
}

void FirstRunHelp::Update() {
    if (step_ >= 0) return;
    // The first moment there is a cup to choose.
    if (LevelMgr* level = LevelMgr::instance(); level && level->PlayerMayChoose()) Show(0);
}

// Runs each time the modes card opens, as the odds are built empty and the marks hidden. With no
// level present, the stored choice counts as the mode in play.
void FirstRunHelp::WriteModes() {
    const auto& rows = RulesTable::Modes();
    const LevelMgr* level = LevelMgr::instance();
    const std::string inPlay = level ? level->Rules().Name() : PlayOptions::Rules();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (i < odds.size() && odds[i]) odds[i]->SetText(ModeOdds::CarefulOdds(rows[i].rules.Name()));
        if (i < playing.size() && playing[i]) playing[i]->SetActive(rows[i].rules.Name() == inPlay);
    }
}

// A step of kSteps matches no card, so the same loop that switches cards also hides them all at
// the end.
void FirstRunHelp::Show(int step) {
    step_ = step;
    if (step == kHints) WriteModes();
    for (int i = 0; i < kSteps; ++i)
        if (steps[i]) steps[i]->SetActive(i == step);
    if (step >= kSteps) {
        engine::Prefs::SetInt(kSeenKey, 1);
        engine::Prefs::Save();
    }
}

void FirstRunHelp::Next() { Show(step_ + 1); }
// Leaves out the modes card too and marks the help as seen; the rules stay as they were.
void FirstRunHelp::Skip() { Show(kSteps); }

// A name missing from the rules table changes nothing and leaves the card open.
void FirstRunHelp::Choose(const std::string& mode) {
    if (!RulesTable::FindMode(mode)) return;
    const LevelMgr* level = LevelMgr::instance();
    // Compared with the rules of the running level, not the stored choice; without a level there
    // is nothing to restart.
    const bool other = level && level->Rules().Name() != mode;
    PlayOptions::SetRules(mode);
    // Comes before the load: the new scene builds its own help, whose Start must already find the
    // seen mark or the hints would begin again.
    Show(kSteps);
    // The day's challenge keeps its try; the choice then holds from the next game.
    if (other && !DailyChallenge::Active()) ScenesMgr::GetInstance().LoadScene("Game");
}

}  // namespace content
