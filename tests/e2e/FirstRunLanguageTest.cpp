#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/PlatformTestKit.h"

namespace {

using platformtest::RunGame;

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The menu of a start with its own data folder, as a PNG's bytes.
std::string Menu(const TempDir& dir, const std::string& name, const std::string& env, const std::string& args = "") {
    const std::filesystem::path shot = dir.path() / (name + ".png");
    const auto r = RunGame("env -u LC_ALL -u LC_MESSAGES -u LANG -u LANGUAGE " + env,
                           "--seed 1 --size 216x384 --data-dir '" + (dir.path() / name).string() + "' --screenshot '" +
                               shot.string() + "' --at 3 " + args);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return ReadFile(shot);
}

// A first start reads the system's language from the environment the C library reads
// for messages; once a language is stored it wins over the environment.
TEST(FirstRunLanguage, FollowsTheEnvironmentUntilAChoiceIsStored) {
    TempDir dir;
    const std::string english = Menu(dir, "en", "", "--lang en");
    const std::string chinese = Menu(dir, "zh", "", "--lang zh");
    ASSERT_FALSE(english.empty());
    ASSERT_NE(english, chinese) << "the two languages' menus look the same";

    EXPECT_EQ(Menu(dir, "lang-en", "LANG=en_US.UTF-8"), english);
    EXPECT_EQ(Menu(dir, "lang-zh", "LANG=zh_CN.UTF-8"), chinese);
    EXPECT_EQ(Menu(dir, "messages", "LANG=en_US.UTF-8 LC_MESSAGES=zh_TW.UTF-8"), chinese);
    EXPECT_EQ(Menu(dir, "all", "LANG=zh_CN.UTF-8 LC_ALL=fr_FR.UTF-8"), english);
    EXPECT_EQ(Menu(dir, "posix", "LANG=C"), english) << "anything but Chinese is English";
    const std::string record = ReadFile(dir.path() / "lang-en" / "prefs.json");
    EXPECT_FALSE(record.empty()) << "the start saved no record";
    EXPECT_EQ(record.find("\"Language\""), std::string::npos)
        << "a first start stored the system's language: " << record;

    // The stored choice (here from --lang, stored like the menu's switch) wins.
    Menu(dir, "kept", "LANG=zh_CN.UTF-8", "--lang en");
    EXPECT_EQ(Menu(dir, "kept", "LANG=zh_CN.UTF-8"), english);
}

}  // namespace
