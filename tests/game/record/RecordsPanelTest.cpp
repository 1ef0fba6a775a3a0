#include <gtest/gtest.h>

#include <string>

#include "game/record/RecordsPanel.h"
#include "game/screens/LanguageManager.h"

// What a row of the Replays list says of each stored result, in both languages. A won
// game's stored line names the level it ended in (the third is "levels won 2").
TEST(RecordsPanel, EachResultReadsAsThePlayerLivedIt) {
    struct Case {
        const char* stored;
        const char* en;
        const char* zh;
    };
    const Case cases[] = {
        {"won, levels won 2", "won, all 3 levels", "胜利，三关全胜"},
        {"lost, levels won 0", "lost, levels won 0", "失败，赢了 0 关"},
        {"lost, levels won 2", "lost, levels won 2", "失败，赢了 2 关"},
        {"player 2 won, levels 2 to 1", "player 2 won, levels 2 to 1", "玩家 2 胜，2 比 1"},
        {"", "unfinished", "未完"},
    };
    const Language before = LanguageManager::mLanguage;
    for (const Case& c : cases) {
        LanguageManager::mLanguage = Language::English;
        EXPECT_EQ(RecordsPanel::ResultLine(c.stored), c.en) << c.stored;
        LanguageManager::mLanguage = Language::Chinese;
        EXPECT_EQ(RecordsPanel::ResultLine(c.stored), c.zh) << c.stored;
    }
    LanguageManager::mLanguage = before;
}
