#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "game/screens/Language.h"

namespace engine {
class Text;
}

// A label that carries both languages' texts (and optionally moves an object sideways).
class LanguageTextComponent : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageTextComponent)
public:
    // The two x values count only when this is set and moveObj is given.
    bool isMovePos = false;
    engine::Ref<engine::GameObject> moveObj;
    // Local x position of moveObj for each language.
    int32_t Chinese_X = 0;
    int32_t English_X = 0;
    // Looked up on the same object when left empty.
    engine::Ref<engine::Text> mText;
    std::string ChineseText;
    std::string EnglishText;

    void ChangLanguage(Language language);

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(moveObj);
        r.Visit(mText);
    }

protected:
    // On enable as well as on start: a panel made during a frame is drawn before its Start.
    void OnEnable() override;
    void Start() override;
};
