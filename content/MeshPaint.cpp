/*
 * Fills mesh data on the processor: colours and uvs computed from vertex positions, merged parts,
 * and two generated shapes. Painting works on the vertices present at the time of the call, so
 * parts merged in later need painting afterwards. The hash gives such patterns repeatable
 * variation without stored state.
 */
#include "content/MeshPaint.h"

#include <cmath>
#include <cstdint>

#include "engine/render/Mesh.h"

namespace content {

// Replaces whatever colours the mesh had; the resize keeps one colour per vertex.
void MeshPaint::Paint(engine::Mesh& mesh, const std::function<glm::vec4(const glm::vec3&)>& colorAt) {
    mesh.colors.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) mesh.colors[i] = colorAt(mesh.vertices[i]);
}

void MeshPaint::MapUvs(engine::Mesh& mesh, const std::function<glm::vec2(const glm::vec3&)>& uvAt) {
    mesh.uvs.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) mesh.uvs[i] = uvAt(mesh.vertices[i]);
}

void MeshPaint::Merge(engine::Mesh& into, const engine::Mesh& part, const glm::vec3& offset) {
    into.Append(part, offset);
    // Without sub-mesh ranges the whole mesh is one range, so any split the target had before is
    // lost.
    into.subMeshes.clear();
}

std::shared_ptr<engine::Mesh> MeshPaint::SoftDisc(float radius, int segments, float centreAlpha) {
    auto mesh = std::make_shared<engine::Mesh>("SoftDisc");
    // Rings at these shares of the radius, with the alpha each carries: a smooth falloff.
    constexpr float kRings[] = {0.f, 0.45f, 1.f};
    constexpr float kAlpha[] = {1.f, 0.65f, 0.f};
    mesh->vertices.push_back(glm::vec3(0.f));
    mesh->colors.push_back(glm::vec4(1.f, 1.f, 1.f, centreAlpha));
    // Ring 0 is the single centre vertex pushed above, so only the two outer rings are generated.
    // With 8 segments that makes 1 + 2 * 8 = 17 vertices.
    for (int ring = 1; ring < 3; ++ring)
        for (int s = 0; s < segments; ++s) {
            const float a = 6.2831853f * static_cast<float>(s) / static_cast<float>(segments);
            mesh->vertices.emplace_back(std::cos(a) * radius * kRings[ring], 0.f, std::sin(a) * radius * kRings[ring]);
            mesh->colors.emplace_back(1.f, 1.f, 1.f, centreAlpha * kAlpha[ring]);
        }
    mesh->normals.assign(mesh->vertices.size(), glm::vec3(0.f, 1.f, 0.f));
    const glm::vec3 up(0.f, 1.f, 0.f);
    // Index of a ring vertex, wrapping at the seam: with 8 segments, at(2, 0) is 9 and at(1, 8)
    // comes back to 1, so the last slice closes onto the first.
    auto at = [segments](int ring, int s) { return static_cast<uint32_t>(1 + (ring - 1) * segments + s % segments); };
    for (int s = 0; s < segments; ++s) {
        mesh->AddTriangle(0, at(1, s), at(1, s + 1), up);
        // The inner ring joins the centre with one triangle per slice; the band outside it takes
        // two.
        for (int ring = 1; ring < 2; ++ring) {
            mesh->AddTriangle(at(ring, s), at(ring + 1, s), at(ring + 1, s + 1), up);
            mesh->AddTriangle(at(ring, s), at(ring + 1, s + 1), at(ring, s + 1), up);
        }
    }
    return mesh;
}

std::shared_ptr<engine::Mesh> MeshPaint::Quad(glm::vec2 size, const glm::vec3& u, const glm::vec3& v,
                                              const glm::vec3& normal) {
    auto mesh = std::make_shared<engine::Mesh>("Quad");
    // Half extents, so the corners lie evenly about the origin; `u` and `v` should be unit vectors
    // for `size` to be the true lengths.
    const glm::vec3 du = u * (0.5f * size.x), dv = v * (0.5f * size.y);
    mesh->vertices = {-du - dv, du - dv, du + dv, -du + dv};
    mesh->normals.assign(4, normal);
    mesh->AddTriangle(0, 1, 2, normal);
    mesh->AddTriangle(0, 2, 3, normal);
    return mesh;
}

float MeshPaint::Hash(int x, int y) {
    // Unsigned arithmetic wraps on overflow, so large and negative cells are well defined and give
    // the same value each time.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits, which a float holds exactly, and divides by 2^24, so the result never rounds
    // up to 1.
    return static_cast<float>(h & 0xFFFFFFu) / 16777216.f;
}

}  // namespace content
