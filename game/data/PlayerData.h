#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/data/DateTime.h"
#include "game/data/TaskInfo.h"
#include "game/data/TaskInfoCfg.h"

// The player's save record: one per run, held by the game manager and kept between runs
// as one JSON text under the preference key "PlayerData". Besides a few stored settings it
// carries the task progress, a daily and weekly reset, and the award-string operations.
class PlayerData {
public:
    // Saving is allowed; every construction turns it on, ClearLocalData turns it off.
    static inline bool isSave = false;

    DateTime palyerUpdateTime{2023, 8, 14};
    DateTime palyerUpdateWeekTime;
    int32_t playerSyntheticBtnset = 0;
    DateTime playerLoginTime;
    DateTime playerLogoutTime;
    bool playerAudio1 = false;
    bool playerAudio2 = false;
    // Keyed by the task id as decimal text; insertion order is the stored order.
    nlohmann::ordered_map<std::string, TaskInfo> palyerTaskDic;

    // "Now" for the record's clock-reading operations; tests replace it.
    static inline std::function<DateTime()> clock = [] { return DateTime::Now(); };
    // The task configuration the progress rules compare against; set by the game manager.
    // Unset reads as an empty table.
    static inline const std::vector<TaskInfoCfg>* taskConfig = nullptr;

    // Preference keys: the record, and where an unreadable record is set aside.
    static constexpr const char* kPrefsKey = "PlayerData";
    static constexpr const char* kBadPrefsKey = "PlayerData.bad";

    // Stamps playerLogoutTime with the construction time and turns saving on.
    PlayerData();

    // The stored record, or a new one. A stored text that cannot be read is moved to
    // "PlayerData.bad" and a new record is returned, so a bad save never stops the game.
    static std::shared_ptr<PlayerData> GetLocalData();
    // A record read from a JSON text of the stored form; nothing when it cannot be read.
    static std::shared_ptr<PlayerData> GetCloudData(const std::string& receiveData);
    // Erases the stored record and stops saving until a record is constructed again.
    static void ClearLocalData();

    // The stored form: one line of JSON, no spaces, members in field order.
    std::string ToJson() const;
    void Save();
    void InitData();
    void UpdateLoginTime();

    void CheckUpdataDay();
    void RestPlayerDayState(const DateTime& dt);
    void RestPlayerWeekState(const DateTime& dt);

    void TaskOnceRecord(const std::string& taskId, int64_t number);
    void TaskAddRecord(const std::string& taskId, int64_t number);
    void TaskUpdateState(const std::string& taskId, TaskInfo& playerTaskInfo);
    bool GetTaskState(const std::string& taskId) const;
    bool CheckTaskRedDot() const;

    // Award strings are "id:amount" entries joined by ";", e.g. "8000:10;8001:5".
    void AwardGive(const std::string& award, bool isTipsAwardUi);
    // The award with every amount scaled by `number` and truncated toward zero; nothing
    // when an entry is malformed.
    std::optional<std::string> AwardGive(const std::string& award, float number, bool isTipsAwardUi);
    void DeductProp(const std::string& str);
    void AwardToPlayer(int32_t id, int64_t number, bool isTipsAwardUi);
    bool CheckPlayerPropNumber(int32_t id, int64_t number) const;
    bool CheckPlayerPropNumber(const std::string& str) const;

private:
    // Builds a record from the stored form; nothing (and the reason) when it cannot.
    static std::shared_ptr<PlayerData> FromJson(const std::string& text, std::string& error);
    // Walks the entries as AwardGive does; false after logging a malformed one.
    bool ForEachAward(const std::string& award, const std::function<void(int32_t, int64_t)>& fn) const;
};
