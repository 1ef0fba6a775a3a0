#pragma once

namespace content {

// A scene for trying the interface widgets by hand: the sample grid list of 100 people,
// a star icon to drag that drops back into its slot, a NewButton and a MyButton whose
// labels count clicks, double clicks and long presses, and a figure whose animator the
// five state buttons drive through idle, run, attack, hurt and death.
class WidgetsScene {
public:
    static void Register();
};

}  // namespace content
