/*
 * Checks how the system language is read from the environment and whether it counts as Chinese.
 * The first suite passes FromEnvironment a lookup function backed by a map, so the test itself
 * never touches the process environment, then gives the resulting tag to IsChinese. The last test
 * feeds IsChinese tags directly.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/platform/SystemLanguage.h"

namespace {

struct EnvCase {
    const char* name;
    std::map<std::string, std::string> env;
    std::string expectedTag;
    bool chinese;
};
void PrintTo(const EnvCase& c, std::ostream* os) { *os << c.name; }

class SystemLanguageFromEnvironment : public ::testing::TestWithParam<EnvCase> {};

// LC_ALL overrides LC_MESSAGES, which overrides LANG; an empty one counts as unset.
TEST_P(SystemLanguageFromEnvironment, ReadsTheVariablesInTheCLibrarysOrder) {
    const EnvCase& c = GetParam();
    // Like getenv, the lookup returns null for an absent name and "" for one set to nothing. The
    // pointers refer to strings in the case's map, which outlives the call.
    const std::string tag = engine::SystemLanguage::FromEnvironment([&](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(tag, c.expectedTag);
    EXPECT_EQ(engine::SystemLanguage::IsChinese(tag), c.chinese);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SystemLanguageFromEnvironment,
    ::testing::Values(
        EnvCase{"Nothing", {}, "", false}, EnvCase{"LangChinese", {{"LANG", "zh_CN.UTF-8"}}, "zh_CN.UTF-8", true},
        EnvCase{"LangEnglish", {{"LANG", "en_GB.UTF-8"}}, "en_GB.UTF-8", false},
        EnvCase{"MessagesOverLang", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "zh_TW.UTF-8"}}, "zh_TW.UTF-8", true},
        EnvCase{"AllOverEverything",
                {{"LANG", "zh_CN.UTF-8"}, {"LC_MESSAGES", "zh_CN.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}},
                "de_DE.UTF-8",
                false},
        EnvCase{"EmptyAllIsUnset", {{"LC_ALL", ""}, {"LANG", "zh_HK"}}, "zh_HK", true},
        EnvCase{"PosixLocale", {{"LANG", "C.UTF-8"}}, "C.UTF-8", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SystemLanguage, ChineseIsZhAloneOrBeforeASeparatorInAnyCase) {
    for (const char* tag : {"zh", "zh-CN", "zh_TW.Big5", "ZH-hans", "zh.UTF-8", "zh@pinyin", "zh-Hant-TW"})
        EXPECT_TRUE(engine::SystemLanguage::IsChinese(tag)) << tag;
    // A plain prefix test would accept "zha", a longer code that merely begins with zh.
    for (const char* tag : {"", "z", "en-US", "zu_ZA", "zha", "C", "POSIX", "cz_CZ"})
        EXPECT_FALSE(engine::SystemLanguage::IsChinese(tag)) << tag;
}

}  // namespace
