/*
 * Forwards each request to the host by method name, with at most one text argument and no result
 * for the caller. The quoted names are the contract with the host, so changing one breaks that
 * call, while the C++ names matter only to the game.
 */
#include "game/host/AdvertisingSystem.h"

#include "engine/core/Log.h"
#include "engine/platform/HostBridge.h"

using engine::HostBridge;
using engine::Log;

void AdvertisingSystem::ADShowQuit() { HostBridge::CallHost("ADShowQuit"); }

void AdvertisingSystem::ShowPrivacy() { HostBridge::CallHost("ShowPrivacy"); }

void AdvertisingSystem::ADShowMoreExciting() {
    Log::Info("ADShowMoreExciting");
    HostBridge::CallHost("ADShowMoreExciting");
}

// HandlerAndroidInfo sends this on waking to ask for the channel settings; the answer comes back
// as a separate call to its CallChannel.
void AdvertisingSystem::Call() {
    Log::Info("发送消息");
    HostBridge::CallHost("ScriptsCallChannel");
}

void AdvertisingSystem::CancelAccount() {
    Log::Info("CancelAccount");
    HostBridge::CallHost("CancelAccount");
}

void AdvertisingSystem::ADShowSceneNative() {
    Log::Info("ADShowSceneNative");
    HostBridge::CallHost("ADShowSceneNative");
}

void AdvertisingSystem::ADShowNative() {
    Log::Info("ADShowNative");
    HostBridge::CallHost("ADShowNative");
}

void AdvertisingSystem::ADShowInterstitial() {
    Log::Info("ADShowCpVideoAd");
    HostBridge::CallHost("ADShowInterstitial");
}

void AdvertisingSystem::ADShowAward(const std::string& award) { HostBridge::CallHost("ADShowAward", award); }

void AdvertisingSystem::ADCountDown() {
    Log::Info("ADCountDown");
    HostBridge::CallHost("ADCountDown");
}

void AdvertisingSystem::ADGetCompany() { HostBridge::CallHost("ADGetCompany"); }

void AdvertisingSystem::ADMoreGame(const std::string& game) { HostBridge::CallHost("ADMoreGame", game); }
