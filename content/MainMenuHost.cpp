/*
 * Builds the main menu's text pages, the "more games" panel, the support mail line and the
 * component that holds the controls the host's settings govern. Each page or panel is split in
 * two: a holder that stays active and carries the component, and a visible part that starts hidden
 * and is switched on and off by named calls from buttons. Build makes everything under the menu,
 * with the two opening buttons on the sheet. BringPagesToFront then finds the visible parts by
 * name, so it works only after Build and only while the names agree.
 */
#include "content/MainMenuHost.h"

#include <string>

#include "content/InfoPage.h"
#include "content/SupportMailLine.h"
#include "content/UiFactory.h"
#include "game/host/HandlerAndroidInfo.h"
#include "game/host/MoreGameCtrl.h"
#include "game/host/MoreItem.h"

using engine::GameObject;
using engine::Transform;
using UI = content::UiFactory;

namespace content {
namespace {

// Makes a closed page and returns the InfoPage that opens it. An empty zhBody selects the plain
// label and ignores enBody; the caller must then set textPath, or the page opens blank.
InfoPage& Page(Transform& menu, const std::string& name, const std::string& zhTitle, const std::string& enTitle,
               const std::string& zhBody, const std::string& enBody) {
    GameObject& holder = UI::Node(menu, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& info = holder.AddComponent<InfoPage>();
    // The panel is a sibling of the holder, not its child, so hiding it leaves the InfoPage
    // active. Its name, such as "PrivacyPagePanel", is what BringPagesToFront looks up.
    engine::Image& page = UI::Block(menu, name + "Panel", {0.5f, 0.5f}, {0, 0}, {960, 1300}, UI::kPage);
    Transform& p = page.transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -40.f}, {900, 100}, zhTitle, enTitle, 60, UI::kGold);
    // A page read from a file carries both languages itself; only a built-in one switches.
    engine::Text& body = zhBody.empty()
                             ? UI::PlainLabel(p, "Body", {0.5f, 0.5f}, {0.f, -30.f}, {860, 900}, "", 36, UI::kCream)
                             : UI::Label(p, "Body", {0.5f, 0.5f}, {0.f, -30.f}, {860, 900}, zhBody, enBody, 36,
                                         UI::kCream, engine::TextAnchor::UpperLeft);
    // The plain label was made without an alignment, so both kinds of body get it here.
    body.alignment = engine::TextAnchor::UpperLeft;
    UI::Keys(UI::TextButton(p, "Close", {0.5f, 0.f}, {0.f, 50.f}, {400, 120}, "关闭", "Close", UI::kGrey, 44), true,
             true)
        .AddCall(&info, "Close");
    page.gameObject().SetActive(false);
    info.page = &page.gameObject();
    info.body = &body;
    return info;
}

}  // namespace

// Each one found becomes the last child in turn, so MoreGameCtrl ends up after both pages. A name
// that is not found is skipped silently.
void MainMenuHost::BringPagesToFront(Transform& menu) {
    for (const char* name : {"PrivacyPagePanel", "ThirdPartyInfoPanel", "MoreGameCtrl"})
        if (Transform* t = menu.Find(name)) t->SetAsLastSibling();
}

// Two columns: even slots sit left at x -215, odd ones right at 215, and the integer division
// drops a row of 150 every two slots. Slot 3 gives (215, 180).
glm::vec2 MainMenuHost::SheetSlot(int i) { return {(i % 2 ? 1.f : -1.f) * 215.f, 330.f - 150.f * (i / 2)}; }

