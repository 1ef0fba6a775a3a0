/*
 * Keeps the menu's mode, rival, players and daily controls in step with PlayOptions, Results and
 * DailyChallenge. The option buttons' handlers only change a setting and draw nothing; Refresh
 * redraws it all from the current values, and Update calls it when the redraw stamp reports a
 * change. Daily and BeforeStart both go through DailyChallenge::BeginIfArmed, Daily after arming
 * today's date itself.
 */
#include "game/modes/ModeMenu.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/BalanceModel.h"
#include "game/duel/RulesTable.h"
#include "game/frame/UiManager.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/OddsTable.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/Results.h"
#include "game/screens/MainUI.h"

// The names are plain text, so renaming a method does not carry over to whoever calls it by name.
// The table is built at the first call and shared by every ModeMenu.
const engine::MethodTable& ModeMenu::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ModeMenu>({
        {"Choose", &ModeMenu::Choose},
        {"NextRival", &ModeMenu::NextRival},
        {"OpenRecords", &ModeMenu::OpenRecords},
        {"TogglePlayers", &ModeMenu::TogglePlayers},
        {"Daily", &ModeMenu::Daily},
        {"BeforeStart", &ModeMenu::BeforeStart},
    });
    return table;
}

void ModeMenu::Start() {
    // Back at the menu: the day's racks are over, unless the command line armed them.
    if (!DailyChallenge::Armed()) DailyChallenge::Leave();
    // Called for its effect, not its result: it takes up the change that the Refresh below already
    // draws, so the first Update need not draw the same again.
    stamp_.Changed();
    Refresh();
}

void ModeMenu::Update() {
    // The day can turn while the menu is up; a look every few seconds is plenty.
    sinceDayCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceDayCheck_ >= 5.f) {
        sinceDayCheck_ = 0.f;
        // day_ is the date the last Refresh drew. Invalidating the stamp sends the new day through
        // the same redraw path as any other change.
        if (DailyChallenge::Today() != day_) stamp_.Invalidate();
    }
    if (stamp_.Changed()) Refresh();
}

void ModeMenu::Choose(const std::string& mode) { PlayOptions::SetRules(mode); }

