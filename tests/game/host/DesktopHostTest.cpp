/*
 * Runs the menu with the desktop host behind it and checks which controls the host's answers show
 * or hide, what its privacy and quit calls do, and how bad files are handled. Settings start from
 * HostDescription::Desktop(), may be overwritten by LoadSettings, and go into the host before the
 * menu is booted. Two parameterised suites cover damaged privacy texts and settings paths that
 * cannot be used; the second calls the loader alone, without a game.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "content/InfoPage.h"
#include "engine/assets/ResourceStore.h"
#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Text.h"
#include "game/frame/UiManager.h"
#include "game/host/HandlerAndroidInfo.h"
#include "game/host/HostDescription.h"
#include "game/host/MoreGameCtrl.h"
#include "support/GameFixture.h"
#include "support/TempDir.h"

using engine::GameObject;

namespace {

// The menu with the desktop host behind it, as the program runs it.
class DesktopHostTest : public GameFixture {
protected:
    // The ASSERT leaves only Boot, not the calling test, so a failed boot is reported but the test
    // body carries on.
    void Boot(const engine::DesktopHost::Settings& settings) {
        desktop = std::make_unique<engine::DesktopHost>(settings);
        menu = BootToMenu(*desktop);
        ASSERT_NE(menu, nullptr);
    }
    // With the menu's "More" sheet open: the host's buttons are in it, the mail line and
    // the pages on the menu.
    bool Shown(const std::string& name) {
        // Has a side effect: a closed sheet is opened by a tap and stays open, since a control
        // inside a closed sheet would count as hidden whatever the host said.
        engine::Transform* sheet = menu->transform().Find("MoreSheet");
        if (sheet && !sheet->gameObject().activeSelf()) {
            EXPECT_TRUE(Tap(&menu->transform().Find("MoreSheetBtn")->gameObject()));
        }
        // The sheet is searched before the menu itself. A name found in neither gives false, so an
        // expected false does not prove that the control exists.
        engine::Transform* t = menu->transform().Find("MoreSheet/" + name);
        if (!t) t = menu->transform().Find(name);
        return t && t->gameObject().activeInHierarchy();
    }
    std::unique_ptr<engine::DesktopHost> desktop;
    GameObject* menu = nullptr;
};

}  // namespace

TEST_F(DesktopHostTest, TheDefaultAnswersShowTheHostControlsAndTheList) {
    Boot(HostDescription::Desktop());
    for (const char* control : {"PrivacyBtn", "LogoutBtn", "QuitBtn", "ThirdPartyBtn", "MoreGameBtn", "Email"}) {
        SCOPED_TRACE(control);
        EXPECT_TRUE(Shown(control));
    }
    auto* more = menu->transform().Find("MoreGameCtrl")->gameObject().GetComponent<MoreGameCtrl>();
    // The company text has three fields split by slashes; the middle one is the number of games,
    // so 1/4/2 gives 4.
    EXPECT_EQ(more->num, 4) << "the default company 1/4/2 lists four games";
}

TEST_F(DesktopHostTest, ASettingsFileCanHideThemAndThePrivacyPageShipsWithTheGame) {
    const auto file = std::filesystem::temp_directory_path() / "last-sip-host-test.json";
    std::ofstream(file) << R"({"channel": "\\false\\false\\false\\false\\false\\false\\false", "company": "0/1/1"})";
    engine::DesktopHost::Settings settings = HostDescription::Desktop();
    ASSERT_TRUE(engine::DesktopHost::LoadSettings(file, settings));
    // The values are already in settings, so the file can go before the menu boots.
    std::filesystem::remove(file);
    Boot(settings);
    for (const char* control : {"PrivacyBtn", "LogoutBtn", "QuitBtn", "ThirdPartyBtn", "MoreGameBtn", "Email"}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(Shown(control));
    }
    // The company is 0/1/1 here, and its first field decides whether the panel's object is shown.
    EXPECT_FALSE(Shown("MoreGameCtrl")) << "show field 0 hides the more-games panel's object";
    desktop->Call("ShowPrivacy");
    world.Step(1.0 / 60);
    ASSERT_TRUE(Shown("PrivacyPagePanel"));
    const auto* body = menu->transform().Find("PrivacyPagePanel/Body")->gameObject().GetComponent<engine::Text>();
    EXPECT_NE(body->text().find("Privacy"), std::string::npos) << "the shipped notice is shown";
    desktop->Call("ADShowQuit");
    EXPECT_TRUE(world.quitRequested) << "the quit flow ends the program";
}

// A damaged privacy notice was shown as garbage running past the panel, with no log line.
struct DamagedPageCase {
    const char* name;
    // A std::string and not a char pointer, because one case holds zero bytes that would cut a C
    // string short.
    std::string text;
};

// Lets the test framework print the short name instead of the damaged bytes.
void PrintTo(const DamagedPageCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter through WithParamInterface because DesktopHostTest already brings the test
// base class; TestWithParam would add a second one.
class DamagedPrivacyPage : public DesktopHostTest, public ::testing::WithParamInterface<DamagedPageCase> {};

TEST_P(DamagedPrivacyPage, SaysItCannotBeReadAndLogsIt) {
    // Builds an asset root that links to each real entry except Privacy, so the menu loads as
    // usual and only the notice is damaged.
    TempDir assets;
    for (const auto& entry : std::filesystem::directory_iterator(LASTSIP_ASSETS_DIR))
        if (entry.path().filename() != "Privacy")
            std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
    // A real directory, not a link: writing through a link would overwrite the notice in the
    // game's own assets.
    std::filesystem::create_directory(assets.path() / "Privacy");
    std::ofstream(assets.path() / "Privacy/Privacy.txt", std::ios::binary) << GetParam().text;
    // Set before the boot so that the menu and the privacy page both read from the prepared root.
    engine::ResourceStore::Of(world).SetRoot(assets.path());
    // Captures from before the boot, so the line is caught whether the notice is read then or only
    // when the page opens.
    engine::LogCapture log;
    Boot({});
    // Opened as the host's call opens it.
    auto* page = menu->transform().Find("PrivacyPage")->gameObject().GetComponent<content::InfoPage>();
    ASSERT_NE(page, nullptr);
    page->Open();
    ASSERT_TRUE(menu->transform().Find("PrivacyPagePanel")->gameObject().activeSelf());
    const auto* body = menu->transform().Find("PrivacyPagePanel/Body")->gameObject().GetComponent<engine::Text>();
    EXPECT_NE(body->text().find("无法读取"), std::string::npos) << body->text();
    EXPECT_TRUE(log.ContainsSubstring("Privacy/Privacy is damaged")) << "one line says which file";
}

// The Binary text passes its length, 8, because it contains zero bytes. CutInsideACharacter ends
// after two bytes of a three-byte character. The letter B stands in a literal of its own because a
// hex escape would otherwise take it in as another digit.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedPrivacyPage,
                         ::testing::Values(DamagedPageCase{"NotUtf8", "Privacy \xff\xfe\x80\x81 notice"},
                                           DamagedPageCase{"Binary", std::string("PK\x03\x04\0\0\x14\0", 8) +
                                                                         std::string(300, '\x01')},
                                           DamagedPageCase{"CutInsideACharacter", "隐私说明\xe9\x9a"},
                                           DamagedPageCase{"Overlong",
                                                           "A\xc0\xaf"
                                                           "B"},
                                           DamagedPageCase{"Surrogate",
                                                           "A\xed\xa0\x80"
                                                           "B"}),
                         [](const auto& info) { return std::string(info.param.name); });

// What --host-config may name that is not a settings file: each is refused at once with
// one line (a device once filled memory until bad_alloc; a pipe waited for ever).
struct UnreadableCase {
    const char* name;
    // Makes the path to load inside `dir`.
    std::filesystem::path (*make)(const std::filesystem::path& dir);
};

void PrintTo(const UnreadableCase& c, std::ostream* os) { *os << c.name; }

// Needs no world or menu, as LoadSettings is called directly.
class DesktopHostUnreadable : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(DesktopHostUnreadable, IsRefusedWithOneLineAndTheDefaultsKept) {
    TempDir dir;
    const std::filesystem::path file = GetParam().make(dir.path());
    // Switched back on in the last line. The checks between are EXPECTs, which do not leave the
    // function, so a failing one still reaches it.
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    engine::DesktopHost::Settings settings = HostDescription::Desktop();
    EXPECT_FALSE(engine::DesktopHost::LoadSettings(file, settings));
    EXPECT_EQ(log.lines().size(), 1u);
    // Without a line in the log the left side becomes npos, so the check fails instead of reading
    // lines()[0] from an empty list.
    EXPECT_NE(log.lines().empty() ? std::string::npos : log.lines()[0].find(file.string()), std::string::npos);
    EXPECT_EQ(settings.company, "1/4/2") << "defaults kept";
    engine::Log::SetStderr(true);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DesktopHostUnreadable,
    ::testing::Values(UnreadableCase{"Missing",
                                     [](const std::filesystem::path&) {
                                         return std::filesystem::path("/nonexistent/h.json");
                                     }},
                      UnreadableCase{"EndlessDevice",
                                     [](const std::filesystem::path&) { return std::filesystem::path("/dev/zero"); }},
                      UnreadableCase{"Pipe",
                                     [](const std::filesystem::path& dir) {
                                         const auto fifo = dir / "host.json";
                                         // Nothing ever opens the pipe for writing, so a loader
                                         // that simply opened it for reading would block the test.
                                         EXPECT_EQ(mkfifo(fifo.c_str(), 0600), 0);
                                         return fifo;
                                     }},
                      UnreadableCase{"Directory", [](const std::filesystem::path& dir) { return dir; }},
                      UnreadableCase{"TooBig",
                                     [](const std::filesystem::path& dir) {
                                         const auto file = dir / "host.json";
                                         // The stream is closed when the lambda returns, before
                                         // the caller gets the path, so the loader sees the full
                                         // size.
                                         std::ofstream out(file);
                                         // Well-formed JSON, so only its size can get it refused:
                                         // the x's alone fill the limit and the text around them
                                         // adds 15 bytes.
                                         out << "{\"company\": \""
                                             << std::string(engine::DesktopHost::kMaxSettingsBytes, 'x') << "\"}";
                                         return file;
                                     }},
                      UnreadableCase{"NotJson",
                                     [](const std::filesystem::path& dir) {
                                         const auto file = dir / "host.json";
                                         std::ofstream(file) << "company = KO";
                                         return file;
                                     }}),
    [](const auto& info) { return std::string(info.param.name); });
