#pragma once
#include "game/modes/ModeText.h"
#include "game/modes/StoredJson.h"

// When a screen's lines need writing again: the language or something stored changed.
// Checking costs two integers a frame, so the lines are not rebuilt every frame.
struct RedrawStamp {
    int language = -1;
    int revision = -1;

    bool Changed() {
        const int lang = ModeText::English() ? 1 : 0;
        if (lang == language && StoredJson::Revision() == revision) return false;
        language = lang;
        revision = StoredJson::Revision();
        return true;
    }
    void Invalidate() { language = -1; }
};
