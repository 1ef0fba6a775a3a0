#pragma once
#include <optional>
#include <string>

namespace MyNamespace {

// The channel settings the host sends as one backslash-separated text.
class AndroidParmInfo {
public:
    std::optional<std::string> mail;
    bool moreGames = false;
    bool ysclBtn = false;
    bool showMail = false;
    bool showAdIcon = false;
    bool showExit = false;
    bool showLogout = false;
    bool showThirdPartyInfo = false;

    // Fields by position; missing ones stay false, extra ones are ignored. Nothing (and
    // `error` says why) when a flag reads neither true nor false.
    static std::optional<AndroidParmInfo> Parse(const std::string& info, std::string* error = nullptr);
    // "true"/"false" in any letter case, blanks around allowed.
    static std::optional<bool> ParseFlag(const std::string& text);
};

}  // namespace MyNamespace
