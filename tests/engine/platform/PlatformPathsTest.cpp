/*
 * Checks which directory PlatformPaths::DataDir picks for the game's data from HOME and
 * XDG_DATA_HOME. Each case sets both variables through a scoped guard, asks for the directory of
 * "last-sip" and compares the path. The guards change the environment of the whole process, so the
 * old values must come back before another test reads them.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/platform/PlatformPaths.h"

namespace {

// Sets an environment variable for the life of the object, then puts it back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = getenv(name)) old_ = old;
        // A null value removes the variable while "" sets it to an empty string, which lets the
        // Unset and Empty cases differ.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Left empty when the variable did not exist, so the destructor removes it instead of leaving
    // it set to "".
    std::optional<std::string> old_;
};

struct DataDirCase {
    const char* name;
    const char* xdgDataHome;
    const char* expected;
};
void PrintTo(const DataDirCase& c, std::ostream* os) { *os << c.name; }

class DataDirFromEnvironment : public ::testing::TestWithParam<DataDirCase> {};

// XDG_DATA_HOME counts only as an absolute path; otherwise the data lives under HOME.
TEST_P(DataDirFromEnvironment, FollowsTheXdgRules) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv xdg("XDG_DATA_HOME", GetParam().xdgDataHome);
    EXPECT_EQ(engine::PlatformPaths::DataDir("last-sip").string(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DataDirFromEnvironment,
                         ::testing::Values(DataDirCase{"Absolute", "/data/xdg", "/data/xdg/last-sip"},
                                           DataDirCase{"Unset", nullptr, "/home/player/.local/share/last-sip"},
                                           DataDirCase{"Empty", "", "/home/player/.local/share/last-sip"},
                                           DataDirCase{"Relative", "data/xdg", "/home/player/.local/share/last-sip"},
                                           DataDirCase{"Dot", ".", "/home/player/.local/share/last-sip"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
