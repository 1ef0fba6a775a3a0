#include "game/data/PlayerData.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string_view>
#include <type_traits>
#include <unordered_set>

#include "engine/assets/Prefs.h"
#include "engine/core/Log.h"
#include "engine/core/NumberParse.h"
#include "game/data/DebugSwitch.h"

namespace {

using Json = nlohmann::ordered_json;

void DebugLog(std::string_view line) {
    if (DebugSwitch::on) engine::Log::Info(line);
}

// Splits like the award format expects: n separators give n + 1 parts, empty ones kept.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

std::string_view Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Optional blanks around, an optional sign, then the number; nothing on overflow, and for
// a fraction nothing that is not finite.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    T value{};
    if constexpr (std::is_floating_point_v<T>) {
        // Not every standard library the game builds with has the floating-point from_chars.
        if (!engine::ParseFloat(text, value) || !std::isfinite(value)) return std::nullopt;
    } else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    }
    return value;
}

// Calls fn(id text, id, amount) for each "id:amount" entry of a ';'-separated list, in order;
// at the first entry without exactly one ':' or with a side that does not read, logs and
// returns false (the entries before it have been seen).
template <class Amount, class Fn>
bool EachEntry(std::string_view list, Fn&& fn) {
    for (std::string_view entry : Split(list, ';')) {
        const std::vector<std::string_view> parts = Split(entry, ':');
        std::optional<int32_t> id;
        std::optional<Amount> amount;
        if (parts.size() == 2) {
            id = ParseNumber<int32_t>(parts[0]);
            amount = ParseNumber<Amount>(parts[1]);
        }
        if (!id || !amount) {
            DebugLog("奖励异常");
            return false;
        }
        fn(parts[0], *id, *amount);
    }
    return true;
}

// Truncates toward zero; out-of-range products saturate instead of wrapping.
int32_t TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value < -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Reading the stored form: each member is optional, but one that is present must have
// its field's type, or the whole text is refused (and kept aside by the caller).
class Reader {
public:
    std::string error;

    bool Bool(const nlohmann::json& obj, const char* name, bool& out) {
        const auto it = obj.find(name);
        if (it == obj.end()) return true;
        if (!it->is_boolean()) return Fail(name, "true or false");
        out = it->get<bool>();
        return true;
    }

    template <class T>
    bool Integer(const nlohmann::json& obj, const char* name, T& out) {
        const auto it = obj.find(name);
        if (it == obj.end()) return true;
        bool fits = false;
        if (it->is_number_unsigned())
            fits = it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max());
        else if (it->is_number_integer())
            fits = it->get<int64_t>() >= std::numeric_limits<T>::min() &&
                   it->get<int64_t>() <= std::numeric_limits<T>::max();
        if (!fits) return Fail(name, sizeof(T) == 8 ? "a 64-bit integer" : "a 32-bit integer");
        out = static_cast<T>(it->is_number_unsigned() ? static_cast<int64_t>(it->get<uint64_t>()) : it->get<int64_t>());
        return true;
    }

    bool Date(const nlohmann::json& obj, const char* name, DateTime& out) {
        const auto it = obj.find(name);
        if (it == obj.end()) return true;
        std::optional<DateTime> parsed;
        if (it->is_string()) parsed = DateTime::ParseInvariant(it->get_ref<const std::string&>());
        if (!parsed) return Fail(name, "a date-time written MM/dd/yyyy HH:mm:ss");
        out = *parsed;
        return true;
    }

    bool Task(const std::string& key, const nlohmann::json& obj, TaskInfo& out) {
        if (!obj.is_object()) {
            error = fmt::format("task \"{}\" is not an object", key);
            return false;
        }
        const bool ok =
            Integer(obj, "taskId", out.taskId) && Integer(obj, "taskState", out.taskState) &&
            Integer(obj, "taskTargetNumber", out.taskTargetNumber) && Integer(obj, "tasktype", out.tasktype) &&
            Integer(obj, "taskPrepositionTaskID", out.taskPrepositionTaskID) && Bool(obj, "isUnlock", out.isUnlock);
        if (!ok) error = fmt::format("task \"{}\": {}", key, error);
        return ok;
    }

