#pragma once

namespace content {

// "Prefab/Boom/Water" and "Prefab/Boom/Poison": a glass with a sloshing liquid. The play
// cups all come from the water template, so they look alike.
class CupTemplates {
public:
    static void Register();
    // Poison dark and water light (the colour-blind-safe look), or both in their colours.
    static void SetColourSafe(bool safe);
};

}  // namespace content
