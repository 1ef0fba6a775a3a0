/*
 * Answers named calls by posting a configured message to an object in the current world, or by
 * quitting the application. LoadSettings reads the objects, methods and values of those messages
 * from a small JSON file; the two Call overloads log the call, compare its name with the names in
 * settings_ and post the matching message. The names themselves are not among the keys read from
 * the file.
 */
#include "engine/platform/DesktopHost.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

bool DesktopHost::LoadSettings(const std::filesystem::path& file, Settings& out) {
    // A device or a pipe would be read without end (or wait for ever): only a plain file
    // of a settings file's size will do.
    std::error_code ec;
    // With an error_code this does not throw; a missing file gives false and is refused here too.
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Errorf("Host settings: {} is not a regular file", file.string());
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size > kMaxSettingsBytes) {
        Log::Errorf("Host settings: {} is larger than {} bytes", file.string(), kMaxSettingsBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Errorf("Host settings: cannot open {}", file.string());
        return false;
    }
    // Read no more than the limit even if the file grows meanwhile.
    std::string text(kMaxSettingsBytes + 1, '\0');
    // Asks for one byte more than the limit: a file of exactly the limit passes, and a longer one
    // fills the extra byte and is refused below. A shorter file ends the read early, so gcount
    // gives its true size.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) {
        Log::Errorf("Host settings: {} is larger than {} bytes", file.string(), kMaxSettingsBytes);
        return false;
    }
    // The false turns exceptions off, so malformed text comes back as a discarded value.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("Host settings: {} is not a JSON object", file.string());
        return false;
    }
    // A key that is missing or not a string leaves the field as the caller set it. As nothing is
    // taken before the checks above, a failed load leaves `out` untouched.
    auto take = [&](const char* key, std::string& field) {
        if (auto it = j.find(key); it != j.end() && it->is_string()) field = it->get<std::string>();
    };
    take("channelObject", out.channelObject);
    take("channelMethod", out.channelMethod);
    take("channel", out.channel);
    take("companyObject", out.companyObject);
    take("companyMethod", out.companyMethod);
    take("company", out.company);
    take("privacyObject", out.privacyObject);
    take("privacyMethod", out.privacyMethod);
    take("rewardObject", out.rewardObject);
    take("rewardMethod", out.rewardMethod);
    return true;
}

void DesktopHost::Call(std::string_view method) {
    Log::Infof("[host] {}", method);
    // An empty name is no call: it must not match a call without one.
    if (method.empty()) return;
    World& w = World::Current();
    // The first match wins, so if two calls are given the same name only the earlier branch
    // answers.
    if (method == settings_.quitCall) {
        Application::Quit();
    } else if (method == settings_.channelCall) {
        w.PostMessage(settings_.channelObject, settings_.channelMethod, settings_.channel);
    } else if (method == settings_.privacyCall) {
        w.PostMessage(settings_.privacyObject, settings_.privacyMethod, "");
    } else if (method == settings_.moreFunCall) {
        // Goes to the same object and method as a reward, but with empty text where the reward
        // call passes its argument.
        w.PostMessage(settings_.rewardObject, settings_.rewardMethod, "");
    } else if (method == settings_.companyCall) {
        w.PostMessage(settings_.companyObject, settings_.companyMethod, settings_.company);
    }
}

void DesktopHost::Call(std::string_view method, std::string_view argument) {
    Log::Infof("[host] {}({})", method, argument);
    // Without the check for an empty name, an empty rewardCall would match it and post a reward
    // message.
    if (!method.empty() && method == settings_.rewardCall)
        World::Current().PostMessage(settings_.rewardObject, settings_.rewardMethod, std::string(argument));
}

}  // namespace engine
