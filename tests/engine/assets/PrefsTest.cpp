/*
 * Exercises a store of named values that loads prefs.json from its folder when constructed and
 * writes it back on Save. The usual pattern is that one store, or a raw write, sets up the file
 * and a second store on the same folder shows what really reached the disk. Content that cannot be
 * loaded must end up in prefs.json.bad, and a save that fails must show in its result, in the
 * failure count and in the log. The captured log is therefore part of the checks: clean runs must
 * leave it empty, and the single failures tested for it must add exactly one line.
 */
#include <fstream>
#include <sstream>

#include "../core/CoreTestKit.h"
#include "engine/assets/Prefs.h"

using engine::PrefsStore;
namespace fs = std::filesystem;

namespace coretest {
namespace {

// A file that cannot be opened reads as an empty string, so a match with non-empty text also
// proves that the file exists. Binary mode keeps the bytes unchanged.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The temporary stream closes at the end of the statement, so the text is complete before the next
// line opens a store. An existing file is truncated, and the folder must already exist.
void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

class PrefsTest : public WorldTest {
protected:
    TempDir dir;
    fs::path file() const { return dir.path() / "prefs.json"; }
};

TEST_F(PrefsTest, ValuesSurviveASaveAndANewStore) {
    // None of these folders exists yet, so the save can succeed only if the whole chain gets
    // created.
    const fs::path where = dir.path() / "not" / "yet" / "there";
    {
        PrefsStore store(where);
        store.SetInt("Language", 1);
        store.SetInt("Negative", -2147483647);
        store.SetFloat("Volume", 0.1f);
        // In a raw string the backslashes are literal characters, so quotes, backslashes and
        // non-ASCII text must all survive the file's own escaping.
        store.SetString("PlayerData", R"({"level":3,"name":"玩家 \"one\"\n"})");
        store.SetString("Empty", "");
        store.SetInt("Removed", 5);
        store.DeleteKey("Removed");
        ASSERT_TRUE(store.Save()) << LogText();
    }
    // The first store is gone by now, so everything read here comes from the file.
    PrefsStore again(where);
    EXPECT_EQ(again.GetInt("Language"), 1);
    EXPECT_EQ(again.GetInt("Negative"), -2147483647);
    EXPECT_EQ(again.GetFloat("Volume"), 0.1f) << "a float comes back bit for bit";
    EXPECT_EQ(again.GetString("PlayerData"), R"({"level":3,"name":"玩家 \"one\"\n"})");
    EXPECT_TRUE(again.HasKey("Empty"));
    EXPECT_EQ(again.GetString("Empty", "fallback"), "");
    EXPECT_FALSE(again.HasKey("Removed")) << "a deleted key stays deleted";
    EXPECT_EQ(again.GetInt("Missing", 7), 7);
    EXPECT_EQ(again.GetInt("PlayerData", 9), 9) << "a value of another type reads as the fallback";
    EXPECT_TRUE(log.lines().empty()) << LogText();
}

TEST_F(PrefsTest, NumbersBeyondTheirTypeReadAsTheFallback) {
    // Wide is 2^32 + 1, which a plain cut to 32 bits would turn into 1. Low is one below the
    // smallest int and Edge is exactly the largest, so Edge alone reads as an int. Far exceeds the
    // float range and falls back, while Small merely underflows to 0.
    WriteFile(file(), R"({"Wide": 4294967297, "Low": -2147483649, "Huge": 18446744073709551615, "Edge": 2147483647,
                          "Far": 1e300, "Near": -3.0e38, "Small": 1e-300})");
    PrefsStore store(dir.path());
    const struct {
        const char* key;
        int asInt;
        float asFloat;
    } cases[] = {{"Wide", -1, 4294967297.f},
                 {"Low", -1, -2147483649.f},
                 {"Huge", -1, 18446744073709551615.f},
                 {"Edge", 2147483647, 2147483647.f},
                 {"Far", -1, -1.f},
                 {"Near", -1, -3.0e38f},
                 {"Small", -1, 0.f}};
    for (const auto& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, -1.f), c.asFloat) << c.key;
    }
}

