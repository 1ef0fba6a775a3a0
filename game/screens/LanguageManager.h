#pragma once
#include <optional>
#include <string>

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
    // A start with no stored language takes this one when set (the program sets the
    // system's), else initLanguage. Nothing is stored until the player chooses.
    static inline std::optional<Language> systemLanguage;
    // The game's language for a system language tag: Chinese for zh*, else English.
    static Language ForSystemTag(const std::string& tag);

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