void MainMenuHost::Build(Transform& menu, const Controls& controls) {
    // Without a sheet the buttons go straight onto the menu, at the same slot positions.
    Transform& sheet = controls.sheet ? *controls.sheet : menu;
    // The privacy page the desktop host opens (the phone's host shows its own).
    InfoPage& privacy = Page(menu, "PrivacyPage", "隐私说明", "Privacy", "", "");
    privacy.textPath = "Privacy/Privacy";

    // Its textPath stays empty, so Open shows this built-in body and loads nothing.
    InfoPage& thirdParty =
        Page(menu, "ThirdPartyInfo", "第三方信息", "Third parties",
             "本游戏通过应用商店渠道的广告与账号服务运行：\n- 渠道广告服务：展示广告\n- "
             "渠道账号服务：登录与注销\n不含其他第三方组件。",
             "The game uses the store channel's services:\n- the channel's ad service, for advertisements\n- the "
             "channel's account service, for sign-in and account deletion\nNo other third-party components.");
    engine::Button& thirdButton = UI::TextButton(sheet, "ThirdPartyBtn", {0.5f, 0.5f}, SheetSlot(3), {390, 110},
                                                 "第三方信息", "Third parties", UI::kGrey, UI::kSmall);
    // The call is bound by name and must match an entry in InfoPage::Methods.
    thirdButton.AddCall(&thirdParty, "Open");

    // More games: the host names the list; the panel's entries show it.
    GameObject& moreHolder = UI::Node(menu, "MoreGameCtrl", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    auto& more = moreHolder.AddComponent<MoreGameCtrl>();
    // Over the whole menu: a dim that takes the taps behind it, and an opaque card.
    engine::Image& dim = UI::Block(moreHolder.transform(), "MoreGamePanel", {0.5f, 0.5f}, {0, 0}, {0, 0}, UI::kDim);
    // Anchors at opposite corners with a zero sizeDelta make the dim fill its 1080 by 1920 holder.
    dim.rectTransform()->anchorMin = {0.f, 0.f};
    dim.rectTransform()->anchorMax = {1.f, 1.f};
    dim.rectTransform()->sizeDelta = {0.f, 0.f};
    GameObject& panel = dim.gameObject();
    Transform& p = UI::Panel(dim.transform(), "Card", {0.5f, 0.5f}, {0, 0}, {1000, 1240}, UI::kPage).transform();
    UI::Label(p, "Title", {0.5f, 1.f}, {0.f, -40.f}, {900, 100}, "更多游戏", "More games", 64, UI::kGold);
    for (int i = 0; i < 4; ++i) {
        // Entries 180 tall at steps of 210 leave gaps of 30; the four sit at y -200, -410, -620
        // and -830.
        engine::Image& back = UI::Block(p, "Item" + std::to_string(i + 1), {0.5f, 1.f}, {0.f, -200.f - 210.f * i},
                                        {860, 180}, glm::vec4(0.2f, 0.18f, 0.16f, 1.f));
        engine::Button& entry = back.gameObject().AddComponent<engine::Button>();
        auto& item = entry.gameObject().AddComponent<MoreItem>();
        item.itemIamge = &UI::Picture(entry.transform(), "Icon", {0.f, 0.5f}, {30.f, 0.f}, {150, 150}, "Icon/Drop");
        engine::Text& name = UI::PlainLabel(entry.transform(), "Name", {0.f, 0.5f}, {210.f, 0.f}, {620, 150}, "", 40);
        name.alignment = engine::TextAnchor::MiddleLeft;
        item.itemName = &name;
        entry.gameObject().SetActive(false);
        more.ItemList.emplace_back(&item);
    }
    UI::Keys(UI::TextButton(p, "Close", {0.5f, 0.f}, {0.f, 50.f}, {400, 120}, "关闭", "Close", UI::kGrey, 44), false,
             true)
        .AddCall(&more, "HideMoreGame");
    panel.SetActive(false);
    more._MoreGame = &panel;
    engine::Button& moreButton = UI::TextButton(sheet, "MoreGameBtn", {0.5f, 0.5f}, SheetSlot(1), {390, 110},
                                                "精品推荐", "Our other games", UI::kGrey, UI::kSmall);
    moreButton.AddCall(&more, "ShowMoreGame");

    engine::Text& mail = UI::PlainLabel(menu, "Email", {0.5f, 0.f}, {0.f, 60.f}, {1000, 70}, "", 34, UI::kCream);
    mail.gameObject().AddComponent<SupportMailLine>();

    // The channel settings decide which of these show; until the host answers they are off.
    GameObject& infoHolder = UI::Node(menu, "AndroidInfo", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& info = infoHolder.AddComponent<MyNamespace::HandlerAndroidInfo>();
    info.Email = &mail.gameObject();
    info.MoreGameBtn = &moreButton.gameObject();
    info.YsclBtn = controls.privacy;
    info.ShowLogoutBtn = controls.logout;
    info.ShowThirdPartyInfoBtn = &thirdButton.gameObject();
    info.showExitBtn = controls.quit;
    // The caller's three controls may be null, hence the check.
    for (GameObject* g : {&mail.gameObject(), &moreButton.gameObject(), &thirdButton.gameObject(), controls.privacy,
                          controls.logout, controls.quit})
        if (g) g->SetActive(false);
}

}  // namespace content
