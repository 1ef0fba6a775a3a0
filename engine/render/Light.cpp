/*
 * Turns the object's rotation into a unit vector for lighting.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"

namespace engine {

glm::vec3 Light::direction() const { return glm::normalize(transform().rotation() * glm::vec3(0.f, 0.f, 1.f)); }

}  // namespace engine
