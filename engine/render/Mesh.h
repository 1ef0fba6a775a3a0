#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangles with per-vertex normals and optional per-vertex colours, shared by every
// renderer that draws it. Front faces wind clockwise seen from the front (the normal is
// cross(b - a, c - a)); the renderer culls the back of single-sided materials.
class Mesh {
public:
    // A range of `indices` drawn with one material (renderer material i draws sub-mesh i).
    struct SubMesh {
        uint32_t start = 0;
        uint32_t count = 0;
    };

    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Renderers keep what they worked out from a mesh while it stays the same: after
    // changing the contents of a mesh already drawn, mark it changed.
    void MarkChanged() { ++version_; }
    uint64_t version() const { return version_; }

    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    // Empty, or one colour per vertex multiplied with the material colour.
    std::vector<glm::vec4> colors;
    // Empty, or one texture position per vertex in [0, 1] (a textured material's picture).
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;
    // Empty means one sub-mesh over all indices.
    std::vector<SubMesh> subMeshes;

    size_t triangleCount() const { return indices.size() / 3; }
    size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
    SubMesh GetSubMesh(size_t i) const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Smooth normals from the triangles (area-weighted).
    void RecalculateNormals();
    // Appends a triangle, flipped if needed so that it faces along `outward`; degenerate
    // triangles are dropped.
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward);
    // Appends `other` (with `offset` added to its positions) as a new sub-mesh.
    void Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.f));
    // True when every index is in range, normals match the vertices and colours and uvs
    // are absent or complete.
    bool IsValid() const;

    // Procedural shapes. A lathe turns a profile of (radius, height) points about the Y
    // axis; joints sharper than 30 degrees get a hard edge. Trace the profile with the
    // outside on its right (bottom centre outwards, up the wall, ...) so faces point out.
    static std::shared_ptr<Mesh> Lathe(const std::vector<glm::vec2>& profile, int segments);
    // A flat disc in the XZ plane facing up.
    static std::shared_ptr<Mesh> Disc(float radius, int segments);
    // A closed cylinder standing on the Y axis, centred on the origin.
    static std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments);
    // A box centred on the origin.
    static std::shared_ptr<Mesh> Box(const glm::vec3& size);
    // A capsule along Y, centred; height is end to end (at least 2 × radius).
    static std::shared_ptr<Mesh> Capsule(float radius, float height, int segments);
    static std::shared_ptr<Mesh> Sphere(float radius, int segments);

private:
    std::string name_;
    uint64_t version_ = 0;
};

}  // namespace engine