std::string ModeMenu::ButtonName(const std::string& mode) {
    std::string name = mode + "Btn";
    // toupper is defined only for unsigned char values, hence the inner cast. The suffix is
    // already on, so name[0] exists even for an empty mode.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void ModeMenu::TogglePlayers() { PlayOptions::SetPlayers(PlayOptions::Players() == 2 ? 1 : 2); }

void ModeMenu::OpenRecords() { UiManager::instance()->CreatUi("RecordsUI"); }

void ModeMenu::NextRival() {
    const auto& all = RulesTable::Rivals();
    const std::string now = PlayOptions::Rival();
    size_t i = 0;
    while (i < all.size() && now != all[i].name) ++i;
    // The modulo wraps from the last rival to the first: with three, index 2 gives (2 + 1) % 3 =
    // 0. It also needs a table with at least one rival.
    PlayOptions::SetRival(all[(i + 1) % all.size()].name);
}

std::string ModeMenu::RivalOdds(const std::string& rival) {
    // The table's figures; the model (milliseconds and megabytes) only for rules it lacks.
    static std::map<std::string, std::pair<double, double>> odds;
    // The same rival has different odds under different rules, so the mode is part of the key.
    const std::string key = PlayOptions::Rules() + "/" + rival;
    auto it = odds.find(key);
    if (it == odds.end()) {
        const auto rules = DuelRules::Current().WithRival(rival);
        // Without rules for this rival the text is empty, and nothing is kept, so a later call
        // tries again.
        if (!rules) return "";
        const OddsTable::RivalOdds* row = OddsTable::FindRival(DuelRules::Current().Name(), rival);
        // Kept for the rest of the run, so the model is worked out at most once per mode and
        // rival, however often Refresh asks.
        it = odds.emplace(key, row ? std::pair{row->perfect, row->random}
                                   : std::pair{BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate(),
                                               BalanceModel(*rules, BalanceModel::Policy::Random).WinRate()})
                 .first;
    }
    // The kept figures are fractions, rounded here to whole percents: 0.506 becomes 50.6 and shows
    // as 51.
    const long careful = std::lround(100 * it->second.first);
    const long random = std::lround(100 * it->second.second);
    return fmt::format("{} {}% · {} {}%", ModeText::Pick("细心的玩家胜率", "Careful player wins"), careful,
                       ModeText::Pick("随手乱选", "random"), random);
}

void ModeMenu::Daily() {
    // One player's one try a day: two people would share it.
    if (PlayOptions::Players() == 2) return;
    const std::string today = DailyChallenge::Today();
    // Played already: the button copies the day's line again.
    if (GameRecord done; DailyChallenge::Result(today, done)) {
        engine::Application::SetClipboardText(DailyChallenge::ShareLine(today, done));
        return;
    }
    DailyChallenge::Arm(today);
    // Beginning comes before GameStart so that the day's racks are set when the game starts. It
    // can still refuse, for instance when today's try was begun and never finished; the game must
    // not start then, or it would run on ordinary racks.
    if (!DailyChallenge::BeginIfArmed()) return;
    if (auto* menu = gameObject().GetComponent<MainUI>()) menu->GameStart();
}

// Does nothing when no challenge is armed. That includes the case where Daily has just begun one,
// as beginning it cleared the armed flag.
void ModeMenu::BeforeStart() { DailyChallenge::BeginIfArmed(); }

// Redraws every control from the current options and records. Each reference is tested first, so a
// card may leave any of them out.
void ModeMenu::Refresh() {
    const std::string mode = PlayOptions::Rules();
    const std::string today = DailyChallenge::Today();
    // Remembered for Update, which compares it with the date to notice midnight.
    day_ = today;
    GameRecord daily;
    // Done means a stored result; tried means only that the day's try was begun. A finished day is
    // both, which is why the label below asks for done first.
    const bool dailyDone = DailyChallenge::Result(today, daily);
    const bool dailyTried = DailyChallenge::Tried(today);

    const auto& rows = RulesTable::Modes();
    // Buttons and table rows are matched by index, stopping at the shorter list, so a new order of
    // the rows needs the same order of buttons.
    for (size_t i = 0; i < modeBtns.size() && i < rows.size(); ++i)
        if (modeBtns[i]) modeBtns[i]->color = rows[i].rules.Name() == mode ? kOn : kOff;
    if (modeInfo) modeInfo->SetText(ModeText::ModeInfo(mode));
    const bool two = PlayOptions::Players() == 2;
    if (results) results->SetText(two ? Results::SeatsLine(mode) : Results::TallyLine(mode));
    if (playersBtn) playersBtn->color = two ? kOn : kOff;
    if (playersLabel)
        playersLabel->SetText(two ? ModeText::Pick("双人同玩：开", "2 players: on")
                                  : ModeText::Pick("双人同玩：关", "2 players: off"));
    // Only a mode with a rival offers the choice of him.
    const DuelRules::Rival& rival = DuelRules::Current().rival;
    const bool hasRival = !rival.name.empty();
    if (rivalBtn && rivalBtn->activeSelf() != hasRival) rivalBtn->SetActive(hasRival);
    if (rivalInfo && rivalInfo->gameObject().activeSelf() != hasRival) rivalInfo->gameObject().SetActive(hasRival);
    if (hasRival) {
        if (rivalLabel)
            rivalLabel->SetText(ModeText::Pick("对手：", "Rival: ") + ModeText::Pick(rival.zhName, rival.enName) +
                                "  >");
        if (rivalInfo) rivalInfo->SetText(ModeText::Pick(rival.zh, rival.en) + "\n" + RivalOdds(rival.name));
    }
    if (lastGame) {
        GameRecord last;
        std::string lastMode;
        const std::string verified = Results::VerifiedLine();
        // The condition runs before either branch, so `last` and `lastMode` are filled by the time
        // the first branch reads them.
        lastGame->SetText(Results::LastGame(last, lastMode)
                              ? ModeText::Pick("上一局 · ", "Last game · ") + ModeText::ModeName(lastMode) + " · " +
                                    Results::ShortSummary(last) + (verified.empty() ? "" : " · " + verified)
                              : ModeText::Pick("还没有玩过", "No game played yet"));
    }
    // Daily refuses a game for two by itself as well; this shows the refusal on the button.
    if (dailyBtn)
        if (auto* button = dailyBtn->GetComponent<engine::Button>()) button->SetInteractable(!two);
    if (dailyLabel) {
        if (two)
            dailyLabel->SetText(ModeText::Pick("每日挑战只限单人", "Daily challenge: one player only"));
        else if (dailyDone)
            dailyLabel->SetText(DailyChallenge::ShareLine(today, daily));
        else if (dailyTried)
            dailyLabel->SetText(ModeText::Pick("今日挑战已用掉", "Today's challenge is spent"));
        else
            dailyLabel->SetText(ModeText::Pick("每日挑战 ", "Daily challenge ") + today);
    }
}
