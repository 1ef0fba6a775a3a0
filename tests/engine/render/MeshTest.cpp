/*
 * Checks the geometry that the Mesh makers, Append and RecalculateNormals produce. Tables of
 * shapes feed parameterised suites that test bounds, winding and outward facing, and each test
 * builds a new mesh through the case's make function. The plain tests below cover what depends on
 * one shape: rim and bend shading, sub-mesh ranges, optional vertex data and validation.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"

namespace {

using engine::Mesh;

// One row of a shape table. The bounds are exact corners, so round shapes use side counts
// divisible by four: a ring of 10 even steps could not touch both extremes on both axes.
struct ShapeCase {
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 min, max;
};

// GoogleTest finds this by argument type and prints the name in failures instead of the raw bytes
// of the struct.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

// A cup: bottom, outer wall, rim, inner wall and inner floor in one profile.
std::shared_ptr<Mesh> Cup() {
    // Points are radius and height, running from the axis outwards, up, and back to the axis
    // inside. The widest point, 0.5 at height 1, gives the bounds listed for the cup.
    return Mesh::Lathe({{0.f, 0.f}, {0.4f, 0.f}, {0.5f, 1.f}, {0.45f, 1.f}, {0.36f, 0.1f}, {0.f, 0.1f}}, 24);
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, AreWellFormedWithTheExpectedBounds) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    ASSERT_TRUE(mesh->IsValid());
    EXPECT_GT(mesh->triangleCount(), 0u);
    const glm::vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], c.min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], c.max[axis], 1e-4f) << "axis " << axis;
    }
}

TEST_P(MeshShapes, WindTrianglesTheWayTheirNormalsFace) {
    auto mesh = GetParam().make();
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
        // The cross product follows the winding, so a positive dot with the summed normals means
        // both agree. A triangle without area gives zero and fails too.
        const glm::vec3 face = glm::cross(mesh->vertices[b] - mesh->vertices[a], mesh->vertices[c] - mesh->vertices[a]);
        const glm::vec3 normals = mesh->normals[a] + mesh->normals[b] + mesh->normals[c];
        ASSERT_GT(glm::dot(face, normals), 0.f) << "triangle " << t / 3 << " would be culled from the front";
    }
}

// A separate suite, so the centre test runs on convex shapes only; tests of the base suite are not
// repeated for it.
class ConvexShapes : public MeshShapes {};

TEST_P(ConvexShapes, FaceAwayFromTheirCentre) {
    const ShapeCase& c = GetParam();
    auto mesh = c.make();
    const glm::vec3 centre = (c.min + c.max) * 0.5f;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        const glm::vec3 &a = mesh->vertices[mesh->indices[t]], &b = mesh->vertices[mesh->indices[t + 1]],
                        &d = mesh->vertices[mesh->indices[t + 2]];
        const glm::vec3 face = glm::cross(b - a, d - a);
        // This ignores the stored normals, so it catches a shape whose winding and normals are
        // both inverted, which the winding test would pass.
        ASSERT_GT(glm::dot(face, (a + b + d) / 3.f - centre), 0.f) << "triangle " << t / 3 << " faces inwards";
    }
}

// The centre test would fail on these: the cup's inner wall faces its axis, and the disc's
// triangles lie in the plane of its centre, giving a dot of zero.
const ShapeCase kConcave[] = {
    {"Cup", Cup, {-0.5f, 0.f, -0.5f}, {0.5f, 1.f, 0.5f}},
    {"Disc", [] { return Mesh::Disc(2.f, 16); }, {-2.f, 0.f, -2.f}, {2.f, 0.f, 2.f}},
};

INSTANTIATE_TEST_SUITE_P(Concave, MeshShapes, ::testing::ValuesIn(kConcave),
                         [](const auto& info) { return std::string(info.param.name); });

const ShapeCase kConvex[] = {
    {"Cylinder", [] { return Mesh::Cylinder(0.5f, 2.f, 16); }, {-0.5f, -1.f, -0.5f}, {0.5f, 1.f, 0.5f}},
    {"Box",
     [] {
         return Mesh::Box({1.f, 2.f, 3.f});
     },
     {-0.5f, -1.f, -1.5f},
     {0.5f, 1.f, 1.5f}},
    {"Capsule", [] { return Mesh::Capsule(0.5f, 3.f, 16); }, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}},
    {"Sphere", [] { return Mesh::Sphere(1.f, 16); }, {-1.f, -1.f, -1.f}, {1.f, 1.f, 1.f}},
};

INSTANTIATE_TEST_SUITE_P(Convex, MeshShapes, ::testing::ValuesIn(kConvex),
                         [](const auto& info) { return std::string(info.param.name); });
// The same table is used again because each suite needs its own instantiation.
INSTANTIATE_TEST_SUITE_P(Makers, ConvexShapes, ::testing::ValuesIn(kConvex),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Mesh, DiscFacesUp) {
    auto disc = Mesh::Disc(1.f, 8);
    for (const glm::vec3& n : disc->normals) EXPECT_NEAR(n.y, 1.f, 1e-5f);
}

TEST(Mesh, LatheKeepsSharpRimsAndSmoothCurves) {
    // The cylinder's rim is a right angle: its top ring has both cap and wall normals.
    auto cyl = Mesh::Cylinder(1.f, 2.f, 12);
    int up = 0, side = 0;
    for (size_t i = 0; i < cyl->vertices.size(); ++i) {
        // Keeps only the outer ring at the top; the radius check drops the middle of the cap,
        // which would otherwise add to the upward count.
        if (std::abs(cyl->vertices[i].y - 1.f) > 1e-5f ||
            glm::length(glm::vec2(cyl->vertices[i].x, cyl->vertices[i].z)) < 0.5f)
            continue;
        if (cyl->normals[i].y > 0.99f) ++up;
        if (std::abs(cyl->normals[i].y) < 0.01f) ++side;
    }
    // Twelve of each means every rim position is stored twice, once per normal, and the ring
    // closes without a repeated seam vertex.
    EXPECT_EQ(up, 12);
    EXPECT_EQ(side, 12);
    // A gentle bend (10 degrees) is shaded smoothly: one ring there, with a blended normal.
    auto bowl = Mesh::Lathe({{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {1.176f, 2.f}}, 12);
    int atBend = 0;
    for (size_t i = 0; i < bowl->vertices.size(); ++i)
        if (std::abs(bowl->vertices[i].y - 1.f) < 1e-5f) {
            ++atBend;
            // The wall below has a level normal and the one above leans down by about 0.17, so an
            // unblended lower normal would be zero and fail.
            EXPECT_LT(bowl->normals[i].y, 0.f) << "the blended normal leans down like both walls";
        }
    EXPECT_EQ(atBend, 12);
}

TEST(Mesh, AppendMakesSubMeshesOverTheCombinedVertices) {
    Mesh combined;
    combined.Append(*Mesh::Box({1.f, 1.f, 1.f}));
    combined.Append(*Mesh::Disc(1.f, 8), glm::vec3(0.f, 2.f, 0.f));
    ASSERT_TRUE(combined.IsValid());
    ASSERT_EQ(combined.subMeshCount(), 3u) << "an empty first range, then one per appended mesh";
    EXPECT_EQ(combined.GetSubMesh(0).count, 0u);
    // A box has 6 faces of 2 triangles, so 36 indices.
    EXPECT_EQ(combined.GetSubMesh(1).count, 36u);
    // Its indices must already be shifted past the box's vertices. Unshifted, they would reach box
    // corners at heights of 0.5 or -0.5 instead of 2.
    const Mesh::SubMesh disc = combined.GetSubMesh(2);
    for (uint32_t i = disc.start; i < disc.start + disc.count; ++i)
        EXPECT_FLOAT_EQ(combined.vertices[combined.indices[i]].y, 2.f);
}

TEST(Mesh, IsValidRejectsBrokenData) {
    auto box = Mesh::Box({1.f, 1.f, 1.f});
    // Each copy of the valid box breaks one thing, so a rejection can only come from that.
    Mesh badIndex = *box;
    badIndex.indices.back() = 999;
    EXPECT_FALSE(badIndex.IsValid());
    Mesh badColors = *box;
    // Three entries are neither none nor one per vertex.
    badColors.colors.resize(3);
    EXPECT_FALSE(badColors.IsValid());
    Mesh badNormals = *box;
    badNormals.normals.pop_back();
    EXPECT_FALSE(badNormals.IsValid());
    Mesh badUvs = *box;
    badUvs.uvs.resize(3);
    EXPECT_FALSE(badUvs.IsValid());
}

TEST(Mesh, AppendKeepsUvsForEveryVertexOnceAnyPartHasThem) {
    auto plain = Mesh::Box({1.f, 1.f, 1.f});
    auto mapped = Mesh::Disc(1.f, 8);
    mapped->uvs.assign(mapped->vertices.size(), glm::vec2(0.25f, 0.75f));
    Mesh combined;
    combined.Append(*plain);
    combined.Append(*mapped);
    // With a plain part on either side, the test covers both filling in zeros for earlier vertices
    // when the disc brings UVs and padding those added later.
    combined.Append(*plain);
    ASSERT_TRUE(combined.IsValid());
    ASSERT_EQ(combined.uvs.size(), combined.vertices.size());
    const size_t discStart = plain->vertices.size(), discEnd = discStart + mapped->vertices.size();
    for (size_t i = 0; i < combined.uvs.size(); ++i) {
        const glm::vec2 want = i >= discStart && i < discEnd ? glm::vec2(0.25f, 0.75f) : glm::vec2(0.f);
        EXPECT_EQ(combined.uvs[i], want) << "vertex " << i;
    }
}

TEST(Mesh, RecalculateNormalsPointOutOfAClosedShape) {
    auto sphere = Mesh::Sphere(1.f, 12);
    // Cleared first, so normals left over from the maker cannot satisfy the check.
    sphere->normals.assign(sphere->vertices.size(), glm::vec3(0.f));
    sphere->RecalculateNormals();
    // On a unit sphere about the origin a vertex's position is also its outward direction, so for
    // a unit normal 0.5 allows up to 60 degrees of deviation.
    for (size_t i = 0; i < sphere->vertices.size(); ++i)
        EXPECT_GT(glm::dot(sphere->normals[i], sphere->vertices[i]), 0.5f) << "vertex " << i;
}

}  // namespace
