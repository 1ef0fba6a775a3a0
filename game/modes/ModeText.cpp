/*
 * Chooses between the Chinese and English texts by the language set at the time of the call, so a
 * text must be fetched again after a switch.
 */
#include "game/modes/ModeText.h"

#include "game/duel/RulesTable.h"
#include "game/screens/LanguageManager.h"

bool ModeText::English() { return LanguageManager::mLanguage == Language::English; }

namespace {
// An unknown mode gets the table's first row, so the table must not be empty.
const RulesTable::Mode& Row(const std::string& mode) {
    const RulesTable::Mode* row = RulesTable::FindMode(mode);
    return row ? *row : RulesTable::Modes().front();
}
}  // namespace

std::string ModeText::ModeName(const std::string& mode) { return Pick(Row(mode).zhName, Row(mode).enName); }

std::string ModeText::ModeInfo(const std::string& mode) { return Pick(Row(mode).zhInfo, Row(mode).enInfo); }
