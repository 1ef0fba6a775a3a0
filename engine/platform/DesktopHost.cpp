#include "engine/platform/DesktopHost.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

bool DesktopHost::LoadSettings(const std::filesystem::path& file, Settings& out) {
    std::ifstream in(file);
    if (!in) {
        Log::Errorf("Host settings: cannot open {}; using the defaults", file.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto j = nlohmann::json::parse(ss.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Errorf("Host settings: {} is not a JSON object; using the defaults", file.string());
        return false;
    }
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
    World& w = World::Current();
    if (method == "ADShowQuit") {
        Application::Quit();
    } else if (method == "ScriptsCallChannel") {
        w.PostMessage(settings_.channelObject, settings_.channelMethod, settings_.channel);
    } else if (method == "ShowPrivacy") {
        w.PostMessage(settings_.privacyObject, settings_.privacyMethod, "");
    } else if (method == "ADGetCompany") {
        w.PostMessage(settings_.companyObject, settings_.companyMethod, settings_.company);
    }
}

void DesktopHost::Call(std::string_view method, std::string_view argument) {
    Log::Infof("[host] {}({})", method, argument);
    if (method == "ADShowAward")
        World::Current().PostMessage(settings_.rewardObject, settings_.rewardMethod, std::string(argument));
}

}  // namespace engine
