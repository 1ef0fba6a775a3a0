/*
 * Keeps the current language in a static and pushes it to the localized images, texts and
 * rich-text labels that the object query finds. Awake picks the starting language and subscribes
 * to scene loads, so each newly loaded scene is brought into line. A player's choice goes through
 * Choose, which sets the language, stores it and then runs the same push.
 */
#include "game/screens/LanguageManager.h"

#include <vector>

#include "engine/assets/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQuery.h"
#include "engine/core/World.h"
#include "engine/platform/SystemLanguage.h"
#include "game/screens/LanguageImageComponent.h"
#include "game/screens/LanguageTextComponent.h"
#include "game/screens/LanguageTextMeshComponent.h"

void LanguageManager::Awake() {
    if (isLoad) {
        // A second manager removes itself before subscribing, so its sceneLoadedId_ stays 0 and
        // OnDestroy has nothing to undo.
        engine::Destroy(&gameObject());
        return;
    }
    isLoad = true;
    // The flag is for the run; a new world (a test) starts over.
    engine::World::Current().OnTeardown([] { isLoad = false; });
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Prefs::HasKey("Language")) {
        // Only a stored 1 means English; any other stored number reads as Chinese. Choose writes
        // the matching 1 or 0.
        mLanguage = engine::Prefs::GetInt("Language") == 1 ? Language::English : Language::Chinese;
    } else {
        mLanguage = systemLanguage.value_or(initLanguage);
    }
    sceneLoadedId_ = engine::World::Current().scenes().AddSceneLoaded([](engine::Scene&) { ChangLanguge(); });
}

Language LanguageManager::ForSystemTag(const std::string& tag) {
    return engine::SystemLanguage::IsChinese(tag) ? Language::Chinese : Language::English;
}

void LanguageManager::OnDestroy() {
    if (sceneLoadedId_) engine::World::Current().scenes().RemoveSceneLoaded(sceneLoadedId_);
}

void LanguageManager::Choose(Language language) {
    // Set before the push, because ChangLanguge reads the static.
    mLanguage = language;
    engine::Prefs::SetInt("Language", language == Language::English ? 1 : 0);
    engine::Prefs::Save();
    ChangLanguge();
}

void LanguageManager::ChangeEnglish() { Choose(Language::English); }
void LanguageManager::ChangeChinese() { Choose(Language::Chinese); }

void LanguageManager::ChangLanguge() {
    std::vector<LanguageImageComponent*> images;
    engine::FindObjectsOfTypeAll(images);
    for (auto* c : images) c->ChangLanguage(mLanguage);
    std::vector<LanguageTextComponent*> texts;
    engine::FindObjectsOfTypeAll(texts);
    for (auto* c : texts) c->ChangLanguage(mLanguage);
    std::vector<LanguageTextMeshComponent*> meshes;
    engine::FindObjectsOfTypeAll(meshes);
    for (auto* c : meshes) c->ChangLanguage(mLanguage);
}
