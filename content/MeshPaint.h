#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <memory>

namespace engine {
class Mesh;
}

namespace content {

// Colour painted into meshes per vertex: wood grain, stripes, pools of lamp light and soft
// shadows, which the room's grey textures only add detail to; and the uvs those take.
class MeshPaint {
public:
    // Sets every vertex colour from its position.
    static void Paint(engine::Mesh& mesh, const std::function<glm::vec4(const glm::vec3&)>& colorAt);
    // Sets every vertex's texture position from its position.
    static void MapUvs(engine::Mesh& mesh, const std::function<glm::vec2(const glm::vec3&)>& uvAt);
    // Appends `part` moved by `offset` and keeps one draw range, so a many-part mesh costs
    // the renderer one pass.
    static void Merge(engine::Mesh& into, const engine::Mesh& part, const glm::vec3& offset);
    // A flat disc facing up whose alpha falls from `centreAlpha` in the middle to nothing
    // at the rim (white: the material gives the colour).
    static std::shared_ptr<engine::Mesh> SoftDisc(float radius, int segments, float centreAlpha);
    // A flat rectangle centred on the origin, `size` along `u` and `v`, facing `normal`:
    // two triangles where a box would take twelve.
    static std::shared_ptr<engine::Mesh> Quad(glm::vec2 size, const glm::vec3& u, const glm::vec3& v,
                                              const glm::vec3& normal);
    // A repeatable pseudo-random number in [0, 1) for an integer cell.
    static float Hash(int x, int y = 0);
};

}  // namespace content
