/*
 * Gets the channel settings from the host and shows or hides the menu's controls to match. Awake
 * sends the request, and the host answers by calling CallChannel by name through the method table.
 * The text is parsed, copied into the static settings and then applied to this component's
 * controls. Those settings outlive the component, but controls change only when a message is
 * accepted.
 */
#include "game/host/HandlerAndroidInfo.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/host/AdvertisingSystem.h"
#include "game/host/AndroidParmInfo.h"

namespace MyNamespace {
namespace {

const char* Cap(bool b) { return b ? "True" : "False"; }

// Counts a missing, empty or all-whitespace mail as blank; all_of is true for an empty string.
bool Blank(const std::optional<std::string>& s) {
    return !s || std::all_of(s->begin(), s->end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

constexpr const char* kSampleMail = "support@lastsip.example";

}  // namespace

// The host finds CallChannel by this string, and it is the only entry marked for the host as
// caller.
const engine::MethodTable& HandlerAndroidInfo::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<HandlerAndroidInfo>({
        {"CallChannel", &HandlerAndroidInfo::CallChannel, engine::MethodTable::Caller::Host},
        {"Test1", &HandlerAndroidInfo::Test1},
        {"Test2", &HandlerAndroidInfo::Test2},
    });
    return table;
}

void HandlerAndroidInfo::VisitRefs(engine::RefRemapper& r) {
    r.Visit(Email);
    r.Visit(MoreGameBtn);
    r.Visit(YsclBtn);
    r.Visit(ShowLogoutBtn);
    r.Visit(ShowThirdPartyInfoBtn);
    r.Visit(showExitBtn);
}

// Clears the stored values only; controls already shown stay as they are.
void HandlerAndroidInfo::ResetSettings() {
    mail.reset();
    moreGames = ysclBtn = showMail = showAdIcon = showExit = showLogout = showThirdPartyInfo = false;
}

// Each new component asks again, because its controls are not set from the stored values.
void HandlerAndroidInfo::Awake() { AdvertisingSystem::Call(); }

void HandlerAndroidInfo::CallChannel(const std::string& info) {
    std::string why;
    const auto parsed = AndroidParmInfo::Parse(info, &why);
    if (!parsed) {
        // The host's text is outside input: a bad one changes nothing.
        engine::Log::Error("CallChannel: settings message rejected, " + why);
        return;
    }
    // Every setting is overwritten, so a flag left out of a shorter message goes back to false.
    mail = parsed->mail;
    moreGames = parsed->moreGames;
    ysclBtn = parsed->ysclBtn;
    showMail = parsed->showMail;
    showAdIcon = parsed->showAdIcon;
    showExit = parsed->showExit;
    showLogout = parsed->showLogout;
    showThirdPartyInfo = parsed->showThirdPartyInfo;

    engine::Log::Info(fmt::format("CallChannel:\r\nmail:{0}\r\nmoreGames:{1}\r\nysclBtn:{2}\r\nshowMail:{3}",
                                  Blank(mail) ? std::string("隐藏") : *mail, Cap(moreGames), Cap(ysclBtn),
                                  Cap(showMail)) +
                      fmt::format("\r\nshowAdIcon:{0}\r\nshowExit:{1}\r\nshowLogout:{2}\r\nshowThirdPartyInfo:{3}",
                                  Cap(showAdIcon), Cap(showExit), Cap(showLogout), Cap(showThirdPartyInfo)));
    Apply();
}

void HandlerAndroidInfo::Apply() {
    // This button follows its flag both ways. The flags tested with an if below only switch a
    // control on, so false leaves it as the scene had it.
    Show(YsclBtn, ysclBtn);
    if (moreGames) Show(MoreGameBtn, true);
    if (showMail) Show(Email, true);
    if (showLogout) Show(ShowLogoutBtn, true);
    // The mail text has the last word on this control: with showMail true but a blank mail, it
    // ends up hidden.
    if (Email) {
        if (!Blank(mail)) {
            if (auto* label = Email->GetComponentInChildren<engine::Text>(true)) label->SetText("客服邮箱:" + *mail);
            Email->SetActive(true);
        } else {
            Email->SetActive(false);
        }
    }
    if (showThirdPartyInfo) Show(ShowThirdPartyInfoBtn, true);
    if (showExit) Show(showExitBtn, true);
}

void HandlerAndroidInfo::Test1() {
    // Eight flags follow the mail, but the parser reads seven, so the last is ignored. Only
    // ysclBtn comes out false.
    CallChannel(std::string(kSampleMail) + "\\true\\false\\true\\true\\true\\true\\true\\true");
}

// The leading backslash makes the mail field empty, which exercises the hidden mail label.
void HandlerAndroidInfo::Test2() { CallChannel("\\true\\false\\true\\true\\true\\true\\true\\true"); }

}  // namespace MyNamespace
