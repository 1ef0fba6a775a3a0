// The include check that CI runs, on small trees of its own and on this one.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/TempDir.h"

namespace {

// Runs the layer check script as a separate process on a source tree and judges it by exit status
// and printed text. The small trees are written into a temporary directory: a sound one that must
// pass, then the same one with a few files laid over it that must fail with a given message. Since
// the sound tree passes by itself, a failure in the second kind comes from the files added. The
// last test points the script at the project's own sources.
struct Result {
    int status;
    std::string output;
};

// Goes through the shell, so the single quotes keep a path with spaces in one argument. Standard
// error is merged into standard output because popen captures only the latter, and a message on
// the other stream would be missing from `output`.
Result CheckLayers(const std::filesystem::path& root) {
    const std::string command =
        "python3 '" LASTSIP_SOURCE_DIR "/tools/check/check_layers.py' --root '" + root.string() + "' 2>&1";
    // The status stays -1 if the pipe can't be opened. The tests expect 0 or 1, so a check that
    // never ran can't count as either verdict.
    Result r{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again.
    std::array<char, 512> chunk;
    while (fgets(chunk.data(), chunk.size(), pipe)) r.output += chunk.data();
    // Called after reading to the end of the output, as it waits for the child and gives its
    // status in wait format, which has to be decoded: an exit code of 1 is not a raw value of 1.
    const int raw = pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// Files (path, text) that make a tree in the project's layout.
using Files = std::vector<std::pair<std::string, std::string>>;

// Opening a file truncates it, so a later call with the same path replaces the earlier text. This
// lets a case swap out a file of the sound tree as well as add new ones.
void Write(const std::filesystem::path& root, const Files& files) {
    for (const auto& [path, text] : files) {
        // An output stream doesn't create missing folders; without this the file would silently
        // not be written.
        std::filesystem::create_directories((root / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the script starts.
        std::ofstream(root / path) << text;
    }
}

// A tree that keeps the order: each file includes only what is below it.
const Files kSound = {
    {"engine/core/World.h", "#pragma once\n"},
    {"engine/tween/Tween.h", "#include \"engine/core/World.h\"\n"},
    {"engine/ui/Button.h", "#include \"engine/core/World.h\"\n"},
    {"engine/render/Renderer.cpp", "#include <SDL.h>\n#include \"engine/ui/Button.h\"\n"},
    {"engine/platform/FileSync.cpp", "#include <unistd.h>\n#ifdef _WIN32\n#include <windows.h>\n#endif\n"},
    {"engine/core/Print.cpp", "#include <iostream>\n#include <cstdio>\n"},
    {"game/data/Record.h", "#pragma once\n"},
    {"game/frame/Manager.h", "#include \"game/data/Record.h\"\n#include \"engine/tween/Tween.h\"\n"},
    {"game/duel/Level.h", "#include \"game/frame/Manager.h\"\n"},
    {"game/screens/Menu.h", "#include \"game/frame/Manager.h\"\n"},
    {"content/Scene.cpp", "#include \"game/duel/Level.h\"\n"},
    {"app/main.cpp", "#include \"content/Scene.cpp\"\n"},
};

struct BreakCase {
    // Also the suffix of the test's name, so it must be unique here and made of letters and
    // digits.
    const char* name;
    Files added;
    // A part of the expected output, not the whole of it.
    const char* says;
};
// Found by GoogleTest through the argument's namespace, so it must stay beside the struct;
// failures then show the case's name instead of raw bytes.
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

class CheckLayersBreaks : public ::testing::TestWithParam<BreakCase> {};

TEST(CheckLayers, ATreeInOrderPasses) {
    TempDir dir;
    Write(dir.path(), kSound);
    const Result r = CheckLayers(dir.path());
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_P(CheckLayersBreaks, FailsNamingTheFileAndWhy) {
    TempDir dir;
    Write(dir.path(), kSound);
    // Must follow the sound tree, or that tree's version of a shared path would win.
    // `EngineNamesAGameClass` relies on this: its Manager.h, which declares the class, replaces
    // one that doesn't.
    Write(dir.path(), GetParam().added);
    const Result r = CheckLayers(dir.path());
    // Exactly 1, since a shell that can't find python3 gives 127.
    EXPECT_EQ(r.status, 1) << r.output;
    // The status alone isn't enough, because Python also exits with 1 on an uncaught exception.
    EXPECT_NE(r.output.find(GetParam().says), std::string::npos) << r.output;
}

INSTANTIATE_TEST_SUITE_P(
    Includes, CheckLayersBreaks,
    ::testing::Values(BreakCase{"CoreIncludesTween",
                                {{"engine/core/Clock.h", "#include \"engine/tween/Tween.h\"\n"}},
                                "engine/core/Clock.h:1: engine/core -> engine/tween points up"},
                      BreakCase{"EngineIncludesGame",
                                {{"engine/ui/Hud.h", "#include \"game/data/Record.h\"\n"}},
                                "engine/ui/Hud.h:1: engine/ui -> game/data points up"},
                      BreakCase{"DataIncludesFrame",
                                {{"game/data/Log.h", "#include \"game/frame/Manager.h\"\n"}},
                                "game/data -> game/frame points up"},
                      BreakCase{"DuelIncludesScreens",
                                {{"game/duel/Win.h", "#include \"game/screens/Menu.h\"\n"}},
                                "points sideways between peers"},
                      BreakCase{"GameIncludesSdl",
                                {{"game/frame/Sound.cpp", "#include <vorbis/vorbisfile.h>\n"}},
                                "game/frame/Sound.cpp:1: includes a native header"},
                      BreakCase{
                          "UiIncludesSdl", {{"engine/ui/Input.cpp", "#include <SDL.h>\n"}}, "includes a native header"},
                      BreakCase{"AssetsIncludePosix",
                                {{"engine/assets/Save.cpp", "#include <fcntl.h>\n#include <unistd.h>\n"}},
                                "engine/assets/Save.cpp:1: includes a native header"},
                      BreakCase{"CoreIncludesWindows",
                                {{"engine/core/Lang.cpp", "#ifdef _WIN32\n#include <windows.h>\n#endif\n"}},
                                "engine/core/Lang.cpp:2: includes a native header"},
                      BreakCase{"AssetsIncludesSysStat",
                                {{"engine/assets/Size.cpp", "#include <sys/stat.h>\n"}},
                                "engine/assets/Size.cpp:1: includes a native header"},
                      BreakCase{"GameIncludesEmscripten",
                                {{"game/screens/Page.cpp", "#include <emscripten/html5.h>\n"}},
                                "game/screens/Page.cpp:1: includes a native header"},
                      BreakCase{"NewGameFolder",
                                {{"game/shop/Shop.h", "#include \"game/data/Record.h\"\n"}},
                                "no place in the layer order"},
                      BreakCase{"EngineNamesTheGame",
                                {{"engine/platform/Paths.cpp", "const char* kFolder = \"last-sip\";\n"}},
                                "engine/platform/Paths.cpp:1: engine code names the game: \"last-sip\""},
                      BreakCase{"EngineNamesAGameClass",
                                {{"engine/core/Hook.cpp", "const char* kTarget = \"Manager\";\n"},
                                 {"game/frame/Manager.h", "#pragma once\nclass Manager {\n};\n"}},
                                "engine/core/Hook.cpp:1: engine code names the game: \"Manager\" (a name of game/)"},
                      BreakCase{"EngineNamesAGameOperation",
                                {{"engine/platform/Host.cpp", "const char* kMethod = \"CallChannel\";\n"},
                                 {"game/duel/Level.cpp", "Table t{{\"CallChannel\", &Level::CallChannel}};\n"}},
                                "engine code names the game: \"CallChannel\" (a name of game/)"},
                      BreakCase{"HeadersInALoop",
                                {{"game/frame/A.h", "#include \"game/frame/B.h\"\n"},
                                 {"game/frame/B.h", "#include \"game/frame/A.h\"\n"}},
                                "include cycle: game/frame/A.h -> game/frame/B.h -> game/frame/A.h"}),
    [](const ::testing::TestParamInfo<BreakCase>& info) { return std::string(info.param.name); });

// Reads the source folder as it is when the test runs, not as it was when the binary was built.
TEST(CheckLayers, ThisTreeKeepsItsLayers) {
    const Result r = CheckLayers(LASTSIP_SOURCE_DIR);
    EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
