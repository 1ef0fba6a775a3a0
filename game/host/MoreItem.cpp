/*
 * Shows one game's name and icon, and passes a click on its button to the MoreGameCtrl above it in
 * the hierarchy. The panel sets _Index and then calls Init; the same _Index picks the icon and
 * tells ADMoreGame which game was clicked.
 */
#include "game/host/MoreItem.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MoreItem::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        button->onClick.AddListener(engine::Ref<MoreItem>(this),
                                    std::function<void(MoreItem&)>([](MoreItem& m) { m.OnClick(); }));
    }
}

void MoreItem::OnClick() {
    if (auto* panel = gameObject().GetComponentInParent<MoreGameCtrl>()) panel->ADMoreGame(_Index);
}

void MoreItem::Init(const std::string& name, MoreGameCtrl::Channel channel, MoreGameCtrl::Company company) {
    if (itemName) itemName->SetText(name);
    // Channel Vivo, company KA and _Index 2 give "MoreGameIcon/Vivo/KA/2".
    const std::string path = "MoreGameIcon/" + MoreGameCtrl::Name(channel) + "/" + MoreGameCtrl::Name(company) + "/" +
                             std::to_string(_Index);
    // Checked first so a missing icon costs one line of ours, not a loader warning too.
    engine::Sprite* icon = nullptr;
    if (!engine::ResourceStore::Of(engine::World::Current()).Locate(typeid(engine::Sprite), path).empty())
        icon = engine::Resources::Load<engine::Sprite>(path);
    // Without an icon the image keeps the sprite it had, and the name set above stands.
    if (icon) {
        if (itemIamge) itemIamge->sprite = icon;
    } else {
        engine::Log::Info(std::to_string(_Index) + "图片加载失败");
    }
}
