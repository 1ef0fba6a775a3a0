#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/frame/MonoSingleton.h"

// Opens and closes the game's panels by name. A panel N is made from "Prefab/UI/N" and
// lives as "N(Clone)" under the UI manager's object, the last opened drawn in front.
class UiManager : public MonoSingleton<UiManager> {
    ENGINE_COMPONENT(UiManager)
public:
    std::vector<engine::Ref<engine::GameObject>> UiObj;

    engine::GameObject* CreatUi(const std::string& name);
    void CloseUiByName(const std::string& name);
    engine::GameObject* GetUiByName(const std::string& name) const;
    void CloseUiUp();
    void CloseAllUi();
    void TipsMaxUp();
    void CreatTipsUi(const std::string& _msg, float _time);
    void CreatTipsAwardUi(int _awardId, int _number, float _time);
    void ShowRulersUi(const std::string& _name, bool _isBool);

    void VisitRefs(engine::RefRemapper& r) override { r.Visit(UiObj); }

private:
    void AddTip(const std::string& templatePath);
    static bool IsLiveName(const engine::GameObject* obj, const std::string& name);
};
