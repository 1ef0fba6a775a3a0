/*
 * Builds triangle meshes in code and keeps their arrays in step. Round shapes start as a profile
 * of points with normals, from HardEdgedProfile or AddArc, and Revolve sweeps it about the Y axis
 * into rings of vertices. Triangles made here go through AddTriangle, which reads positions to
 * orient them, so vertices have to be pushed first. Append joins meshes and keeps colours and uvs
 * absent or complete, as IsValid demands.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
// Profile joints bending more than this get a hard edge.
const float kCreaseCos = std::cos(30.f * kPi / 180.f);

// A point of a lathe profile with its normal in the (radius, height) plane. A new strip
// starts where the normal changes abruptly, so the edge stays sharp.
struct ProfileVertex {
    glm::vec2 p;
    glm::vec2 n;
    bool startsStrip;
};

// Turns each profile point into a ring of vertices, then joins neighbouring rings with two
// triangles per step. Fewer than 3 segments would enclose no volume, so the count is raised to 3.
void Revolve(Mesh& mesh, const std::vector<ProfileVertex>& profile, int segments) {
    segments = std::max(segments, 3);
    const uint32_t ringSize = static_cast<uint32_t>(segments);
    std::vector<float> cosines(ringSize), sines(ringSize);
    for (uint32_t j = 0; j < ringSize; ++j) {
        const float a = 2.f * kPi * static_cast<float>(j) / static_cast<float>(segments);
        cosines[j] = std::cos(a);
        sines[j] = std::sin(a);
    }
    std::vector<uint32_t> ringStart(profile.size());
    for (size_t i = 0; i < profile.size(); ++i) {
        ringStart[i] = static_cast<uint32_t>(mesh.vertices.size());
        const ProfileVertex& pv = profile[i];
        for (uint32_t j = 0; j < ringSize; ++j) {
            mesh.vertices.emplace_back(pv.p.x * cosines[j], pv.p.y, pv.p.x * sines[j]);
            mesh.normals.push_back(glm::normalize(glm::vec3(pv.n.x * cosines[j], pv.n.y, pv.n.x * sines[j])));
        }
    }
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
        // A strip's first ring lies on the previous ring with another normal, so there is no
        // surface to fill between them.
        if (profile[i + 1].startsStrip) continue;
        for (uint32_t j = 0; j < ringSize; ++j) {
            const uint32_t k = (j + 1) % ringSize;
            const uint32_t a = ringStart[i] + j, b = ringStart[i] + k;
            const uint32_t c = ringStart[i + 1] + k, d = ringStart[i + 1] + j;
            // The corner normals summed give the side to face. Where a ring has radius 0, two
            // corners coincide and AddTriangle drops the empty half of the quad.
            const glm::vec3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c] + mesh.normals[d];
            mesh.AddTriangle(a, b, c, outward);
            mesh.AddTriangle(a, c, d, outward);
        }
    }
}

std::vector<ProfileVertex> HardEdgedProfile(const std::vector<glm::vec2>& points) {
    // Drop repeated points: a zero-length segment has no direction.
    std::vector<glm::vec2> pts;
    for (const glm::vec2& p : points)
        if (pts.empty() || glm::distance(pts.back(), p) > 1e-6f) pts.push_back(p);
    std::vector<ProfileVertex> out;
    if (pts.size() < 2) return out;
    std::vector<glm::vec2> segNormals;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Going up a wall, d = (0, 1) gives the normal (1, 0), away from the axis.
        const glm::vec2 d = pts[i + 1] - pts[i];
        // The outside lies to the right of the direction of travel.
        segNormals.push_back(glm::normalize(glm::vec2(d.y, -d.x)));
    }
    out.push_back({pts[0], segNormals[0], true});
    for (size_t k = 1; k + 1 < pts.size(); ++k) {
        const glm::vec2 before = segNormals[k - 1], after = segNormals[k];
        // A gentle joint is one vertex with a blended normal. A sharper one is two at the same
        // place, the first closing the old strip and the second opening the next: a cylinder's
        // 90-degree rim has a dot of 0 and splits.
        if (glm::dot(before, after) >= kCreaseCos) {
            out.push_back({pts[k], glm::normalize(before + after), false});
        } else {
            out.push_back({pts[k], before, false});
            out.push_back({pts[k], after, true});
        }
    }
    out.push_back({pts.back(), segNormals.back(), false});
    return out;
}

// Quarter circle of radius r about (0, centreY), from angle a0 to a1 (radians, 0 = equator).
void AddArc(std::vector<ProfileVertex>& out, float r, float centreY, float a0, float a1, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 n(std::cos(a), std::sin(a));
        // Rounding can make the cosine at a pole slightly negative, hence the max. Just the first
        // point of the whole profile starts a strip.
        out.push_back({glm::vec2(std::max(0.f, r * n.x), centreY + r * n.y), n, out.empty()});
    }
}

}  // namespace

Mesh::SubMesh Mesh::GetSubMesh(size_t i) const {
    // With no list, any i gives the whole index range; with one, an i past its end throws
    // std::out_of_range.
    if (subMeshes.empty()) return SubMesh{0, static_cast<uint32_t>(indices.size())};
    return subMeshes.at(i);
}

glm::vec3 Mesh::boundsMin() const {
    glm::vec3 m(std::numeric_limits<float>::max());
    for (const glm::vec3& v : vertices) m = glm::min(m, v);
    return vertices.empty() ? glm::vec3(0.f) : m;
}

glm::vec3 Mesh::boundsMax() const {
    glm::vec3 m(std::numeric_limits<float>::lowest());
    for (const glm::vec3& v : vertices) m = glm::max(m, v);
    return vertices.empty() ? glm::vec3(0.f) : m;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), glm::vec3(0.f));
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
        // Left unnormalised: its length is twice the triangle's area, which gives the weighting.
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or whose normals cancel out, get straight up instead of a
        // division by zero.
        n = len > 0.f ? n / len : glm::vec3(0.f, 1.f, 0.f);
    }
}

void Mesh::AddTriangle(uint32_t a, uint32_t b, uint32_t c, const glm::vec3& outward) {
    const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
    // The squared length is (2 * area) squared, so triangles under about 5e-11 in area are
    // dropped.
    if (glm::dot(n, n) < 1e-20f) return;
    if (glm::dot(n, outward) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset) {
    // An empty list means one range over all indices, so what is already here is written down as
    // sub-mesh 0 first. In an empty mesh that range has count 0 and the appended part is sub-mesh
    // 1.
    if (subMeshes.empty()) subMeshes.push_back(SubMesh{0, static_cast<uint32_t>(indices.size())});
    const uint32_t base = static_cast<uint32_t>(vertices.size());
    // Colours stay per vertex for all or none.
    if (!colors.empty() || !other.colors.empty()) {
        // Pads this mesh's own part with white, and has to happen before the new positions raise
        // vertices.size().
        colors.resize(vertices.size(), glm::vec4(1.f));
        if (other.colors.empty())
            colors.insert(colors.end(), other.vertices.size(), glm::vec4(1.f));
        else
            colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    }
    // So do uvs; a part without any sits at the picture's corner.
    if (!uvs.empty() || !other.uvs.empty()) {
        uvs.resize(vertices.size(), glm::vec2(0.f));
        if (other.uvs.empty())
            uvs.insert(uvs.end(), other.vertices.size(), glm::vec2(0.f));
        else
            uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
    }
    for (const glm::vec3& v : other.vertices) vertices.push_back(v + offset);
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    const uint32_t start = static_cast<uint32_t>(indices.size());
    // The other's indices count from its own first vertex: appended after a 24-vertex box, its 0
    // becomes 24.
    for (uint32_t i : other.indices) indices.push_back(base + i);
    // Sub-meshes inside other are merged into this one range.
    subMeshes.push_back(SubMesh{start, static_cast<uint32_t>(other.indices.size())});
}

bool Mesh::IsValid() const {
    if (normals.size() != vertices.size()) return false;
    if (!colors.empty() && colors.size() != vertices.size()) return false;
    if (!uvs.empty() && uvs.size() != vertices.size()) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= vertices.size()) return false;
    for (const SubMesh& s : subMeshes)
        if (s.start % 3 != 0 || s.count % 3 != 0 || s.start + s.count > indices.size()) return false;
    return true;
}

std::shared_ptr<Mesh> Mesh::Lathe(const std::vector<glm::vec2>& profile, int segments) {
    auto mesh = std::make_shared<Mesh>("Lathe");
    Revolve(*mesh, HardEdgedProfile(profile), segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Disc(float radius, int segments) {
    // Rings keep the triangles small, so the painter's sort places objects standing on
    // the disc correctly.
    const int rings = std::max(1, segments / 8);
    // Listed from rim to centre, so the direction (-1, 0) has the normal (0, 1), up. With 32
    // segments there are 4 rings and then the centre.
    std::vector<glm::vec2> profile;
    for (int i = rings; i >= 0; --i)
        profile.emplace_back(radius * static_cast<float>(i) / static_cast<float>(rings), 0.f);
    auto mesh = Lathe(profile, segments);
    mesh->SetName("Disc");
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    const float h = height * 0.5f;
    // Both rims split into two rings, so the four points give six rings: 96 vertices at 16
    // segments.
    auto mesh = Lathe({{0.f, -h}, {radius, -h}, {radius, h}, {0.f, h}}, segments);
    mesh->SetName("Cylinder");
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Box(const glm::vec3& size) {
    auto mesh = std::make_shared<Mesh>("Box");
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const glm::vec3 n = axes[axis] * sign;
            const glm::vec3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const uint32_t base = static_cast<uint32_t>(mesh->vertices.size());
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                // For size (2, 4, 6) the +X face starts at (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
                mesh->vertices.push_back((n + u * su + v * sv) * h);
                mesh->normals.push_back(n);
            }
            mesh->AddTriangle(base, base + 1, base + 2, n);
            mesh->AddTriangle(base, base + 2, base + 3, n);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Capsule(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>("Capsule");
    // Half the straight wall: height 2 and radius 0.5 give 0.5. Anything shorter than the two caps
    // gives 0, a sphere.
    const float half = std::max(height * 0.5f - radius, 0.f);
    const int steps = std::max(2, segments / 4);
    std::vector<ProfileVertex> profile;
    AddArc(profile, radius, -half, -kPi / 2, 0.f, steps);
    AddArc(profile, radius, half, 0.f, kPi / 2, steps);
    // The second arc continues the first strip: the straight wall shares its normals.
    for (size_t i = 1; i < profile.size(); ++i) profile[i].startsStrip = false;
    Revolve(*mesh, profile, segments);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    std::vector<ProfileVertex> profile;
    AddArc(profile, radius, 0.f, -kPi / 2, kPi / 2, std::max(2, segments / 2));
    Revolve(*mesh, profile, segments);
    return mesh;
}

}  // namespace engine
