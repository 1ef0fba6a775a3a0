/*
 * Feeds channel messages to the Android info handler and checks the settings, the controls and the
 * log that result. A message is a list of fields split by backslashes: the support mail first,
 * then up to seven flags in a fixed order. The handler parses the message, stores the values in
 * static settings and switches its controls to match; one bad flag leaves all of that as it was.
 * Test1 and Test2 send ready-made messages, while the other input goes through CallChannel.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/host/AndroidParmInfo.h"
#include "game/host/HandlerAndroidInfo.h"

using engine::GameObject;
using MyNamespace::AndroidParmInfo;
using MyNamespace::HandlerAndroidInfo;

namespace {

class ChannelSettingsTest : public ::testing::Test {
protected:
    ChannelSettingsTest() {
        engine::Log::SetStderr(false);
        // The settings are static members and outlive each handler, so they are cleared here or
        // one case would see the values of another.
        HandlerAndroidInfo::ResetSettings();
        GameObject& obj = GameObject::Create("AndroidInfo");
        // All controls start switched off, so one found on later was turned on by the message or
        // by the case itself.
        for (GameObject** g : {&mail, &more, &yscl, &logout, &third, &exit}) {
            *g = &GameObject::Create("Control");
            (*g)->SetActive(false);
        }
        mail->AddComponent<engine::Text>();
        auto& h = obj.AddComponent<HandlerAndroidInfo>();
        h.Email = mail;
        h.MoreGameBtn = more;
        h.YsclBtn = yscl;
        h.ShowLogoutBtn = logout;
        h.ShowThirdPartyInfoBtn = third;
        h.showExitBtn = exit;
        handler = &h;
    }
    ~ChannelSettingsTest() override { engine::Log::SetStderr(true); }

    std::string MailText() const { return mail->GetComponent<engine::Text>()->text(); }

    engine::World world;
    HandlerAndroidInfo* handler = nullptr;
    GameObject *mail = nullptr, *more = nullptr, *yscl = nullptr, *logout = nullptr, *third = nullptr, *exit = nullptr;
};

}  // namespace

TEST_F(ChannelSettingsTest, TheFirstTestMessageShowsTheHostControlsAndTheMail) {
    engine::LogCapture log;
    // Switched on beforehand because Test1 sends false for this flag; otherwise the check below
    // would pass even if the handler never touched the control.
    yscl->SetActive(true);
    handler->Test1();
    EXPECT_TRUE(more->activeSelf());
    EXPECT_TRUE(mail->activeSelf());
    EXPECT_EQ(MailText(), "客服邮箱:support@lastsip.example");
    EXPECT_TRUE(logout->activeSelf());
    EXPECT_TRUE(third->activeSelf());
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_FALSE(yscl->activeSelf()) << "the privacy control follows its flag both ways";
    EXPECT_TRUE(
        log.Contains("CallChannel:\r\nmail:support@lastsip.example\r\nmoreGames:True\r\nysclBtn:False\r\nshowMail:True"
                     "\r\nshowAdIcon:True\r\nshowExit:True\r\nshowLogout:True\r\nshowThirdPartyInfo:True"));
}

// The flags come in a fixed order after the mail; each one alone turns on its own
// setting and control, and nothing else.
TEST_F(ChannelSettingsTest, EachFlagInItsPlaceTurnsOnItsOwnSettingAlone) {
    // names, settings and controls run in parallel: index i is the same flag in all three and also
    // its place in the message after the mail.
    const char* names[] = {"moreGames", "ysclBtn",    "showMail",          "showAdIcon",
                           "showExit",  "showLogout", "showThirdPartyInfo"};
    bool* settings[] = {&HandlerAndroidInfo::moreGames,         &HandlerAndroidInfo::ysclBtn,
                        &HandlerAndroidInfo::showMail,          &HandlerAndroidInfo::showAdIcon,
                        &HandlerAndroidInfo::showExit,          &HandlerAndroidInfo::showLogout,
                        &HandlerAndroidInfo::showThirdPartyInfo};
    // showMail and showAdIcon have no control to check here; the mail label depends on the mail
    // text instead.
    GameObject* controls[] = {more, yscl, nullptr, nullptr, exit, logout, third};
    for (size_t on = 0; on < 7; ++on) {
        SCOPED_TRACE(names[on]);
        for (GameObject* g : {more, yscl, logout, third, exit}) g->SetActive(false);
        std::string message;
        // The message starts with a backslash, so the mail field is empty. For on == 1 it reads
        // \false\true\false and so on, seven flags in all.
        for (size_t i = 0; i < 7; ++i) message += i == on ? "\\true" : "\\false";
        handler->CallChannel(message);
        for (size_t i = 0; i < 7; ++i) {
            EXPECT_EQ(*settings[i], i == on) << names[i];
            if (controls[i]) {
                EXPECT_EQ(controls[i]->activeSelf(), i == on) << names[i] << "'s control";
            }
        }
    }
}

TEST_F(ChannelSettingsTest, WithoutAMailTheLabelHidesAndTheLogSaysHidden) {
    engine::LogCapture log;
    handler->Test2();
    EXPECT_FALSE(mail->activeSelf()) << "hidden although showMail is true";
    EXPECT_TRUE(more->activeSelf());
    EXPECT_TRUE(log.ContainsSubstring("mail:隐藏\r\n"));
    // The three flags are moreGames, ysclBtn and showMail, so showMail is explicitly false here
    // while the mail is not empty.
    handler->CallChannel("a@b.c\\false\\false\\false");
    EXPECT_TRUE(mail->activeSelf()) << "a mail shows the label even with showMail false";
}

TEST_F(ChannelSettingsTest, ShortMessagesLeaveTheRestFalse) {
    // Three flags only, in mixed case and with blanks: they read true, false, true, and the four
    // that are absent must come out false.
    handler->CallChannel("m@x\\TRUE\\ false \\True");
    EXPECT_TRUE(HandlerAndroidInfo::moreGames);
    EXPECT_FALSE(HandlerAndroidInfo::ysclBtn);
    EXPECT_TRUE(HandlerAndroidInfo::showMail);
    EXPECT_FALSE(HandlerAndroidInfo::showAdIcon || HandlerAndroidInfo::showExit || HandlerAndroidInfo::showLogout ||
                 HandlerAndroidInfo::showThirdPartyInfo);
    // An empty message is accepted, not ignored: moreGames was true from the message above and
    // must now be false.
    handler->CallChannel("");
    EXPECT_FALSE(HandlerAndroidInfo::moreGames);
    EXPECT_FALSE(mail->activeSelf()) << "an empty message is one empty mail field";
}

TEST_F(ChannelSettingsTest, AFlagThatIsNeitherTrueNorFalseRejectsTheWholeMessage) {
    // Gives the settings known values first, so that a rejected message can be seen to change
    // nothing.
    handler->Test1();
    // The bad flag comes first, second, or last after flags that parse. The last case shows that
    // nothing may be stored until the whole message has been read; otherwise the mail would
    // already be x@y.
    for (const char* bad : {"x@y\\1\\true", "x@y\\true\\yes", "x@y\\true\\true\\true\\true\\true\\true\\maybe"}) {
        SCOPED_TRACE(bad);
        engine::LogCapture log;
        handler->CallChannel(bad);
        EXPECT_EQ(*HandlerAndroidInfo::mail, "support@lastsip.example") << "the settings stay";
        EXPECT_TRUE(HandlerAndroidInfo::showExit);
        EXPECT_FALSE(log.ContainsSubstring("CallChannel:\r\n"));
        EXPECT_TRUE(log.ContainsSubstring("rejected")) << "one clear line says why";
    }
    EXPECT_EQ(AndroidParmInfo::ParseFlag("  tRuE "), std::optional<bool>(true));
    EXPECT_FALSE(AndroidParmInfo::ParseFlag("1").has_value());
}

TEST_F(ChannelSettingsTest, BlanksAroundTheFlagsAreTrimmedAwayAndTheMailShownAsReceived) {
    engine::LogCapture log;
    // Blanks, tabs and line ends around a flag are dropped, but the mail keeps its leading space
    // and trailing line end, both in the setting and on the label.
    handler->CallChannel(" a@b.c\r\n\\ true\n\\false \\\ttrue\r\n");
    EXPECT_EQ(*HandlerAndroidInfo::mail, " a@b.c\r\n");
    EXPECT_EQ(MailText(), "客服邮箱: a@b.c\r\n");
    EXPECT_TRUE(HandlerAndroidInfo::moreGames);
    EXPECT_FALSE(HandlerAndroidInfo::ysclBtn);
    EXPECT_TRUE(HandlerAndroidInfo::showMail);
    EXPECT_FALSE(log.ContainsSubstring("rejected"));
}
