#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Prefs.h"

// Our own small records in the preference store, as JSON texts read defensively: a
// damaged text reads as an empty record, a member of another type as missing.
namespace StoredJson {

// Raised by every change the modes store, so screens redraw their lines only then.
inline int& Revision() {
    static int revision = 0;
    return revision;
}

// Writes the record and flushes the store.
inline void Write(const std::string& key, const nlohmann::json& record) {
    engine::Prefs::SetString(key, record.dump());
    engine::Prefs::Save();
    ++Revision();
}

inline nlohmann::json Read(const std::string& key) {
    const nlohmann::json j = nlohmann::json::parse(engine::Prefs::GetString(key, "{}"), nullptr, false);
    return j.is_object() ? j : nlohmann::json::object();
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

}  // namespace StoredJson
