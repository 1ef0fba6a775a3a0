/*
 * Tracks the open panels as handles in UiObj, in the order they were opened, and finds them by
 * object name. Opening a panel first closes its live namesake, then appends the new handle and
 * lifts the tips panel back in front. Closing requests destruction and drops the handle in the
 * same call.
 */
#include "game/frame/UiManager.h"

#include <string_view>

#include "engine/core/Log.h"
#include "game/frame/GameManager.h"

using engine::GameObject;

bool UiManager::IsLiveName(const GameObject* obj, const std::string& name) {
    // Compared in place: building name + "(Clone)" would allocate on every lookup.
    constexpr std::string_view kClone = "(Clone)";
    // A panel already asked to be destroyed counts as closed, even if its handle still yields the
    // object.
    if (!obj || obj->IsDestroyRequested()) return false;
    const std::string_view n = obj->name();
    // "Panel_Tips" needs 10 + 7 = 17 characters. The length test comes first, so the second substr
    // never starts past the end.
    return n.size() == name.size() + kClone.size() && n.substr(0, name.size()) == name &&
           n.substr(name.size()) == kClone;
}

GameObject* UiManager::CreatUi(const std::string& name) {
    const std::string path = "UI/" + name;
    CloseUiByName(name);
    GameObject* panel = GameManager::instance()->AddPrefab(path, &transform());
    if (!panel) return nullptr;
    UiObj.emplace_back(panel);
    TipsMaxUp();
    return panel;
}

void UiManager::CloseUiByName(const std::string& name) {
    for (size_t i = 0; i < UiObj.size(); ++i) {
        if (IsLiveName(UiObj[i].Get(), name)) {
            engine::Destroy(UiObj[i].Get());
            UiObj.erase(UiObj.begin() + static_cast<long>(i));
            return;
        }
    }
}

GameObject* UiManager::GetUiByName(const std::string& name) const {
    for (const auto& r : UiObj)
        if (IsLiveName(r.Get(), name)) return r.Get();
    return nullptr;
}

void UiManager::CloseUiUp() {
    if (UiObj.empty()) {
        engine::Log::Info("没有UI了");
        return;
    }
    // Goes by opening order, not drawing order: the tips panel is drawn in front without moving in
    // UiObj.
    engine::Destroy(UiObj.back().Get());
    UiObj.pop_back();
}

void UiManager::CloseAllUi() {
    // The hall and tips panels stay open; dead handles are erased with the rest. The index
    // advances only past kept entries, since an erase brings the next one to i.
    for (size_t i = 0; i < UiObj.size();) {
        GameObject* panel = UiObj[i].Get();
        if (panel && (panel->name() == "Panel_hall_ui(Clone)" || panel->name() == "Panel_Tips(Clone)")) {
            ++i;
            continue;
        }
        engine::Destroy(panel);
        UiObj.erase(UiObj.begin() + static_cast<long>(i));
    }
}

void UiManager::TipsMaxUp() {
    if (GameObject* tips = GetUiByName("Panel_Tips")) tips->transform().SetAsLastSibling();
}

void UiManager::AddTip(const std::string& templatePath) {
    GameObject* tips = GetUiByName("Panel_Tips");
    if (!tips) return;
    engine::Transform* content = tips->transform().Find("Scroll View/Viewport/Content");
    if (!content) return;
    GameManager::instance()->AddPrefab(templatePath, content);
}

// The message, award and time are not shown: a tip shows what its template holds.
void UiManager::CreatTipsUi(const std::string&, float) { AddTip("UI/Tips"); }

void UiManager::CreatTipsAwardUi(int, int, float) { AddTip("UI/TipsAward"); }

void UiManager::ShowRulersUi(const std::string& _name, bool _isBool) {
    // The lookup ignores whether a panel is active, so a hidden one can be shown again.
    if (GameObject* panel = GetUiByName(_name)) panel->SetActive(_isBool);
}
