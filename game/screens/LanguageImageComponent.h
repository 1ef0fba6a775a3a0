#pragma once
#include "engine/core/Behaviour.h"
#include "game/screens/Language.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// A picture with a Chinese and an English version; it changes only when told.
class LanguageImageComponent : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageImageComponent)
public:
    engine::Ref<engine::Image> mImage;
    engine::Sprite* ChineseSprite = nullptr;
    engine::Sprite* EnglishSprite = nullptr;

    void ChangLanguage(Language language);
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(mImage); }
};
