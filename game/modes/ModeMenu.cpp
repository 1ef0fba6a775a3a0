#include "game/modes/ModeMenu.h"

#include <cctype>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/RulesTable.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/Results.h"
#include "game/screens/MainUI.h"

const engine::MethodTable& ModeMenu::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ModeMenu>({
        {"Choose", &ModeMenu::Choose},
        {"Daily", &ModeMenu::Daily},
        {"BeforeStart", &ModeMenu::BeforeStart},
    });
    return table;
}

void ModeMenu::Start() {
    // Back at the menu: the day's racks are over, unless the command line armed them.
    if (!DailyChallenge::Armed()) DailyChallenge::Leave();
    stamp_.Changed();
    Refresh();
}

void ModeMenu::Update() {
    // The day can turn while the menu is up; a look every few seconds is plenty.
    sinceDayCheck_ += engine::Time::unscaledDeltaTime();
    if (sinceDayCheck_ >= 5.f) {
        sinceDayCheck_ = 0.f;
        if (DailyChallenge::Today() != day_) stamp_.Invalidate();
    }
    if (stamp_.Changed()) Refresh();
}

void ModeMenu::Choose(const std::string& mode) { PlayOptions::SetRules(mode); }

std::string ModeMenu::ButtonName(const std::string& mode) {
    std::string name = mode + "Btn";
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

void ModeMenu::Daily() {
    const std::string today = DailyChallenge::Today();
    // Played already: the button copies the day's line again.
    if (GameRecord done; DailyChallenge::Result(today, done)) {
        engine::Application::SetClipboardText(DailyChallenge::ShareLine(today, done));
        return;
    }
    DailyChallenge::Arm(today);
    if (!DailyChallenge::BeginIfArmed()) return;
    if (auto* menu = gameObject().GetComponent<MainUI>()) menu->GameStart();
}

void ModeMenu::BeforeStart() { DailyChallenge::BeginIfArmed(); }

void ModeMenu::Refresh() {
    const std::string mode = PlayOptions::Rules();
    const std::string today = DailyChallenge::Today();
    day_ = today;
    GameRecord daily;
    const bool dailyDone = DailyChallenge::Result(today, daily);
    const bool dailyTried = DailyChallenge::Tried(today);

    const auto& rows = RulesTable::Modes();
    for (size_t i = 0; i < modeBtns.size() && i < rows.size(); ++i)
        if (modeBtns[i]) modeBtns[i]->color = rows[i].rules.Name() == mode ? kOn : kOff;
    if (modeInfo) modeInfo->SetText(ModeText::ModeInfo(mode));
    if (results) results->SetText(Results::TallyLine(mode));
    if (lastGame) {
        GameRecord last;
        std::string lastMode;
        lastGame->SetText(Results::LastGame(last, lastMode)
                              ? ModeText::Pick("上一局 · ", "Last game · ") + ModeText::ModeName(lastMode) + " · " +
                                    Results::ShortSummary(last)
                              : ModeText::Pick("还没有玩过", "No game played yet"));
    }
    if (dailyLabel) {
        if (dailyDone)
            dailyLabel->SetText(DailyChallenge::ShareLine(today, daily));
        else if (dailyTried)
            dailyLabel->SetText(ModeText::Pick("今日挑战已用掉", "Today's challenge is spent"));
        else
            dailyLabel->SetText(ModeText::Pick("每日挑战 ", "Daily challenge ") + today);
    }
}
