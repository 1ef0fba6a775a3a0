/*
 * Keeps preferences in memory as one JSON object, read from disk once at construction; setters and
 * deletes change only that object until Save writes it whole through AtomicFile. The typed getters
 * return their fallback for a missing key or a value that does not fit. An empty file_ marks a
 * memory-only store, for which Save and CanWrite succeed without touching the disk.
 */
#include "engine/assets/Prefs.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>

#include "engine/assets/AtomicFile.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Makes room under `base` for one more kept-aside item: base.(keep-2) -> base.(keep-1),
// ..., base -> base.1. `move(from, to)` overwrites `to` and does nothing without `from`.
template <class Move>
void ShiftAside(const std::string& base, int keep, Move move) {
    const auto name = [&](int i) { return i == 0 ? base : base + "." + std::to_string(i); };
    // Starts at the old end so that nothing is overwritten before it has moved: with keep 5, .3
    // goes to .4 first, dropping the old .4, and base goes to .1 last.
    for (int i = keep - 1; i >= 1; --i) move(name(i - 1), name(i));
}

}  // namespace

PrefsStore::PrefsStore(std::filesystem::path dir) : file_(dir / "prefs.json") { LoadFile(); }

void PrefsStore::LoadFile() {
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    bool tooDeep = false;
    // Returning false makes the parser drop a value, not stop, so the flag records that the limit
    // was passed.
    const nlohmann::ordered_json::parser_callback_t depthCheck = [&tooDeep](int depth, auto, auto&) {
        if (depth > kMaxDepth) tooDeep = true;
        return !tooDeep;
    };
    // The last argument turns exceptions off; bad syntax comes back as a discarded value.
    auto parsed = nlohmann::ordered_json::parse(ss.str(), depthCheck, false);
    // Valid JSON such as [] is refused too, because the lookups by key need an object.
    if (in.bad() || tooDeep || parsed.is_discarded() || !parsed.is_object()) {
        const std::string bad = file_.string() + ".bad";
        ShiftAside(bad, kKeptAside, [](const std::string& from, const std::string& to) {
            std::error_code moveError;
            if (std::filesystem::exists(from, moveError)) std::filesystem::rename(from, to, moveError);
        });
        // Moved out of the way because the next Save replaces file_.
        std::filesystem::rename(file_, bad, ec);
        Log::Errorf("Prefs: {} could not be read{}; kept it as {} and started with empty preferences", file_.string(),
                    tooDeep ? " (nested too deep)" : "", bad);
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

// A value stored as 5.0 counts as a float and gives the fallback; with a 32-bit int, so does
// 3000000000.
int PrefsStore::GetInt(std::string_view key, int fallback) const {
    auto it = values_.find(key);
    // Only a value an int holds: a wider one would wrap onto another.
    if (it == values_.end() || !it->is_number_integer()) return fallback;
    const auto value = JsonText::WholeNumber(*it);
    return value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max()
               ? static_cast<int>(*value)
               : fallback;
}

// Whole numbers are accepted, so a key set with SetInt can be read here, while GetInt refuses one
// set with SetFloat.
float PrefsStore::GetFloat(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->is_number()) return fallback;
    // Narrowing a double beyond the float range is undefined.
    const double value = it->get<double>();
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value)
                                                                                         : fallback;
}

std::string PrefsStore::GetString(std::string_view key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string() ? it->get<std::string>() : fallback;
}

std::optional<std::string> PrefsStore::GetText(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Indent -1 gives compact text on one line, and the replace handler keeps invalid UTF-8 from
    // throwing.
    return it->is_string() ? it->get<std::string>()
                           : it->dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool PrefsStore::IsString(std::string_view key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->is_string();
}

void PrefsStore::SetAside(std::string_view key, const std::string& text) {
    ShiftAside(std::string(key), kKeptAside, [this](const std::string& from, const std::string& to) {
        auto it = values_.find(from);
        if (it == values_.end()) return;
        // Copied first: inserting `to` may move the values around.
        nlohmann::ordered_json value = std::move(*it);
        // Erased so that a gap in the chain leaves no duplicate: with only "<key>.1" stored, it
        // moves to .2 and nothing would overwrite the old entry.
        values_.erase(from);
        values_[to] = std::move(value);
    });
    values_[std::string(key)] = text;
}

void PrefsStore::SetInt(std::string_view key, int value) { values_[std::string(key)] = value; }
void PrefsStore::SetFloat(std::string_view key, float value) { values_[std::string(key)] = static_cast<double>(value); }
void PrefsStore::SetString(std::string_view key, const std::string& value) { values_[std::string(key)] = value; }

bool PrefsStore::Save() {
    if (file_.empty()) return true;
    std::error_code ec;
    // A failure here is not reported by itself; the result of Write decides.
    std::filesystem::create_directories(file_.parent_path(), ec);
    lastSaveFailed_ = !AtomicFile::Write(file_, values_.dump(2));
    if (lastSaveFailed_) {
        // This count only grows, while the flag follows the latest attempt: two failures and then
        // a success leave 2 and false.
        ++failedSaves_;
        Log::Errorf("Prefs: could not write {}; the previous file is unchanged", file_.string());
        return false;
    }
    return true;
}

bool PrefsStore::CanWrite() const {
    if (file_.empty()) return true;
    if (!AtomicFile::Lasting()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path probe = file_.string() + ".probe";
    bool ok = false;
    {
        // The inner scope closes the stream before the probe is removed, as Windows may refuse to
        // delete an open file.
        std::ofstream out(probe, std::ios::binary | std::ios::trunc);
        // Without the flush, a write error could stay hidden in the buffer until the stream
        // closes, after ok is set.
        ok = out && out.write("ok", 2) && out.flush();
    }
    std::filesystem::remove(probe, ec);
    return ok;
}

PrefsStore& Prefs::Store() {
    // Static, so values set without a world store last between calls, until the program ends.
    static PrefsStore memoryOnly;
    PrefsStore* p = World::HasCurrent() ? World::Current().prefs() : nullptr;
    return p ? *p : memoryOnly;
}

}  // namespace engine
