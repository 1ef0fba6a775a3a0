/*
 * Turns the host's text into settings by cutting it at each backslash and reading the pieces by
 * position. The first piece is the mail, and up to seven flags follow. One unreadable flag rejects
 * the whole text.
 */
#include "game/host/AndroidParmInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "game/data/Util.h"

namespace MyNamespace {

std::optional<bool> AndroidParmInfo::ParseFlag(const std::string& text) {
    std::string t = Util::Trim(text);
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}

std::optional<AndroidParmInfo> AndroidParmInfo::Parse(const std::string& info, std::string* error) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t sep = info.find('\\', start);
        // Runs at least once, so fields[0] exists even for an empty text.
        fields.push_back(info.substr(start, sep == std::string::npos ? std::string::npos : sep - start));
        if (sep == std::string::npos) break;
        start = sep + 1;
    }
    AndroidParmInfo out;
    // The mail is the host's text, shown as received; only the flags are read leniently.
    out.mail = fields[0];
    bool* flags[] = {&out.moreGames, &out.ysclBtn,    &out.showMail,          &out.showAdIcon,
                     &out.showExit,  &out.showLogout, &out.showThirdPartyInfo};
    // Flag i sits in field i + 1: "a\true\false" sets moreGames to true and ysclBtn to false, then
    // stops.
    for (size_t i = 0; i < 7 && i + 1 < fields.size(); ++i) {
        const auto flag = ParseFlag(fields[i + 1]);
        if (!flag) {
            if (error) *error = fmt::format("field {} is \"{}\", not true or false", i + 1, fields[i + 1]);
            return std::nullopt;
        }
        *flags[i] = *flag;
    }
    return out;
}

}  // namespace MyNamespace