private:
    bool Fail(const char* name, const char* expected) {
        error = fmt::format("\"{}\" is not {}", name, expected);
        return false;
    }
};

// The task keys in the order they are stored, each once. The record is parsed into a
// sorted map (an ordered one finds each key by a linear search: 100k tasks took half a
// minute), so the stored order is read in a second, flat pass.
class TaskOrder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::vector<std::string> keys;

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        const bool table = open_.size() == 1 && topKey_ == "palyerTaskDic";
        // A record naming the table twice is read with the last one, as the parser keeps it.
        if (table) keys.clear(), seen_.clear();
        open_.push_back(table);
        return true;
    }
    bool key(string_t& val) override {
        if (open_.size() == 1) topKey_ = val;
        if (open_.size() == 2 && open_.back() && seen_.insert(val).second) keys.push_back(val);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        open_.push_back(false);
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool Value() { return true; }
    bool Close() {
        if (!open_.empty()) open_.pop_back();
        if (open_.size() == 1) topKey_.clear();
        return true;
    }
    // One entry per open object or array: whether it is the task table.
    std::vector<bool> open_;
    std::string topKey_;
    std::unordered_set<std::string> seen_;
};

}  // namespace

PlayerData::PlayerData() : playerLogoutTime(clock()) { isSave = true; }

std::shared_ptr<PlayerData> PlayerData::GetLocalData() {
    if (!engine::Prefs::HasKey(kPrefsKey)) {
        DebugLog("未找到本地玩家数据------>新建");
        return std::make_shared<PlayerData>();
    }
    // A value that is not a string is kept as its own JSON text, not as "".
    const std::string text = engine::Prefs::GetText(kPrefsKey).value_or("");
    std::string error = "not a string";
    if (engine::Prefs::IsString(kPrefsKey)) {
        if (std::shared_ptr<PlayerData> record = FromJson(text, error)) {
            DebugLog(text);
            return record;
        }
    }
    // Moved aside rather than overwritten: the next save would otherwise lose the
    // player's progress for good, and the text may still be mended by hand. An earlier
    // text kept aside moves on to "PlayerData.bad.1" and so on.
    engine::Prefs::SetAside(kBadPrefsKey, text);
    engine::Prefs::DeleteKey(kPrefsKey);
    engine::Prefs::Save();
    engine::Log::Warning(fmt::format("本地玩家数据无法读取({})，原文已存为 {}------>新建", error, kBadPrefsKey));
    return std::make_shared<PlayerData>();
}

std::shared_ptr<PlayerData> PlayerData::GetCloudData(const std::string& receiveData) {
    std::string error;
    std::shared_ptr<PlayerData> record = FromJson(receiveData, error);
    if (!record) engine::Log::Warning(fmt::format("云端玩家数据无法读取({})", error));
    return record;
}

std::shared_ptr<PlayerData> PlayerData::FromJson(const std::string& text, std::string& error) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    if (!json.is_object()) {
        error = "not a JSON object";
        return nullptr;
    }
    // Construction turns saving on; a refused text must leave the flag as it was.
    const bool savingBefore = isSave;
    auto record = std::make_shared<PlayerData>();
    Reader read;
    bool storedSave = true;
    bool ok = read.Bool(json, "isSave", storedSave) && read.Date(json, "palyerUpdateTime", record->palyerUpdateTime) &&
              read.Date(json, "palyerUpdateWeekTime", record->palyerUpdateWeekTime) &&
              read.Integer(json, "playerSyntheticBtnset", record->playerSyntheticBtnset) &&
              read.Date(json, "playerLoginTime", record->playerLoginTime) &&
              read.Date(json, "playerLogoutTime", record->playerLogoutTime) &&
              read.Bool(json, "playerAudio1", record->playerAudio1) &&
              read.Bool(json, "playerAudio2", record->playerAudio2);
    if (ok) {
        if (const auto tasks = json.find("palyerTaskDic"); tasks != json.end()) {
            if (!tasks->is_object()) {
                read.error = "\"palyerTaskDic\" is not an object";
                ok = false;
            }
            TaskOrder order;
            if (ok) nlohmann::json::sax_parse(text, &order);
            record->palyerTaskDic.reserve(order.keys.size());
            for (auto key = order.keys.begin(); ok && key != order.keys.end(); ++key) {
                TaskInfo task;
                ok = read.Task(*key, tasks->at(*key), task);
                // The keys are distinct: no search needed.
                if (ok) record->palyerTaskDic.emplace_back(*key, task);
            }
        }
    }
    if (!ok) {
        isSave = savingBefore;
        error = read.error;
        return nullptr;
    }
    isSave = storedSave;
    return record;
}

