// AtomicFile's steps with the platform's file system handed in, and without it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/assets/AtomicFile.h"
#include "engine/platform/FileSync.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode returns the line ends as they are on disk. A file that cannot be opened reads as an
// empty string.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class AtomicFileSystem : public ::testing::Test {
protected:
    void SetUp() override { std::ofstream(file(), std::ios::binary) << "old"; }
    // Every other test writes through the real one.
    void TearDown() override { engine::FileSync::Install(); }
    fs::path file() const { return dir.path() / "prefs.json"; }
    // Must match the name AtomicFile gives its temporary file, or the checks that it is gone would
    // pass without looking at it.
    fs::path tmp() const { return dir.path() / "prefs.json.tmp"; }
    TempDir dir;
};

TEST_F(AtomicFileSystem, ThePlatformsStepsReplaceTheFileWholeWithNoTmpLeft) {
    engine::FileSync::Install();
    ASSERT_TRUE(engine::AtomicFile::Write(file(), "new\nline"));
    EXPECT_EQ(Read(file()), "new\nline") << "written as it is, no line ends changed";
    EXPECT_FALSE(fs::exists(tmp()));
}

TEST_F(AtomicFileSystem, WithoutASystemNothingIsWrittenAndTheCallSaysSo) {
    // The steps set by Use outlast this test, which is why TearDown installs the real ones again.
    engine::AtomicFile::Use({});
    EXPECT_FALSE(engine::AtomicFile::Write(file(), "new"));
    EXPECT_EQ(Read(file()), "old");
    EXPECT_FALSE(fs::exists(tmp()));
}

TEST_F(AtomicFileSystem, AFailedReplaceKeepsTheOldFileAndRemovesTheTmp) {
    // The write is the real one, so a temporary file has been made by the time the replace reports
    // failure and there is something to remove.
    engine::AtomicFile::Use({&engine::FileSync::WriteFlushed, [](const fs::path&, const fs::path&) { return false; }});
    EXPECT_FALSE(engine::AtomicFile::Write(file(), "new"));
    EXPECT_EQ(Read(file()), "old");
    EXPECT_FALSE(fs::exists(tmp()));
}

TEST_F(AtomicFileSystem, AFailedWriteNeverReplaces) {
    bool replaced = false;
    // The lambdas capture nothing, so the replace step reaches the local flag through this static
    // pointer. It is set anew on each run because the flag lives only as long as the test body.
    static bool* seen = nullptr;
    seen = &replaced;
    engine::AtomicFile::Use({[](const fs::path&, std::string_view) { return false; },
                             [](const fs::path&, const fs::path&) { return *seen = true; }});
    EXPECT_FALSE(engine::AtomicFile::Write(file(), "new"));
    EXPECT_FALSE(replaced);
    EXPECT_EQ(Read(file()), "old");
}

}  // namespace
