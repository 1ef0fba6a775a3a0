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
class DesktopHost : public HostBridge {
public:
    struct Settings {
        std::string channelObject = "AndroidInfo";
        std::string channelMethod = "CallChannel";
        std::string channel = "support@lastsip.example\\true\\true\\true\\false\\true\\true\\true";
        std::string companyObject = "MoreGameCtrl";
        std::string companyMethod = "SetCompany";
        std::string company = "1/4/2";
        // The privacy page is a text that ships with the game, shown by this object.
        std::string privacyObject = "PrivacyPage";
        std::string privacyMethod = "Open";
        // Advertisements ("ADShowAward" with its tag, "ADShowMoreExciting" with none) play
        // on this object's text method, a stand-in screen that hands a reward's tag back.
        std::string rewardObject = "AdStandIn";
        std::string rewardMethod = "Play";
    };

    DesktopHost() = default;
    explicit DesktopHost(Settings settings) : settings_(std::move(settings)) {}

    // A settings file is a few lines; anything bigger is not one.
    static constexpr size_t kMaxSettingsBytes = 64 * 1024;

    // Reads settings from a JSON file (a regular file up to kMaxSettingsBytes); unknown or
    // missing members keep their defaults. Returns false (and a log line) when the file
    // cannot be read.
    static bool LoadSettings(const std::filesystem::path& file, Settings& out);

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view argument) override;

    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
};

}  // namespace engine
