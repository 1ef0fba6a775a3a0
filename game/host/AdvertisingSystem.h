#pragma once
#include <string>

// The game's calls into the host activity: advertisements, host pages, quitting and the
// channel settings. Every call is fire-and-forget; failures on the host side are dropped.
class AdvertisingSystem {
public:
    static void ADShowQuit();
    static void ShowPrivacy();
    static void ADShowMoreExciting();
    static void Call();
    static void CancelAccount();
    static void ADShowSceneNative();
    static void ADShowNative();
    static void ADShowInterstitial();
    static void ADShowAward(const std::string& award);
    static void ADCountDown();
    static void ADGetCompany();
    static void ADMoreGame(const std::string& game);
};
