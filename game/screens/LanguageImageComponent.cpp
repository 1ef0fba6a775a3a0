/*
 * Shows the sprite for the given language, looking up the image on its own object when first
 * needed.
 */
#include "game/screens/LanguageImageComponent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void LanguageImageComponent::ChangLanguage(Language language) {
    if (!mImage) mImage = GetComponent<engine::Image>();
    if (engine::Image* img = mImage.Get()) img->sprite = language != Language::Chinese ? EnglishSprite : ChineseSprite;
}
