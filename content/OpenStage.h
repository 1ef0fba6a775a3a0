#pragma once
#include <glm/glm.hpp>
#include <string>

namespace engine {
class Camera;
}

namespace content {

// The set of the two sample scenes: a camera, a sun and a round floor under everything.
struct OpenStage {
    glm::vec4 sky;
    glm::vec3 cameraPosition;
    glm::vec3 cameraAngles;
    glm::vec3 sunColor;
    glm::vec3 ambient;
    glm::vec3 sunAngles;
    glm::vec4 floorColor;
    std::string floorMaterial;
    float floorRadius = 2.f;
    int floorSegments = 40;

    engine::Camera& Build() const;
};

}  // namespace content
