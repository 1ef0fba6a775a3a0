#pragma once
#include "engine/core/Behaviour.h"
#include "game/screens/Language.h"

// Switches every localized label and picture between Chinese and English, and applies
// the current language after each scene load. One lives for the run.
class LanguageManager : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageManager)
public:
    static inline Language mLanguage = Language::Chinese;
    static inline bool isLoad = false;
    Language initLanguage = Language::Chinese;

    // Also stored under "Language", so the choice survives a restart.
    static void ChangeEnglish();
    static void ChangeChinese();
    static void ChangLanguge();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void Choose(Language language);
    int sceneLoadedId_ = 0;
};
