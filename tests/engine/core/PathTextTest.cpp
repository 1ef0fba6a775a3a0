#include <gtest/gtest.h>

#include "engine/core/PathText.h"

namespace {

// File names outside ASCII must reach SDL as UTF-8 and come back from the command line
// unchanged, whatever the platform's narrow encoding.
TEST(PathText, NamesOutsideAsciiRoundTripThroughUtf8) {
    for (const std::string text : {"prefs.json", "存档/最后一口.json", "Données/é ü.png", "a/b c/d"}) {
        const std::filesystem::path path = engine::PathFromUtf8(text);
        EXPECT_EQ(engine::PathUtf8(path), text);
    }
    EXPECT_EQ(engine::PathUtf8(engine::PathFromUtf8("存档") / "prefs.json"), "存档/prefs.json");
}

}  // namespace
