#pragma once
#include <glm/glm.hpp>

#include "engine/render/RenderComponent.h"

namespace engine {

// A directional light shining along its object's +Z. Every enabled light on an active
// object adds its colour × intensity to the surfaces facing it, and its ambient to all.
// A world with no light is lit by a default light from above and in front.
class Light : public RenderComponent {
    ENGINE_COMPONENT(Light)
public:
    Light() : RenderComponent(Kind::Light) {}
    bool enabled = true;
    glm::vec3 color{1.f};
    float intensity = 1.f;
    // Fill that reaches every surface, facing or not.
    glm::vec3 ambient{0.25f};

    // The direction the light travels, in world space.
    glm::vec3 direction() const;
};

}  // namespace engine
