#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Text;
}

namespace content {

// A page of text that ships with the game (the privacy notice, the third-party list),
// shown over the menu until its close control is used.
class InfoPage : public engine::Behaviour {
    ENGINE_COMPONENT(InfoPage)
public:
    engine::Ref<engine::GameObject> page;
    engine::Ref<engine::Text> body;
    // A text resource ("Privacy/Privacy"); empty keeps the body as built.
    std::string textPath;

    void Open();
    void Close();
    // The host's way in: a message "Open" with any text.
    void OpenFromHost(const std::string&) { Open(); }

    const engine::MethodTable& Methods() const override;
    void VisitRefs(engine::RefRemapper& r) override {
        r.Visit(page);
        r.Visit(body);
    }
};

}  // namespace content
