#pragma once
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Prefs.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

// Our own small records in the preference store, as JSON texts read defensively: a
// member of another type reads as missing, and a text that is not a record of ours is
// kept aside under "<key>.bad" (older ones move on to ".bad.1" ...) with a log line, so
// the next write never replaces it unseen.
namespace StoredJson {

// Our records are flat; deeper is damage, and copying it would recurse that deep.
inline constexpr int kMaxDepth = 4;

// Raised by every change the modes store, so screens redraw their lines only then.
inline int& Revision() {
    static int revision = 0;
    return revision;
}

// Where an unreadable text of `key` is kept.
inline std::string AsideKey(const std::string& key) { return key + ".bad"; }

// Writes the record and flushes the store.
inline void Write(const std::string& key, const nlohmann::json& record) {
    engine::Prefs::SetString(key, record.dump());
    engine::Prefs::Save();
    ++Revision();
}

inline nlohmann::json Read(const std::string& key) {
    const auto text = engine::Prefs::GetText(key);
    if (!text) return nlohmann::json::object();
    bool tooDeep = false;
    nlohmann::json j = engine::Prefs::IsString(key) ? engine::JsonText::Parse(*text, kMaxDepth, &tooDeep)
                                                    : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_object()) return j;
    engine::Prefs::SetAside(AsideKey(key), *text);
    engine::Prefs::DeleteKey(key);
    engine::Prefs::Save();
    engine::Log::Warningf("{} could not be read{}; kept it as {} and started it afresh", key,
                          tooDeep ? " (nested too deep)" : "", AsideKey(key));
    ++Revision();
    return nlohmann::json::object();
}

template <class T>
T Get(const nlohmann::json& j, const char* key, T fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

// A whole number from `lo` to `hi`; one beyond saturates there. `fallback` for a member
// missing or not a whole number.
inline int Int(const nlohmann::json& j, const char* key, int lo, int hi, int fallback) {
    const auto it = j.find(key);
    if (it == j.end()) return fallback;
    const auto value = engine::JsonText::WholeNumber(*it);
    return value ? static_cast<int>(std::clamp<int64_t>(*value, lo, hi)) : fallback;
}

// A counter one up, staying at its largest value rather than wrapping.
inline int Bump(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

}  // namespace StoredJson
