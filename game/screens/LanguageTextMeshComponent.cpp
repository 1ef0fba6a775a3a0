/*
 * Sets the label to the Chinese text for Chinese and to the English text for anything else.
 */
#include "game/screens/LanguageTextMeshComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

void LanguageTextMeshComponent::ChangLanguage(Language language) {
    if (!mText) mText = GetComponent<engine::Text>();
    if (engine::Text* t = mText.Get()) t->SetText(language != Language::Chinese ? EnglishText : ChineseText);
}