std::string PlayerData::ToJson() const {
    Json json;
    json["isSave"] = isSave;
    json["palyerUpdateTime"] = palyerUpdateTime.ToInvariantString();
    json["palyerUpdateWeekTime"] = palyerUpdateWeekTime.ToInvariantString();
    json["playerSyntheticBtnset"] = playerSyntheticBtnset;
    json["playerLoginTime"] = playerLoginTime.ToInvariantString();
    json["playerLogoutTime"] = playerLogoutTime.ToInvariantString();
    json["playerAudio1"] = playerAudio1;
    json["playerAudio2"] = playerAudio2;
    Json tasks = Json::object();
    for (const auto& [key, task] : palyerTaskDic) {
        Json entry;
        entry["taskId"] = task.taskId;
        entry["taskState"] = task.taskState;
        entry["taskTargetNumber"] = task.taskTargetNumber;
        entry["tasktype"] = task.tasktype;
        entry["taskPrepositionTaskID"] = task.taskPrepositionTaskID;
        entry["isUnlock"] = task.isUnlock;
        // The record's keys are distinct already: appended, not searched for.
        tasks.get_ref<Json::object_t&>().emplace_back(key, std::move(entry));
    }
    json["palyerTaskDic"] = std::move(tasks);
    // A key that is not UTF-8 must not make the save throw.
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void PlayerData::Save() {
    if (!isSave) return;
    engine::Prefs::SetString(kPrefsKey, ToJson());
    engine::Prefs::Save();
    DebugLog("本地存档");
}

void PlayerData::ClearLocalData() {
    isSave = false;
    if (!engine::Prefs::HasKey(kPrefsKey)) return;
    engine::Prefs::DeleteKey(kPrefsKey);
    engine::Prefs::Save();
    DebugLog("清除本地存档");
}

void PlayerData::InitData() {}

void PlayerData::UpdateLoginTime() { playerLoginTime = clock(); }

void PlayerData::CheckUpdataDay() {
    const DateTime now = clock();
    const DateTime::Span sinceWeekReset = now - palyerUpdateWeekTime;
    if (now.Day() != palyerUpdateTime.Day() || now.Month() != palyerUpdateTime.Month() ||
        now.Year() != palyerUpdateTime.Year())
        RestPlayerDayState(now);
    // Two whole days keep a second check on the same Monday from counting as a new week.
    if (now.DayOfWeek() == DateTime::Monday &&
        std::chrono::duration_cast<std::chrono::days>(sinceWeekReset).count() >= 2)
        RestPlayerWeekState(now);
}

void PlayerData::RestPlayerDayState(const DateTime& dt) {
    palyerUpdateTime = dt;
    for (auto& [key, task] : palyerTaskDic) {
        if (task.tasktype != 1) continue;
        task.taskState = 0;
        task.taskTargetNumber = 0;
    }
}

void PlayerData::RestPlayerWeekState(const DateTime& dt) { palyerUpdateWeekTime = dt; }

namespace {
bool Counts(const TaskInfo& task) { return task.taskState != -2 && task.taskState != -1 && task.taskState != 1; }
}  // namespace

void PlayerData::TaskOnceRecord(const std::string& taskId, int64_t number) {
    const auto it = palyerTaskDic.find(taskId);
    if (it == palyerTaskDic.end()) return;
    TaskInfo& task = it->second;
    if (!Counts(task)) return;
    if (number > task.taskTargetNumber) task.taskTargetNumber = number;
    TaskUpdateState(taskId, task);
}

void PlayerData::TaskAddRecord(const std::string& taskId, int64_t number) {
    const auto it = palyerTaskDic.find(taskId);
    if (it == palyerTaskDic.end()) return;
    TaskInfo& task = it->second;
    if (!Counts(task)) return;
    // Saturates: a wrapped counter would turn a finished task back into a fresh one.
    int64_t sum = 0;
    if (__builtin_add_overflow(task.taskTargetNumber, number, &sum))
        sum = number > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    task.taskTargetNumber = sum;
    TaskUpdateState(taskId, task);
}

void PlayerData::TaskUpdateState(const std::string& taskId, TaskInfo& playerTaskInfo) {
    if (playerTaskInfo.taskState != 0) return;
    const TaskInfoCfg* row = nullptr;
    if (taskConfig) {
        // The last matching row wins, as the table is read top to bottom.
        for (const TaskInfoCfg& cfg : *taskConfig)
            if (std::to_string(cfg.ID) == taskId) row = &cfg;
    }
    if (row && row->targetNumber != 0 && playerTaskInfo.taskTargetNumber >= row->targetNumber)
        playerTaskInfo.taskState = 1;
}

bool PlayerData::GetTaskState(const std::string& taskId) const {
    const auto it = palyerTaskDic.find(taskId);
    return it != palyerTaskDic.end() && (it->second.taskState == 1 || it->second.taskState == -1);
}

bool PlayerData::CheckTaskRedDot() const {
    for (const auto& [key, task] : palyerTaskDic) {
        if (task.taskState != 1) continue;
        if (task.taskPrepositionTaskID == 0) return true;
        const auto pre = palyerTaskDic.find(std::to_string(task.taskPrepositionTaskID));
        if (pre != palyerTaskDic.end() && pre->second.taskState == -1) return true;
    }
    return false;
}

bool PlayerData::ForEachAward(const std::string& award, const std::function<void(int32_t, int64_t)>& fn) const {
    return EachEntry<int64_t>(award, [&](std::string_view, int32_t id, int64_t amount) { fn(id, amount); });
}

void PlayerData::AwardGive(const std::string& award, bool isTipsAwardUi) {
    ForEachAward(award, [&](int32_t id, int64_t amount) { AwardToPlayer(id, amount, isTipsAwardUi); });
}

std::optional<std::string> PlayerData::AwardGive(const std::string& award, float number, bool /*isTipsAwardUi*/) {
    std::string scaled;
    const bool read = EachEntry<float>(award, [&](std::string_view idText, int32_t, float amount) {
        scaled.append(idText);
        scaled += ':';
        scaled += std::to_string(TruncateToInt32(amount * number));
        scaled += ';';
    });
    if (!read) return std::nullopt;
    if (!scaled.empty()) scaled.pop_back();
    return scaled;
}

void PlayerData::DeductProp(const std::string& str) {
    ForEachAward(str, [](int32_t, int64_t) {});
}

// The record keeps no prop balances, so there is nothing to add to.
void PlayerData::AwardToPlayer(int32_t, int64_t, bool) {}

bool PlayerData::CheckPlayerPropNumber(int32_t, int64_t) const { return false; }

bool PlayerData::CheckPlayerPropNumber(const std::string& str) const {
    // Only the first entry counts.
    bool enough = false;
    const bool read = EachEntry<int64_t>(Split(str, ';').front(), [&](std::string_view, int32_t id, int64_t number) {
        enough = CheckPlayerPropNumber(id, number);
    });
    return read && enough;
}
