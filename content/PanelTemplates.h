#pragma once

namespace content {

// The panels under "Prefab/UI/": the five screens, the won-game screen and the two duel
// popups, every label in both languages.
class PanelTemplates {
public:
    static void Register();
};

}  // namespace content
