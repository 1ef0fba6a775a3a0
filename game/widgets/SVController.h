#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/widgets/MyScrollView.h"
#include "game/widgets/Person.h"

// The grid list's sample driver: when it first runs it fills the MyScrollView on its object
// with 100 people ("Lily0" at level 0 to "Lily99" at level 99).
class SVController : public engine::Behaviour {
    ENGINE_COMPONENT(SVController)
public:
    engine::Ref<MyScrollView> myScrollView;
    int32_t columnCount = 1;
    float mScale = 1.f;

    // The fill function: the item's "Name" label gets the name, its "Level" label the level.
    static engine::Transform* SetEnement(engine::Transform* item, const Person& itemData);

    // The records shown (empty before Start).
    const std::vector<Person>& persons() const;

    void Start() override;
    void VisitRefs(engine::RefRemapper& r) override { r.Visit(myScrollView); }

private:
    std::shared_ptr<std::vector<Person>> persons_;
};
