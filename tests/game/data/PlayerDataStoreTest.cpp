/*
 * Drives the player record through its whole life against the fixture's in-memory store, clock and
 * log: load or create, change, save, clear and load again. Loading reads the text under the key
 * "PlayerData" and saving writes it back, so most tests plant a text, load it, then check both the
 * record and what the store holds. The save switch is static and shared by all records:
 * constructing a record turns it on, clearing turns it off, and a stored flag can set it. The
 * order of constructing, clearing and saving within a test therefore matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "PlayerDataFixture.h"

namespace {

// The stored text of an untouched record, compared character for character, so member order, the
// odd spellings and the date format are all part of the saved form. The logout time is the
// fixture's starting clock, 2024-03-01 10:05:09, so tests that compare with this text must not
// move the clock before the record is constructed.
constexpr const char* kNewRecordText =
    R"({"isSave":true,"palyerUpdateTime":"08/14/2023 00:00:00","palyerUpdateWeekTime":"01/01/0001 00:00:00",)"
    R"("playerSyntheticBtnset":0,"playerLoginTime":"01/01/0001 00:00:00","playerLogoutTime":"03/01/2024 10:05:09",)"
    R"("playerAudio1":false,"playerAudio2":false,"palyerTaskDic":{}})";

using PlayerDataStore = PlayerDataFixture;

// With nothing stored, a load builds a default record and logs that it did.
TEST_F(PlayerDataStore, NewRecordIsSavedInTheExactStoredForm) {
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(log.Contains("未找到本地玩家数据------>新建"));
    EXPECT_EQ(record->playerLogoutTime, DateTime(2024, 3, 1, 10, 5, 9)) << "stamped with the load time";

    SetNow(DateTime(2030, 1, 1));  // saving later must not restamp the record
    record->Save();
    EXPECT_EQ(store.GetString("PlayerData"), kNewRecordText);
    EXPECT_TRUE(log.Contains("本地存档"));
}

// Gives each member a value that differs from its default, so a member skipped by either the
// writer or the reader shows up when the two texts are compared.
TEST_F(PlayerDataStore, EveryFieldSurvivesASaveAndALoad) {
    PlayerData written;
    written.palyerUpdateTime = DateTime(2024, 12, 31, 23, 59, 58);
    written.palyerUpdateWeekTime = DateTime(2024, 12, 30, 7, 8, 9);
    written.playerSyntheticBtnset = -42;
    written.playerLoginTime = DateTime(1999, 1, 2, 3, 4, 5);
    // The last second of year 9999, near the top of what a date can hold, must come back
    // unchanged.
    written.playerLogoutTime = DateTime(9999, 12, 31, 23, 59, 59);
    written.playerAudio1 = true;
    written.playerAudio2 = true;
    // Keys out of numeric and alphabetical order: the stored order is insertion order.
    written.palyerTaskDic["9"] = TaskInfo{9, -2, 9'000'000'000'000LL, 1, 0, true};
    // The keys go in as 9, 10, 2. Numeric order would be 2, 9, 10 and text order "10", "2", "9",
    // so neither kind of sorting can pass for insertion order.
    written.palyerTaskDic["10"] = TaskInfo{10, -1, 0, 0, 9, false};
    written.palyerTaskDic["2"] = TaskInfo{2, 1, -3, 1, 10, true};
    written.Save();

    // Moves the clock to a moment used by no field. A load that let its own time stamp win over
    // the stored logout time would then fail the check below.
    SetNow(DateTime(2000, 1, 1));
    std::shared_ptr<PlayerData> read = PlayerData::GetLocalData();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ToJson(), written.ToJson());
    EXPECT_EQ(read->playerLogoutTime, DateTime(9999, 12, 31, 23, 59, 59));
    ASSERT_EQ(read->palyerTaskDic.size(), 3u);
    EXPECT_EQ(read->palyerTaskDic.begin()->first, "9");
    // Nine million million does not fit in 32 bits, so this fails if progress is narrowed anywhere
    // on the way.
    EXPECT_EQ(read->palyerTaskDic.at("9").taskTargetNumber, 9'000'000'000'000LL);
    EXPECT_EQ(read->palyerTaskDic.at("2").taskPrepositionTaskID, 10);
    EXPECT_TRUE(log.Contains(store.GetString("PlayerData"))) << "a load logs the stored text";
}

// The task table is read through a sorted map, with its stored order taken separately:
// the order must survive repeated keys and look-alike tables elsewhere in the record.
TEST_F(PlayerDataStore, TasksLoadInTheirStoredOrder) {
    // Two decoy tables with the same name sit inside "future" and "after", and task 4 holds nested
    // objects of its own. Taking keys from the wrong depth would bring in "1", "7", "x" or "y".
    store.SetString("PlayerData", R"({"future":{"palyerTaskDic":{"1":{}}},"palyerTaskDic":{"30":{"taskId":30},)"
                                  R"("4":{"taskId":4,"deep":{"x":{"y":1}}},"200":{"taskId":200},"4":{"taskId":44}},)"
                                  R"("after":{"palyerTaskDic":{"7":{}}}})");
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    std::vector<std::string> keys;
    for (const auto& [key, task] : record->palyerTaskDic) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"30", "4", "200"}));
    EXPECT_EQ(record->palyerTaskDic.at("4").taskId, 44) << "a repeated key keeps its first place and last value";

    // The table itself twice: the last one is the record's, in its own order.
    store.SetString("PlayerData", R"({"palyerTaskDic":{"4":{"taskId":4},"9":{"taskId":9}},"isSave":true,)"
                                  R"("palyerTaskDic":{"9":{"taskId":90},"2":{"taskId":2}}})");
    record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    keys.clear();
    for (const auto& [key, task] : record->palyerTaskDic) keys.push_back(key);
    // Nothing is merged from the first table: "4" is gone, and "9" leads because the second table
    // lists it first.
    EXPECT_EQ(keys, (std::vector<std::string>{"9", "2"}));
    EXPECT_EQ(record->palyerTaskDic.at("9").taskId, 90);

    // Many tasks: every one comes back, in order, and saves back the same.
    PlayerData many;
    // The multiplier shares no factor with 20011 and i stays below 20011, so all 20000 keys
    // differ. They start at 19934, then 19927, and wrap round again and again, which keeps them
    // out of sorted order while taskId counts down from 20000.
    for (int i = 20000; i > 0; --i) many.palyerTaskDic.emplace_back(std::to_string(i * 7 % 20011), TaskInfo{i});
    many.Save();
    record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->palyerTaskDic.size(), many.palyerTaskDic.size());
    EXPECT_TRUE(std::equal(
        record->palyerTaskDic.begin(), record->palyerTaskDic.end(), many.palyerTaskDic.begin(),
        [](const auto& a, const auto& b) { return a.first == b.first && a.second.taskId == b.second.taskId; }));
    EXPECT_EQ(record->ToJson(), many.ToJson());
}

// Members unknown to the record are tolerated at both levels, in the record and inside a task, but
// they are not carried along, so a load followed by a save loses them.
TEST_F(PlayerDataStore, ExtraMembersLoadAndAreDroppedAtTheNextSave) {
    store.SetString("PlayerData", R"({"coins":500,"isSave":true,"playerAudio1":true,"palyerTaskDic":{"5":{"taskId":5,)"
                                  R"("taskState":1,"stars":3}},"future":{"nested":[1,2]}})");
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->playerAudio1);
    ASSERT_EQ(record->palyerTaskDic.count("5"), 1u);
    EXPECT_EQ(record->palyerTaskDic.at("5").taskState, 1);

    record->Save();
    const std::string saved = store.GetString("PlayerData");
    EXPECT_EQ(saved.find("coins"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("stars"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("future"), std::string::npos) << saved;
    // The stored task had just taskId and taskState among its known fields. The save writes all
    // six, with zero or false for those that were absent.
    EXPECT_NE(saved.find(R"("5":{"taskId":5,"taskState":1,"taskTargetNumber":0,"tasktype":0,)"
                         R"("taskPrepositionTaskID":0,"isUnlock":false})"),
              std::string::npos)
        << saved;
}

// Reading starts from a constructed record and overwrites what the text names. The logout time is
// therefore the current clock here, not the minimum date.
TEST_F(PlayerDataStore, MissingMembersKeepTheirDefaults) {
    store.SetString("PlayerData", R"({"playerSyntheticBtnset":7})");
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->playerSyntheticBtnset, 7);
    EXPECT_EQ(record->palyerUpdateTime, DateTime(2023, 8, 14));
    EXPECT_EQ(record->palyerUpdateWeekTime, DateTime::MinValue());
    EXPECT_EQ(record->playerLogoutTime, now);
    EXPECT_TRUE(record->palyerTaskDic.empty());
    EXPECT_TRUE(PlayerData::isSave);
}

// Clearing also switches saving off, so a record object still held from before cannot bring the
// erased data back.
TEST_F(PlayerDataStore, ClearThenSaveLeavesNoRecord) {
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    record->Save();
    ASSERT_TRUE(store.HasKey("PlayerData"));

    PlayerData::ClearLocalData();
    EXPECT_FALSE(store.HasKey("PlayerData"));
    EXPECT_TRUE(log.Contains("清除本地存档"));

    // The clear message ends with the very characters of the save message, so the log has to be
    // emptied before checking that no save was logged.
    log.Clear();
    record->Save();
    EXPECT_FALSE(store.HasKey("PlayerData"));
    EXPECT_FALSE(log.Contains("本地存档"));

    // The next load constructs a record, which turns saving back on.
    std::shared_ptr<PlayerData> next = PlayerData::GetLocalData();
    next->Save();
    EXPECT_TRUE(store.HasKey("PlayerData"));
}

// The log line depends on there being something to erase, but the switch goes off either way: the
// save after it writes nothing.
TEST_F(PlayerDataStore, ClearWithNothingStoredLogsNothing) {
    PlayerData record;
    PlayerData::ClearLocalData();
    EXPECT_FALSE(log.Contains("清除本地存档"));
    record.Save();
    EXPECT_FALSE(store.HasKey("PlayerData"));
}

TEST_F(PlayerDataStore, SaveWritesTheStoreToDisk) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "last-sip-player-data";
    std::filesystem::remove_all(dir);
    {
        // The block ends the first store before the directory is opened again, so the text checked
        // afterwards must have come from the directory and not from memory.
        engine::PrefsStore disk(dir);
        world.SetPrefs(&disk);
        PlayerData().Save();
    }
    engine::PrefsStore reopened(dir);
    EXPECT_EQ(reopened.GetString("PlayerData"), kNewRecordText);
    // The world still has the address of the store that ended with the block, so it is given the
    // fixture's store again before the test finishes.
    world.SetPrefs(&store);
    std::filesystem::remove_all(dir);
}

TEST_F(PlayerDataStore, DebugSwitchOffSilencesTheLinesButStillSaves) {
    GameManager::isDbugLog = false;
    std::shared_ptr<PlayerData> record = PlayerData::GetLocalData();
    record->Save();
    EXPECT_TRUE(store.HasKey("PlayerData"));
    PlayerData::GetLocalData();
    PlayerData::ClearLocalData();
    // The streamed message is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
}

// The flag in the text overrides the switch that constructing the record turned on. The record
// itself loads normally, yet its save writes nothing.
TEST_F(PlayerDataStore, StoredSaveFlagFalseKeepsSavingOff) {
    std::shared_ptr<PlayerData> record = PlayerData::GetCloudData(R"({"isSave":false,"playerAudio2":true})");
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->playerAudio2);
    EXPECT_FALSE(PlayerData::isSave);
    record->Save();
    EXPECT_FALSE(store.HasKey("PlayerData"));
}

// A record stored as another kind of value once went aside as "", losing it; and a second
// unreadable record overwrote the first one kept.
TEST_F(PlayerDataFixture, EachUnreadableRecordIsKeptAsItWas) {
    // An integer under the key is not record text. It must be kept in its text form, "42".
    store.SetInt("PlayerData", 42);
    PlayerData::GetLocalData();
    EXPECT_EQ(store.GetString("PlayerData.bad"), "42");
    store.SetString("PlayerData", "{second");
    PlayerData::GetLocalData();
    // The newest unreadable text takes the plain ".bad" key and the earlier one moves on to
    // ".bad.1".
    EXPECT_EQ(store.GetString("PlayerData.bad"), "{second");
    EXPECT_EQ(store.GetString("PlayerData.bad.1"), "42") << "the first one kept is still there";
    EXPECT_FALSE(store.HasKey("PlayerData"));
}

// Texts that cannot be a record: the game must start with a new one and keep the text.
struct UnreadableCase {
    const char* name;
    const char* text;
};
// GoogleTest finds this by argument lookup and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

class PlayerDataUnreadable : public PlayerDataFixture, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PlayerDataUnreadable, IsSetAsideAndANewRecordStarts) {
    const std::string text = GetParam().text;
    store.SetString("PlayerData", text);

    std::shared_ptr<PlayerData> record;
    ASSERT_NO_THROW(record = PlayerData::GetLocalData());
    ASSERT_NE(record, nullptr);
    // Equality with the full default text shows that no member read before the failure leaks into
    // the new record.
    EXPECT_EQ(record->ToJson(), kNewRecordText);
    EXPECT_EQ(store.GetString("PlayerData.bad"), text);
    EXPECT_FALSE(store.HasKey("PlayerData"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("PlayerData.bad"), std::string::npos) << log.lines()[0];
    EXPECT_TRUE(PlayerData::isSave);

    record->Save();
    EXPECT_EQ(store.GetString("PlayerData.bad"), text) << "saving the new record keeps the old text";
}

// Saving is switched off first because constructing a record would switch it on. The check then
// proves that a failed read has no such side effect, besides returning null.
TEST_P(PlayerDataUnreadable, CloudTextGivesNothingAndLeavesSavingAsItWas) {
    PlayerData::ClearLocalData();
    EXPECT_EQ(PlayerData::GetCloudData(GetParam().text), nullptr);
    EXPECT_FALSE(PlayerData::isSave);
}

// The last two number cases sit just past a limit: 4294967296 is 2 to the 32nd, which would wrap
// to 0 in 32 bits, and 9223372036854775808 is one more than a signed 64-bit integer can hold. The
// date cases differ from the stored form in layout, in zero padding, or by naming 30 February. The
// case names become test names, so they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlayerDataUnreadable,
    ::testing::Values(UnreadableCase{"BadJson", R"({"isSave":true,)"}, UnreadableCase{"Empty", ""},
                      UnreadableCase{"Array", "[1,2]"}, UnreadableCase{"String", R"("PlayerData")"},
                      UnreadableCase{"IsoDate", R"({"palyerUpdateTime":"2023-08-14T00:00:00"})"},
                      UnreadableCase{"UnpaddedDate", R"({"playerLoginTime":"8/14/2023 0:00:00"})"},
                      UnreadableCase{"NoSuchDay", R"({"playerLoginTime":"02/30/2024 00:00:00"})"},
                      UnreadableCase{"NumberAsText", R"({"playerSyntheticBtnset":"5"})"},
                      UnreadableCase{"FractionForInteger", R"({"playerSyntheticBtnset":1.5})"},
                      UnreadableCase{"IntegerTooWide", R"({"playerSyntheticBtnset":4294967296})"},
                      UnreadableCase{"NumberForBool", R"({"playerAudio1":1})"},
                      UnreadableCase{"NullMember", R"({"playerLogoutTime":null})"},
                      UnreadableCase{"TasksNotObject", R"({"palyerTaskDic":[]})"},
                      UnreadableCase{"TaskNotObject", R"({"palyerTaskDic":{"1":5}})"},
                      UnreadableCase{"TaskFieldAsText", R"({"palyerTaskDic":{"1":{"taskState":"1"}}})"},
                      UnreadableCase{"TaskProgressTooWide",
                                     R"({"palyerTaskDic":{"1":{"taskTargetNumber":9223372036854775808}}})"}),
    [](const ::testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });

}  // namespace
