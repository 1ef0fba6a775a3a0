#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The preference store: ints, floats and strings in one JSON file. Save() writes it
// atomically (temporary file, fsync, rename), so a crash never leaves a torn file. A file
// that cannot be read (or nested deeper than kMaxDepth) is kept aside as "<name>.bad" and
// the store starts empty; earlier ones kept aside move on to "<name>.bad.1" and so on.
class PrefsStore {
public:
    // The store holds flat values; a file nested deeper is not one of ours, and keeping it
    // would make every later save recurse that deep.
    static constexpr int kMaxDepth = 16;
    // How many unreadable texts are kept aside, the newest under the plain ".bad" name.
    static constexpr int kKeptAside = 5;

    // An in-memory store (nothing is written).
    PrefsStore() = default;
    // A store backed by dir/prefs.json; the directory is created when needed.
    explicit PrefsStore(std::filesystem::path dir);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0.f) const;
    std::string GetString(std::string_view key, const std::string& fallback = {}) const;
    // The stored value as it is: a string's own text, any other value as JSON text;
    // nothing when the key is not stored.
    std::optional<std::string> GetText(std::string_view key) const;
    bool IsString(std::string_view key) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, const std::string& value);
    // Stores `text` under `key`, moving what was there to "<key>.1", that to "<key>.2" and
    // so on; past kKeptAside the oldest is dropped. Nothing is lost to a second bad text.
    void SetAside(std::string_view key, const std::string& text);
    // Flushes to disk; false (and a log line) when it could not.
    bool Save();
    // Whether the folder takes a file now (made if needed; the record is not touched).
    // Always true for an in-memory store.
    bool CanWrite() const;
    // Saves that failed so far, and whether the latest one did: what the player is told.
    int failedSaves() const { return failedSaves_; }
    bool lastSaveFailed() const { return lastSaveFailed_; }

    const std::filesystem::path& file() const { return file_; }

private:
    void LoadFile();
    std::filesystem::path file_;
    nlohmann::ordered_json values_ = nlohmann::ordered_json::object();
    int failedSaves_ = 0;
    bool lastSaveFailed_ = false;
};

// The current world's preference store (an in-memory one when none is set).
class Prefs {
public:
    static PrefsStore& Store();
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static int GetInt(std::string_view key, int fallback = 0) { return Store().GetInt(key, fallback); }
    static float GetFloat(std::string_view key, float fallback = 0.f) { return Store().GetFloat(key, fallback); }
    static std::string GetString(std::string_view key, const std::string& fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int v) { Store().SetInt(key, v); }
    static void SetFloat(std::string_view key, float v) { Store().SetFloat(key, v); }
    static void SetString(std::string_view key, const std::string& v) { Store().SetString(key, v); }
    static std::optional<std::string> GetText(std::string_view key) { return Store().GetText(key); }
    static bool IsString(std::string_view key) { return Store().IsString(key); }
    static void SetAside(std::string_view key, const std::string& text) { Store().SetAside(key, text); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
