#pragma once
#include <string>

#include "engine/platform/DesktopHost.h"
#include "engine/platform/JniHostBridge.h"

// What the engine's host and platform code needs to know of this game, handed to it at
// start: the program's and the data folder's names, the host's call names and who
// receives its answers on the desktop, and the phone's player class.
class HostDescription {
public:
    static constexpr const char* kTitle = "Last Sip";
    static constexpr const char* kProgram = "last-sip";
    // The data folder's name under the platform's place for it.
    static constexpr const char* kDataFolder = "last-sip";
    // Points the program at another assets tree.
    static constexpr const char* kAssetsVariable = "LASTSIP_ASSETS";

    // The desktop's answers as a fresh start has them (a --host-config file changes the
    // texts and receivers, never the call names).
    static engine::DesktopHost::Settings Desktop();
    static engine::JniHostBridge::Options Phone();
};
