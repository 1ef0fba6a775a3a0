#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "game/screens/Language.h"

namespace engine {
class Text;
}

// A rich-text label with both languages' texts; it changes only when told.
class LanguageTextMeshComponent : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageTextMeshComponent)
public:
    engine::Ref<engine::Text> mText;
    std::string ChineseText;
    std::string EnglishText;

    void ChangLanguage(Language language);
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(mText); }
};
