/*
 * Shows one of its two texts in a label and can shift another object to a per-language x. It pulls
 * the language from LanguageManager on enable and on start, and is also pushed a new one through
 * ChangLanguage.
 */
#include "game/screens/LanguageTextComponent.h"

#include "engine/ui/Text.h"
#include "game/screens/LanguageManager.h"

void LanguageTextComponent::OnEnable() { ChangLanguage(LanguageManager::mLanguage); }

void LanguageTextComponent::Start() { ChangLanguage(LanguageManager::mLanguage); }

void LanguageTextComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<engine::Text>();
    // Anything but Chinese is treated as English.
    const bool english = language != Language::Chinese;
    if (engine::Text* t = mText.Get()) t->SetText(english ? EnglishText : ChineseText);
    if (isMovePos && moveObj) {
        engine::Transform& t = moveObj->transform();
        // Only x is replaced; y and z keep their values.
        glm::vec3 p = t.localPosition();
        p.x = static_cast<float>(english ? English_X : Chinese_X);
        t.SetLocalPosition(p);
    }
}
