#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

// A base for panels that reach their controls by object name: when created it indexes the
// buttons, images, texts, toggles, sliders and scroll views on its object and below (those
// on active objects), grouped by the name of the object that carries them.
class BasePanel : public engine::Behaviour {
    ENGINE_COMPONENT(BasePanel)
public:
    std::map<std::string, std::vector<engine::Ref<engine::Behaviour>>> controlDic;

    // Hooks for deriving panels.
    virtual void ShowMe() {}
    virtual void HideMe() {}

    void Awake() override;
    void VisitRefs(engine::RefRemapper& r) override {
        for (auto& [name, controls] : controlDic) r.Visit(controls);
    }

protected:
    // The first control of kind T under that object name, or null.
    template <class T>
    T* GetControl(const std::string& _controName) const;

private:
    template <class T>
    void FindChildControl();
};

template <class T>
T* BasePanel::GetControl(const std::string& _controName) const {
    const auto it = controlDic.find(_controName);
    if (it == controlDic.end()) return nullptr;
    for (const auto& control : it->second)
        if (auto* found = dynamic_cast<T*>(control.Get())) return found;
    return nullptr;
}

template <class T>
void BasePanel::FindChildControl() {
    std::vector<T*> controls;
    gameObject().GetComponentsInChildren(controls);
    for (T* control : controls) controlDic[control->gameObject().name()].emplace_back(control);
}
