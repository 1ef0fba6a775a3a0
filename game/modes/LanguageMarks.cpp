/*
 * Recolours both buttons from the current language on every Update, so a language switch needs no
 * call here.
 */
#include "game/modes/LanguageMarks.h"

#include "engine/ui/Image.h"
#include "game/modes/ModeText.h"

void LanguageMarks::Update() {
    const bool on = ModeText::English();
    if (chinese) chinese->color = on ? kOff : kOn;
    if (english) english->color = on ? kOn : kOff;
}
