#pragma once
#include "engine/render/RenderComponent.h"

namespace engine {

// Makes the mesh renderers on its object and below it one unit in the painter's sort:
// the unit is placed among the rest of the world by the depth of this object's origin,
// and inside it renderers draw by their sortingOrder, then back to front. Nested shapes
// such as a cup with its liquid inside need this: their triangles are too close to sort
// one by one.
class SortingGroup : public RenderComponent {
    ENGINE_COMPONENT(SortingGroup)
public:
    SortingGroup() : RenderComponent(Kind::SortingGroup) {}
    bool enabled = true;
};

}  // namespace engine
