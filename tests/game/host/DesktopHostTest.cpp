#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/platform/DesktopHost.h"
#include "engine/ui/Text.h"
#include "game/frame/UiManager.h"
#include "game/host/HandlerAndroidInfo.h"
#include "game/host/MoreGameCtrl.h"
#include "support/GameFixture.h"

using engine::GameObject;

namespace {

// The menu with the desktop host behind it, as the program runs it.
class DesktopHostTest : public GameFixture {
protected:
    void Boot(const engine::DesktopHost::Settings& settings) {
        desktop = std::make_unique<engine::DesktopHost>(settings);
        world.SetHost(desktop.get());
        MyNamespace::HandlerAndroidInfo::ResetSettings();
        Begin("Boot");
        Run(2.3);
        menu = UiManager::instance()->GetUiByName("MainUI");
        ASSERT_NE(menu, nullptr);
    }
    bool Shown(const char* path) {
        engine::Transform* t = menu->transform().Find(path);
        return t && t->gameObject().activeInHierarchy();
    }
    std::unique_ptr<engine::DesktopHost> desktop;
    GameObject* menu = nullptr;
};

}  // namespace

TEST_F(DesktopHostTest, TheDefaultAnswersShowTheHostControlsAndTheList) {
    Boot({});
    for (const char* control : {"PrivacyBtn", "LogoutBtn", "QuitBtn", "ThirdPartyBtn", "MoreGameBtn", "Email"}) {
        SCOPED_TRACE(control);
        EXPECT_TRUE(Shown(control));
    }
    auto* more = menu->transform().Find("MoreGameCtrl")->gameObject().GetComponent<MoreGameCtrl>();
    EXPECT_EQ(more->num, 4) << "the default company 1/4/2 lists four games";
}

TEST_F(DesktopHostTest, ASettingsFileCanHideThemAndThePrivacyPageShipsWithTheGame) {
    const auto file = std::filesystem::temp_directory_path() / "last-sip-host-test.json";
    std::ofstream(file) << R"({"channel": "\\false\\false\\false\\false\\false\\false\\false", "company": "0/1/1"})";
    engine::DesktopHost::Settings settings;
    ASSERT_TRUE(engine::DesktopHost::LoadSettings(file, settings));
    std::filesystem::remove(file);
    Boot(settings);
    for (const char* control : {"PrivacyBtn", "LogoutBtn", "QuitBtn", "ThirdPartyBtn", "MoreGameBtn", "Email"}) {
        SCOPED_TRACE(control);
        EXPECT_FALSE(Shown(control));
    }
    EXPECT_FALSE(Shown("MoreGameCtrl")) << "show field 0 hides the more-games panel's object";
    desktop->Call("ShowPrivacy");
    world.Step(1.0 / 60);
    ASSERT_TRUE(Shown("PrivacyPagePanel"));
    const auto* body = menu->transform().Find("PrivacyPagePanel/Body")->gameObject().GetComponent<engine::Text>();
    EXPECT_NE(body->text().find("Privacy"), std::string::npos) << "the shipped notice is shown";
    desktop->Call("ADShowQuit");
    EXPECT_TRUE(world.quitRequested) << "the quit flow ends the program";
}

TEST(DesktopHostSettings, AnUnreadableFileIsRefusedWithOneLine) {
    engine::Log::SetStderr(false);
    engine::LogCapture log;
    engine::DesktopHost::Settings settings;
    EXPECT_FALSE(engine::DesktopHost::LoadSettings("/nonexistent/host.json", settings));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(settings.company, "1/4/2") << "defaults kept";
    engine::Log::SetStderr(true);
}