// Places no save can go: the game must know before the player loses a game to them.
TEST_F(PrefsTest, AFolderThatTakesNoFileIsToldAndEveryFailedSaveCounted) {
    WriteFile(dir.path() / "plain-file", "x");
    // The first place is itself a file and the second lies below one, so no folder can be made at
    // either.
    const fs::path places[] = {dir.path() / "plain-file", dir.path() / "plain-file" / "below"};
    for (const fs::path& place : places) {
        PrefsStore store(place);
        EXPECT_FALSE(store.CanWrite()) << place;
        store.SetInt("Level", 2);
        EXPECT_FALSE(store.Save());
        // Nothing was set since the failed save, yet this call must fail and be counted too, which
        // brings the count to 2.
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(store.failedSaves(), 2);
        EXPECT_TRUE(store.lastSaveFailed());
    }
    PrefsStore fine(dir.path() / "fine");
    EXPECT_TRUE(fine.CanWrite());
    EXPECT_FALSE(fs::exists(dir.path() / "fine" / "prefs.json.probe")) << "the check leaves nothing behind";
    EXPECT_FALSE(fs::exists(dir.path() / "fine" / "prefs.json")) << "nor writes the record";
    EXPECT_TRUE(fine.Save());
    EXPECT_EQ(fine.failedSaves(), 0);
    EXPECT_FALSE(fine.lastSaveFailed());
    EXPECT_TRUE(PrefsStore().CanWrite()) << "an in-memory store never fails";
}

TEST_F(PrefsTest, FailedSaveLeavesThePreviousFileIntact) {
    {
        PrefsStore store(dir.path());
        store.SetInt("Level", 2);
        ASSERT_TRUE(store.Save());
    }
    const std::string before = ReadFile(file());
    // The temporary file cannot be written: a directory (with something in it) holds its name.
    fs::create_directories(dir.path() / "prefs.json.tmp" / "busy");

    PrefsStore store(dir.path());
    store.SetInt("Level", 3);
    EXPECT_FALSE(store.Save()) << "a save that could not complete must report it";
    EXPECT_EQ(ReadFile(file()), before) << "the previous file must be untouched";
    // Opening another store must log nothing, because the next check allows only the one line of
    // the failed save.
    EXPECT_EQ(PrefsStore(dir.path()).GetInt("Level"), 2);
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    EXPECT_NE(log.lines()[0].find("prefs.json"), std::string::npos) << "the line names the file";
}

TEST_F(PrefsTest, LeftoverTemporaryFileOfACrashedSaveIsIgnored) {
    {
        PrefsStore store(dir.path());
        store.SetInt("Level", 2);
        ASSERT_TRUE(store.Save());
    }
    WriteFile(dir.path() / "prefs.json.tmp", R"({"Level": 99, "torn)");
    PrefsStore store(dir.path());
    EXPECT_EQ(store.GetInt("Level"), 2) << "only a renamed, complete file counts";
    store.SetInt("Level", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(dir.path()).GetInt("Level"), 4) << "the next save replaces the leftover";
    EXPECT_TRUE(log.lines().empty()) << LogText();
}

TEST_F(PrefsTest, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // The third text is valid JSON, but its top level is an array and not an object. The last one
    // passes its length because it starts with a zero byte and would otherwise be built as an
    // empty string.
    for (const std::string& bad : {std::string("{not json"), std::string(R"({"Level": 1)"), std::string("[1, 2]"),
                                   std::string("\x00\xff\xfe", 3)}) {
        SCOPED_TRACE(testing::Message() << "file text: " << bad);
        log.Clear();
        // Without this, the file kept in the previous round would still be there and would be
        // pushed on to a numbered name. On the first round there is nothing to remove, which is no
        // error.
        fs::remove(dir.path() / "prefs.json.bad");
        WriteFile(file(), bad);

        PrefsStore store(dir.path());
        EXPECT_FALSE(store.HasKey("Level")) << "the store starts empty";
        EXPECT_EQ(ReadFile(dir.path() / "prefs.json.bad"), bad) << "the unreadable file is kept aside as it was";
        ASSERT_EQ(log.lines().size(), 1u) << LogText();
        EXPECT_NE(log.lines()[0].find("prefs.json.bad"), std::string::npos) << "the line says where the file went";

        store.SetInt("Level", 1);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(ReadFile(dir.path() / "prefs.json.bad"), bad) << "a later save never overwrites the kept file";
        EXPECT_EQ(PrefsStore(dir.path()).GetInt("Level"), 1);
    }
}

