/*
 * Reads the colour-safe option in Start alone and restyles whichever popup parts are set.
 */
#include "content/RevealLook.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/modes/PlayOptions.h"

namespace content {

void RevealLook::Start() {
    const bool safe = PlayOptions::ColourSafe();
    if (stripes) stripes->SetActive(safe);
    // Any stripes are already switched off here; plates and text keep their existing colours.
    if (!safe) return;
    if (poisonPlate) poisonPlate->color = {0.03f, 0.03f, 0.03f, 0.95f};
    if (waterPlate) waterPlate->color = {0.86f, 0.93f, 1.f, 0.95f};
    if (waterText) waterText->color = {0.05f, 0.08f, 0.14f, 1.f};
}

}  // namespace content
