#pragma once

// The steps screens share when they lead back to the main menu.
class ScreenFlow {
public:
    // Host native ad, load "Main", close the open panels, open the main menu.
    static void ToMain();
};