// Nested tens of thousands deep, the file once loaded, and every save after it recursed
// that deep through the writer until the stack ran out.
TEST_F(PrefsTest, AFileNestedTooDeepIsKeptAsideLikeAnyUnreadableOne) {
    const int depth = 47000;
    const std::string deep = R"({"Level": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
    WriteFile(file(), deep);
    PrefsStore store(dir.path());
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(ReadFile(dir.path() / "prefs.json.bad"), deep);
    ASSERT_EQ(log.lines().size(), 1u) << LogText();
    store.SetInt("Level", 2);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PrefsStore(dir.path()).GetInt("Level"), 2);

    // The limit leaves room for any value the game stores.
    const int fits = PrefsStore::kMaxDepth - 1;
    // The arrays plus the outer object make exactly kMaxDepth levels, the deepest file that must
    // still load.
    WriteFile(file(), R"({"Level": 3, "Nested": )" + std::string(fits, '[') + std::string(fits, ']') + "}");
    EXPECT_EQ(PrefsStore(dir.path()).GetInt("Level"), 3);
}

TEST_F(PrefsTest, EachUnreadableFileIsKeptTheNewestUnderThePlainName) {
    // Two more files than are kept. With a limit of 5 the texts run from 0 to 6: the plain name
    // holds 6, the numbers 1 to 4 hold 5 down to 2, and texts 0 and 1 are dropped.
    const int files = PrefsStore::kKeptAside + 2;
    for (int i = 0; i < files; ++i) {
        WriteFile(file(), "{bad " + std::to_string(i));
        PrefsStore store(dir.path());
    }
    EXPECT_EQ(ReadFile(dir.path() / "prefs.json.bad"), "{bad " + std::to_string(files - 1));
    for (int kept = 1; kept < PrefsStore::kKeptAside; ++kept)
        EXPECT_EQ(ReadFile(dir.path() / ("prefs.json.bad." + std::to_string(kept))),
                  "{bad " + std::to_string(files - 1 - kept));
    EXPECT_FALSE(fs::exists(dir.path() / ("prefs.json.bad." + std::to_string(PrefsStore::kKeptAside))))
        << "the count kept is bounded";
}

TEST_F(PrefsTest, SetAsideKeepsEachTextUnderNumberedKeys) {
    PrefsStore store;
    // One text more than the limit, so text 0 falls off the end while the others move up one
    // number with each call.
    for (int i = 0; i < PrefsStore::kKeptAside + 1; ++i) store.SetAside("Kept", "text " + std::to_string(i));
    EXPECT_EQ(store.GetString("Kept"), "text 5");
    EXPECT_EQ(store.GetString("Kept.1"), "text 4");
    EXPECT_EQ(store.GetString("Kept.4"), "text 1");
    EXPECT_FALSE(store.HasKey("Kept.5"));
    store.SetInt("Number", 12);
    EXPECT_EQ(store.GetText("Number"), std::optional<std::string>("12"));
    EXPECT_EQ(store.GetText("Kept"), std::optional<std::string>("text 5"));
    EXPECT_FALSE(store.GetText("Missing").has_value());
}

TEST_F(PrefsTest, FacadeUsesTheWorldsStore) {
    PrefsStore store(dir.path());
    world.SetPrefs(&store);
    engine::Prefs::SetString("Name", "x");
    EXPECT_TRUE(engine::Prefs::Save());
    // The world outlives this test body but holds a pointer to a store local to it, so the pointer
    // is withdrawn before the store goes away.
    world.SetPrefs(nullptr);
    EXPECT_EQ(PrefsStore(dir.path()).GetString("Name"), "x");
}

}  // namespace
}  // namespace coretest
