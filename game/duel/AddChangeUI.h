#pragma once
#include "engine/core/Behaviour.h"

// The extra-changes popup: the game runs at a tenth of its speed behind it.
class AddChangeUI : public engine::Behaviour {
    ENGINE_COMPONENT(AddChangeUI)
public:
    void AddChange();
    void CloseUi();

    const engine::MethodTable& Methods() const override;

protected:
    void Start() override;
};
