/*
 * Loads text assets and templates by path from a temporary assets root and checks what comes back
 * and what is logged. The fixture puts real files inside and just outside the root, so a refused
 * path is refused for its form and not because nothing is there. Failed loads return null and
 * leave one log line each, which the tests count after clearing the log for each case.
 */
#include <fstream>

#include "../core/CoreTestKit.h"
#include "engine/assets/Asset.h"
#include "engine/assets/Resources.h"

using engine::GameObject;
using engine::Resources;
using engine::TextAsset;
namespace fs = std::filesystem;

namespace coretest {
namespace {

class ResourcesTest : public WorldTest {
protected:
    // Directories come first because ofstream does not create them. outside.txt lies next to the
    // root, where "../outside" would find it, and b.txt is what "a/../b" would reach.
    ResourcesTest() {
        fs::create_directories(dir.path() / "assets" / "GameCfg");
        fs::create_directories(dir.path() / "assets" / "a");
        std::ofstream(dir.path() / "assets" / "GameCfg" / "tasks.txt") << "task list";
        std::ofstream(dir.path() / "outside.txt") << "secret";
        std::ofstream(dir.path() / "assets" / "b.txt") << "b";
        engine::ResourceStore::Of(world).SetRoot(dir.path() / "assets");
    }
    TempDir dir;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtensionAndKeepsTheAsset) {
    TextAsset* text = Resources::Load<TextAsset>("GameCfg/tasks");
    ASSERT_NE(text, nullptr) << LogText();
    EXPECT_EQ(text->text(), "task list");
    EXPECT_EQ(text->path(), "GameCfg/tasks");
    // Compares pointers: the second load must return the same object, so callers may hold on to
    // it.
    EXPECT_EQ(Resources::Load<TextAsset>("GameCfg/tasks"), text) << "a loaded asset stays for the run";
}

TEST_F(ResourcesTest, MissingResourceLogsItsPath) {
    struct Case {
        const char* what;
        std::function<bool()> load;  // true when something came back
    };
    const std::vector<Case> cases = {
        {"text", [] { return Resources::Load<TextAsset>("GameCfg/NoSuchFile") != nullptr; }},
        {"template", [] { return Resources::Load<GameObject>("GameCfg/NoSuchFile") != nullptr; }},
        {"async text",
         [&] {
             // An asynchronous load needs a frame to finish. An operation still pending afterwards
             // counts as a failure here, just like one that delivers an asset.
             auto op = Resources::LoadAsync<TextAsset>("GameCfg/NoSuchFile");
             Frames(1);
             return !op->isDone() || op->asset() != nullptr;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(c.load());
        ASSERT_EQ(log.lines().size(), 1u) << "one clear line per missing resource\n" << LogText();
        EXPECT_NE(log.lines()[0].find("GameCfg/NoSuchFile"), std::string::npos) << "the line names the path";
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheAssetsRootAreRefused) {
    // Some of these, such as "a/../b" and "./b", would end at a real file inside the root and are
    // refused all the same. Backslashes, drive letters, doubled and trailing slashes are covered
    // too.
    for (const char* path : {"../outside", "/etc/passwd", "a/../../outside", "a\\..\\..\\outside", "a/../b", "./b", "",
                             "a//b", "C:/Windows/win", "GameCfg/tasks/"}) {
        SCOPED_TRACE(testing::Message() << "path '" << path << "'");
        log.Clear();
        EXPECT_EQ(Resources::Load<TextAsset>(path), nullptr);
        EXPECT_EQ(Resources::Load<GameObject>(path), nullptr);
        // One line from the text load and one from the template load, so both kinds go through the
        // path check.
        ASSERT_EQ(log.lines().size(), 2u) << LogText();
        EXPECT_NE(log.lines()[0].find("inside the assets root"), std::string::npos)
            << "the line must say why the path was refused: " << log.lines()[0];
        EXPECT_NE(log.lines()[0].find(std::string("'") + path + "'"), std::string::npos) << "and name the path";
    }
}

}  // namespace
}  // namespace coretest
