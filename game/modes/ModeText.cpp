/*
 * Reads the language afresh on each call; any value other than English gets the Chinese text.
 */
#include "game/modes/ModeText.h"

#include "game/screens/LanguageManager.h"

bool ModeText::English() { return LanguageManager::mLanguage == Language::English; }

std::string ModeText::ModeName(DuelRules::Mode mode) {
    if (mode == DuelRules::Mode::Fair) return Pick("公平对决", "Fair duel");
    return Pick("经典", "Classic");
}
