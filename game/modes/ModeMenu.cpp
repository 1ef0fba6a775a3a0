#include "game/modes/ModeMenu.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/BalanceModel.h"
#include "game/frame/UiManager.h"
#include "game/modes/DailyChallenge.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"
#include "game/modes/Results.h"
#include "game/rival/RivalPersona.h"
#include "game/screens/MainUI.h"

using Mode = DuelRules::Mode;

const engine::MethodTable& ModeMenu::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<ModeMenu>({
        {"ChooseClassic", &ModeMenu::ChooseClassic},
        {"ChooseFair", &ModeMenu::ChooseFair},
        {"NextRival", &ModeMenu::NextRival},
        {"OpenRecords", &ModeMenu::OpenRecords},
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

void ModeMenu::ChooseClassic() { PlayOptions::SetRules(Mode::Classic); }
void ModeMenu::ChooseFair() { PlayOptions::SetRules(Mode::Fair); }

void ModeMenu::OpenRecords() { UiManager::instance()->CreatUi("RecordsUI"); }

void ModeMenu::NextRival() {
    const auto& all = RivalPersona::All();
    const std::string now = PlayOptions::Rival();
    size_t i = 0;
    while (i < all.size() && now != all[i].name) ++i;
    PlayOptions::SetRival(all[(i + 1) % all.size()].name);
}

std::string ModeMenu::RivalOdds(const std::string& rival) {
    // A few milliseconds each, once a run.
    static std::map<std::string, std::pair<double, double>> odds;
    auto it = odds.find(rival);
    if (it == odds.end()) {
        const auto rules = DuelRules::FairWith(rival);
        if (!rules) return "";
        it = odds.emplace(rival, std::pair{BalanceModel(*rules, BalanceModel::Policy::Perfect).WinRate(),
                                           BalanceModel(*rules, BalanceModel::Policy::Random).WinRate()})
                 .first;
    }
    const int careful = static_cast<int>(std::lround(100 * it->second.first));
    const int random = static_cast<int>(std::lround(100 * it->second.second));
    return fmt::format("{} {}% · {} {}%", ModeText::Pick("细心的玩家胜率", "Careful player wins"), careful,
                       ModeText::Pick("随手乱选", "random"), random);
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
    const Mode mode = PlayOptions::Rules();
    const std::string today = DailyChallenge::Today();
    day_ = today;
    GameRecord daily;
    const bool dailyDone = DailyChallenge::Result(today, daily);
    const bool dailyTried = DailyChallenge::Tried(today);

    if (classicBtn) classicBtn->color = mode == Mode::Classic ? kOn : kOff;
    if (fairBtn) fairBtn->color = mode == Mode::Fair ? kOn : kOff;
    if (modeInfo)
        modeInfo->SetText(mode == Mode::Fair
                              ? ModeText::Pick("轮流先喝 · 对手也会看杯 · 每关可看广告补一次放大镜",
                                               "Turns alternate · the rival looks too · one ad refill a level")
                              : ModeText::Pick("原版规则：每轮你先喝，道具点一下就补",
                                               "The original rules: you drink first, items refill at a tap"));
    if (results) results->SetText(Results::TallyLine(mode));
    const bool fair = mode == Mode::Fair;
    if (rivalBtn && rivalBtn->activeSelf() != fair) rivalBtn->SetActive(fair);
    if (rivalInfo && rivalInfo->gameObject().activeSelf() != fair) rivalInfo->gameObject().SetActive(fair);
    if (fair) {
        const RivalPersona* rival = RivalPersona::Find(PlayOptions::Rival());
        if (rival && rivalLabel)
            rivalLabel->SetText(ModeText::Pick("对手：", "Rival: ") + ModeText::Pick(rival->chinese, rival->english) +
                                "  >");
        if (rival && rivalInfo)
            rivalInfo->SetText(ModeText::Pick(rival->lineZh, rival->lineEn) + "\n" + RivalOdds(rival->name));
    }
    if (lastGame) {
        GameRecord last;
        Mode lastMode = Mode::Classic;
        const std::string verified = Results::VerifiedLine();
        lastGame->SetText(Results::LastGame(last, lastMode)
                              ? ModeText::Pick("上一局 · ", "Last game · ") + ModeText::ModeName(lastMode) + " · " +
                                    Results::ShortSummary(last) + (verified.empty() ? "" : " · " + verified)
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
