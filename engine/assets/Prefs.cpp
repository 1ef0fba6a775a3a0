#include "engine/assets/Prefs.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/assets/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

PrefsStore::PrefsStore(std::filesystem::path dir) : file_(dir / "prefs.json") { LoadFile(); }

void PrefsStore::LoadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    auto parsed = nlohmann::ordered_json::parse(ss.str(), nullptr, false);
    if (in.bad() || parsed.is_discarded() || !parsed.is_object()) {
        std::filesystem::path bad = file_;
        bad += ".bad";
        std::filesystem::rename(file_, bad, ec);
        Log::Errorf("Prefs: {} could not be read; kept it as {} and started with empty preferences", file_.string(),
                    bad.string());
        return;
    }
    values_ = std::move(parsed);
}

bool PrefsStore::HasKey(std::string_view key) const { return values_.contains(key); }

void PrefsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PrefsStore::DeleteAll() { values_ = nlohmann::ordered_json::object(); }

int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void PrefsStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void PrefsStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = static_cast<double>(value); }
void PrefsStore::SetString(std::string_view key, const std::string& value) { values_[std::string(key)] = value; }

bool PrefsStore::Save() {
    if (file_.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (!AtomicFile::Write(file_, values_.dump(2))) {
        Log::Errorf("Prefs: could not write {}; the previous file is unchanged", file_.string());
        return false;
    }
    return true;
}

PrefsStore& Prefs::Store() {
    static PrefsStore memoryOnly;
    PrefsStore* p = World::HasCurrent() ? World::Current().prefs() : nullptr;
    return p ? *p : memoryOnly;
}

}  // namespace engine
