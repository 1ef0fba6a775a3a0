#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

// Lights the button of the language that is on, wherever the two language buttons are.
class LanguageMarks : public engine::Behaviour {
    ENGINE_COMPONENT(LanguageMarks)
public:
    engine::Ref<engine::Image> chinese, english;

    static constexpr glm::vec4 kOn{0.80f, 0.55f, 0.12f, 1.f};
    static constexpr glm::vec4 kOff{0.32f, 0.30f, 0.28f, 1.f};

    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(chinese);
        r.Visit(english);
    }

protected:
    void Update() override;
};
