#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/HostBridge.h"

namespace engine {

// The host on a desktop: there are no ads or host pages, so each call is logged; the quit
// flow ends the program cleanly; the channel and company questions are answered from a
// small JSON settings file, as messages to named objects, like the phone's host does.
// Which calls mean what, and who receives the answers, is the game's to say: it hands
// its description in as the settings (the defaults answer nothing).
class DesktopHost : public HostBridge {
public:
    struct Settings {
        // The host's call names the desktop answers.
        std::string quitCall, channelCall, companyCall, privacyCall;
        // Advertisements: the rewarded one carries its tag, the other none.
        std::string rewardCall, moreFunCall;
        std::string channelObject, channelMethod, channel;
        std::string companyObject, companyMethod, company;
        // The privacy page is a text that ships with the game, shown by this object.
        std::string privacyObject, privacyMethod;
        // Advertisements play on this object's text method, a stand-in screen that hands
        // a reward's tag back.
        std::string rewardObject, rewardMethod;
    };

    DesktopHost() = default;
    explicit DesktopHost(Settings settings) : settings_(std::move(settings)) {}

    // A settings file is a few lines; anything bigger is not one.
    static constexpr size_t kMaxSettingsBytes = 64 * 1024;

    // Reads settings from a JSON file (a regular file up to kMaxSettingsBytes); unknown or
    // missing members keep what `out` held. The call names are not read from it. Returns false (and a log line) when
    // the file cannot be read.
    static bool LoadSettings(const std::filesystem::path& file, Settings& out);

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view argument) override;

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
};

}  // namespace engine
