/*
 * Fills a list of up to five kept games and lets each row's controls act on the game it shows.
 * Each opening reads the records again and leaves a row's file and share code in files_ and
 * codes_, at the same index as its text. A press brings its row as text, which Row turns into an
 * index into those arrays. Playing back goes to Replayer, while reviewing and starting a pasted
 * game go to whoever set the static listeners.
 */
#include "game/record/RecordsPanel.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/frame/UiManager.h"
#include "game/record/DuelRecord.h"
#include "game/record/Recorder.h"
#include "game/record/Replayer.h"
#include "game/screens/LanguageManager.h"

namespace {

std::string Pick(const std::string& zh, const std::string& en) {
    return LanguageManager::mLanguage == Language::English ? en : zh;
}

// The row comes as one digit, "0" to "4"; other text, such as "5", "12" or an empty one, gives -1,
// which callers must check before indexing.
int Row(const std::string& text) {
    const int row = text.size() == 1 ? text[0] - '0' : -1;
    return row >= 0 && row < RecordsPanel::kRows ? row : -1;
}

}  // namespace

// The last digit is taken as the levels count: "lost, levels won 1" gives 1. In "player 2 won,
// levels 2 to 1" the winner stands at index 7 and the first score six characters from the end, so
// a change to that wording, or a score of two digits, would break the row.
std::string RecordsPanel::ResultLine(const std::string& result) {
    const bool won = result.rfind("won", 0) == 0;
    const size_t digit = result.find_last_of("0123456789");
    if (result.empty() || digit == std::string::npos) return Pick("未完", "unfinished");
    const int levels = result[digit] - '0';
    // "player 2 won, levels 2 to 1"
    if (result.rfind("player ", 0) == 0 && result.size() > 7 && LanguageManager::mLanguage != Language::English)
        return fmt::format("玩家 {} 胜，{} 比 {}", result[7], result[result.size() - 6], levels);
    if (result.rfind(DuelRecord::kUnfinished, 0) == 0)
        return LanguageManager::mLanguage == Language::English ? result : fmt::format("第 {} 关时离开，未下完", levels);
    // A won game's line counts the level it ended in, not the three it won.
    if (won) return Pick("胜利，三关全胜", "won, all 3 levels");
    return LanguageManager::mLanguage == Language::English ? result : fmt::format("失败，赢了 {} 关", levels);
}

const engine::MethodTable& RecordsPanel::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<RecordsPanel>({
        {"Watch", &RecordsPanel::Watch},
        {"Share", &RecordsPanel::Share},
        {"Review", &RecordsPanel::Review},
        {"Paste", &RecordsPanel::Paste},
        {"Close", &RecordsPanel::Close},
    });
    return table;
}

// The reason for an earlier refused paste must not show at the next opening.
void RecordsPanel::OnEnable() {
    if (pasteNote) pasteNote->SetText("");
    Refresh();
}

void RecordsPanel::Refresh() {
    const auto kept = Recorder::Kept();
    int shown = 0;
    for (const auto& file : kept) {
        // Only records that load take a row, so an unreadable file leaves no gap and an older game
        // moves up.
        if (shown == kRows) break;
        std::string why;
        const auto record = DuelRecord::Load(file.string(), why);
        if (!record) continue;
        // Drops the first five characters and keeps the next eleven: month to minute in an ISO
        // time. A shorter text is shown whole.
        std::string when = record->started.size() >= 16 ? record->started.substr(5, 11) : record->started;
        std::replace(when.begin(), when.end(), 'T', ' ');
        std::string mode = record->rules == "fair" ? Pick("公平对决", "Fair duel") : Pick("经典", "Classic");
        if (!record->daily.empty()) mode += Pick(" · 每日挑战", " · daily");
        if (record->players == 2) mode += Pick(" · 双人", " · 2 players");
        const bool verified = record->Verify().ok;
        const std::string line =
            fmt::format("{}  {}\n{}{}", when, mode, ResultLine(record->result),
                        verified ? Pick(" · 杯局已验证", " · racks verified") : Pick(" · 未能验证", " · not verified"));
        if (lines[shown]) lines[shown]->SetText(line);
        files_[shown] = file;
        codes_[shown] = record->ShareCode();
        if (watch[shown]) watch[shown]->SetActive(true);
        // A game for two has no rival's play to weigh.
        if (review[shown]) review[shown]->SetActive(record->players == 1);
        if (share[shown]) share[shown]->SetActive(!codes_[shown].empty());
        if (lines[shown]) lines[shown]->gameObject().SetActive(true);
        ++shown;
    }
    // Rows past the last game lose their file and code as well as their controls, so Watch, Share
    // and Review find nothing left from an earlier filling.
    for (int i = shown; i < kRows; ++i) {
        files_[i].clear();
        codes_[i].clear();
        if (lines[i]) lines[i]->gameObject().SetActive(false);
        if (watch[i]) watch[i]->SetActive(false);
        if (review[i]) review[i]->SetActive(false);
        if (share[i]) share[i]->SetActive(false);
    }
    if (empty) empty->gameObject().SetActive(shown == 0);
}

void RecordsPanel::Watch(const std::string& row) {
    const int i = Row(row);
    if (i < 0 || files_[i].empty()) return;
    Replayer::Watch(files_[i]);
}

void RecordsPanel::Share(const std::string& row) {
    const int i = Row(row);
    if (i < 0 || codes_[i].empty()) return;
    engine::Application::SetClipboardText(codes_[i]);
}

void RecordsPanel::Review(const std::string& row) {
    const int i = Row(row);
    if (i < 0 || files_[i].empty() || !onReview) return;
    onReview(files_[i]);
}

// Only a game that started returns early. Otherwise why holds the reason to show: the panel's own
// for a blank clipboard or no listener, the reader's for other text, or the listener's when it
// refused the code.
void RecordsPanel::Paste() {
    const std::string text = engine::Application::GetClipboardText();
    std::string why;
    const auto code = DuelRecord::ReadShareCode(text, why);
    if (!code)
        why = text.find_first_not_of(" \t\r\n") == std::string::npos
                  ? Pick("剪贴板里没有分享代码", "The clipboard holds no share code")
                  : Pick("剪贴板里的不是分享代码（以 LS1- 开头）", "Not a share code: " + why);
    else if (onPlayCode && onPlayCode(*code, why))
        return;
    else if (!onPlayCode)
        why = Pick("这里不能开始分享的对局", "A shared game cannot start from here");
    engine::Log::Infof("[share] paste refused: {}", why);
    if (pasteNote) pasteNote->SetText(why);
}

void RecordsPanel::Close() { UiManager::instance()->CloseUiByName("RecordsUI"); }
