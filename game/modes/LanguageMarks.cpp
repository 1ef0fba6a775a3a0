/*
 * Update polls ModeText::English() each frame and colours the language images from it, without a
 * RedrawStamp.
 */
#include "game/modes/LanguageMarks.h"

#include "engine/ui/Image.h"
#include "game/modes/ModeText.h"

void LanguageMarks::Update() {
    const bool english = ModeText::English();
    if (chinese) chinese->color = english ? kOff : kOn;
    if (english) this->english->color = english ? kOn : kOff;
}
