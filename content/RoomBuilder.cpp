#include "content/RoomBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/MeshPaint.h"
#include "content/MeshPart.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SurfaceTexture.h"

using engine::GameObject;
using engine::Mesh;

namespace content {
namespace {

// The pool of lamp light over the table: 1 under the lamp, falling off to the room's dusk.
float Pool(float x, float z, float reach) {
    const float d2 = (x * x + z * z) / (reach * reach);
    return 0.45f + 0.75f / (1.f + 2.5f * d2);
}

glm::vec4 Shade(glm::vec3 c, float k) { return glm::vec4(c * k, 1.f); }

// Floorboards running away from the player, each its own shade of walnut, in one mesh.
std::shared_ptr<Mesh> Floorboards() {
    auto floor = std::make_shared<Mesh>("Floorboards");
    constexpr float kWidth = 1.2f, kLength = 4.f;
    for (int i = 0; i < 25; ++i) {
        const float x = -15.f + kWidth * (static_cast<float>(i) + 0.5f);
        // Boards are laid in lengths with staggered joints.
        const float stagger = MeshPaint::Hash(i, 7) * kLength;
        for (int j = -1; j < 7; ++j) {
            const float z0 = std::max(-12.f, -12.f + stagger + kLength * static_cast<float>(j));
            const float z1 = std::min(12.f, z0 + kLength);
            if (z1 - z0 < 0.1f) continue;
            // The dusk under the floor shows through the gaps between boards.
            auto board = MeshPaint::Quad({kWidth - 0.05f, z1 - z0 - 0.05f}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
            const float tone = 0.8f + 0.35f * MeshPaint::Hash(i, j + 20);
            const glm::vec3 centre(x, 0.1f, 0.5f * (z0 + z1));
            MeshPaint::Paint(*board, [&](const glm::vec3& v) {
                const glm::vec3 p = v + centre;
                const float grain = 0.92f + 0.08f * std::sin(p.z * 3.1f + static_cast<float>(i) * 1.7f);
                return Shade(glm::vec3(0.24f, 0.14f, 0.085f), tone * grain * Pool(p.x, p.z, 7.f));
            });
            // Grain along the board from its own stretch of the wood picture.
            const float slice = 0.7f * MeshPaint::Hash(i, j + 40);
            MeshPaint::MapUvs(*board, [&](const glm::vec3& v) {
                return glm::vec2(0.5f + v.z / kLength, slice + 0.3f * (0.5f + v.x / kWidth));
            });
            MeshPaint::Merge(*floor, *board, centre);
        }
    }
    return floor;
}

// A round rug: deep red field, a dark medallion ring and a gold border, as flat bands.
std::shared_ptr<Mesh> Rug() {
    // Rings only where the pattern changes: each band is bounded by its own vertices.
    std::vector<glm::vec2> profile{{5.5f, 0.f}, {5.5f, 0.05f}};
    for (float r : {5.32f, 5.28f, 4.92f, 4.88f, 3.02f, 2.98f, 2.62f, 2.58f}) profile.emplace_back(r, 0.05f);
    profile.emplace_back(0.f, 0.05f);
    auto rug = Mesh::Lathe(profile, 32);
    MeshPaint::Paint(*rug, [](const glm::vec3& v) {
        const float r = std::sqrt(v.x * v.x + v.z * v.z);
        const float a = std::atan2(v.z, v.x);
        glm::vec3 c(0.36f, 0.06f, 0.07f);
        if (r > 4.9f && r < 5.3f) c = glm::vec3(0.62f, 0.45f, 0.18f);     // gold border
        if (r > 5.3f) c = glm::vec3(0.20f, 0.04f, 0.05f);                 // dark edge
        if (r > 2.6f && r < 3.0f) c = glm::vec3(0.18f, 0.05f, 0.06f);     // medallion ring
        if (r > 3.4f && r < 4.6f) c *= 0.9f + 0.1f * std::cos(12.f * a);  // woven lobes
        return Shade(c, Pool(v.x, v.z, 6.f));
    });
    MeshPaint::MapUvs(*rug, [](const glm::vec3& v) { return glm::vec2(0.5f + v.x / 11.f, 0.5f + v.z / 11.f); });
    return rug;
}

// Wallpaper in two-tone stripes, darkening towards the ceiling, with a wainscot and rail.
std::shared_ptr<Mesh> Wall() {
    auto wall = std::make_shared<Mesh>("Wallpaper");
    constexpr float kStripe = 0.6f, kBottom = -3.2f, kTop = 9.f, kRail = -0.4f;
    for (int i = 0; i < 50; ++i) {
        const float x = -15.f + kStripe * (static_cast<float>(i) + 0.5f);
        const glm::vec3 tone = i % 2 ? glm::vec3(0.34f, 0.12f, 0.11f) : glm::vec3(0.29f, 0.095f, 0.09f);
        // One picture per piece: the pattern keeps its size up the wall.
        const float step = 2.35f;
        for (float y = kRail; y < kTop - 1e-3f; y += step) {
            const float h = std::min(step, kTop - y);
            auto piece = MeshPaint::Quad({kStripe, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
            const glm::vec3 centre(x, y + 0.5f * h, 0.f);
            MeshPaint::Paint(*piece, [&](const glm::vec3& v) {
                const glm::vec3 p = v + centre;
                // The lamp's glow on the wall, behind the rival's head.
                const float glow = Pool(p.x, (p.y - 1.6f) * 1.3f, 4.f);
                return Shade(tone, glow * (1.f - 0.04f * std::max(0.f, p.y - 3.f)));
            });
            MeshPaint::MapUvs(*piece, [&](const glm::vec3& v) {
                return glm::vec2(0.5f * (0.5f + v.x / kStripe), 0.5f - v.y / step);
            });
            MeshPaint::Merge(*wall, *piece, centre);
        }
    }
    // Wood panelling below the rail, and the rail itself.
    auto panel = Mesh::Box({30.f, kRail - kBottom, 0.2f});
    MeshPaint::Paint(*panel,
                     [](const glm::vec3& v) { return Shade(glm::vec3(0.2f, 0.11f, 0.07f), Pool(v.x, 0.f, 6.f)); });
    // Panel and rail take a plain stretch of the paper, which leaves their wood as painted.
    auto plain = [](const glm::vec3&) { return glm::vec2(0.125f, 0.f); };
    MeshPaint::MapUvs(*panel, plain);
    MeshPaint::Merge(*wall, *panel, {0.f, 0.5f * (kRail + kBottom), -0.1f});
    auto rail = Mesh::Box({30.f, 0.18f, 0.3f});
    MeshPaint::Paint(*rail, [](const glm::vec3& v) {
        return Shade(glm::vec3(0.36f, 0.2f, 0.1f), Pool(v.x, 0.f, 6.f) * (v.y > 0.f ? 1.2f : 0.8f));
    });
    MeshPaint::MapUvs(*rail, plain);
    MeshPaint::Merge(*wall, *rail, {0.f, kRail, -0.15f});
    return wall;
}

// A gilt frame, and a dusk landscape to hang in it: something for the eye beside the rival.
std::shared_ptr<Mesh> Frame() {
    auto frame = Mesh::Box({2.0f, 2.4f, 0.12f});
    MeshPaint::Paint(*frame, [](const glm::vec3& v) {
        return Shade(glm::vec3(0.66f, 0.5f, 0.22f), 0.7f + 0.35f * (v.y + 1.2f) / 2.4f);
    });
    return frame;
}

std::shared_ptr<Mesh> Landscape(float seed) {
    // Enough rows for the sky's gradient and the hills' line to show.
    auto fine = std::make_shared<Mesh>("Landscape");
    for (int row = 0; row < 6; ++row) {
        auto strip = MeshPaint::Quad({1.65f, 2.05f / 6.f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
        const float y = -1.025f + 2.05f / 6.f * (static_cast<float>(row) + 0.5f);
        MeshPaint::Paint(*strip, [seed, y](const glm::vec3& v) {
            const float py = v.y + y;
            const float hill = -0.35f + 0.22f * std::sin(v.x * 2.6f + seed);
            const glm::vec3 c = py > hill ? glm::mix(glm::vec3(0.85f, 0.52f, 0.28f), glm::vec3(0.22f, 0.22f, 0.36f),
                                                     std::clamp((py - hill) / 1.2f, 0.f, 1.f))
                                          : glm::vec3(0.12f, 0.15f, 0.09f);
            return glm::vec4(c, 1.f);
        });
        MeshPaint::Merge(*fine, *strip, {0.f, y, 0.f});
    }
    return fine;
}

// The table: an oak top with its grain in rings, lit from the lamp above, on a turned leg.
std::shared_ptr<Mesh> TableTop() {
    // No underside: the camera never looks up at it.
    std::vector<glm::vec2> profile{{3.6f, -0.125f}, {3.8f, -0.06f}, {3.86f, 0.03f}, {3.8f, 0.11f}, {3.7f, 0.125f}};
    for (float r = 3.f; r > 0.5f; r -= 1.1f) profile.emplace_back(r, 0.125f);
    profile.emplace_back(0.f, 0.125f);
    auto top = Mesh::Lathe(profile, 32);
    MeshPaint::Paint(*top, [](const glm::vec3& v) {
        if (v.y < 0.12f) return Shade(glm::vec3(0.3f, 0.16f, 0.08f), v.y > 0.f ? 1.1f : 0.7f);  // the polished edge
        // Boards of the top run side to side, their grain wavering along them.
        const float grain = 0.94f + 0.06f * std::sin(v.z * 9.f + 1.5f * std::sin(v.x * 1.3f));
        const float board = 0.95f + 0.08f * MeshPaint::Hash(static_cast<int>(std::floor(v.z / 0.9f)), 3);
        return Shade(glm::vec3(0.5f, 0.3f, 0.16f), grain * board * (0.75f + 0.25f * Pool(v.x, v.z, 3.f)));
    });
    MeshPaint::MapUvs(*top, [](const glm::vec3& v) { return glm::vec2(0.5f + v.x / 7.8f, 0.5f + v.z / 7.8f); });
    return top;
}

// Lays a grey picture from Texture/ under the part's paint; without it the paint shows alone.
void Texture(GameObject& part, const char* path) {
    const auto* sprite = engine::Resources::Load<engine::Sprite>(path);
    if (!sprite) return;
    part.GetComponent<engine::MeshRenderer>()->sharedMaterials()[0]->SetTexture(
        std::make_shared<engine::SurfaceTexture>(*sprite));
}

}  // namespace

std::shared_ptr<engine::Mesh> RoomBuilder::Turntable(float radius) {
    const float r = radius;
    // Open underneath, which is never seen; a walnut field inside the brass inlay.
    auto disc = Mesh::Lathe({{r, -0.02f},
                             {r + 0.03f, 0.f},
                             {r, 0.02f},
                             {r - 0.08f, 0.02f},
                             {r - 0.12f, 0.02f},
                             {r - 0.16f, 0.02f},
                             {r - 0.2f, 0.02f},
                             {0.f, 0.02f}},
                            32);
    MeshPaint::Paint(*disc, [r](const glm::vec3& v) {
        const float d = std::sqrt(v.x * v.x + v.z * v.z);
        // A brass edge and a brass inlay ring round a walnut field.
        if (d > r - 0.08f || v.y < 0.01f) return glm::vec4(0.6f, 0.47f, 0.27f, 1.f);
        if (d > r - 0.165f && d < r - 0.115f) return glm::vec4(0.55f, 0.43f, 0.24f, 1.f);
        // One colour over the field keeps its triangles on the rasterizer's fast path.
        return glm::vec4(0.3f, 0.17f, 0.1f, 1.f);
    });
    return disc;
}

GameObject& RoomBuilder::Solid(engine::Transform* parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               glm::vec4 color, glm::vec3 pos, int queue) {
    auto material = std::make_shared<engine::Material>(color, name);
    material->SetRenderQueue(queue);
    GameObject& g = MeshPart::Add(parent, name, std::move(mesh), std::move(material)).gameObject();
    g.transform().SetLocalPosition(pos);
    return g;
}

void RoomBuilder::Build() {
    // The camera sits where the player does; a cup brought to (0, 0.2, -9) is at the lips.
    GameObject& cameraObj = GameObject::Create("Main Camera");
    cameraObj.transform().SetPosition({0.f, 0.9f, -10.5f});
    cameraObj.transform().SetEulerAngles({11.f, 0.f, 0.f});
    auto& camera = cameraObj.AddComponent<engine::Camera>();
    camera.fieldOfView = 50.f;
    camera.backgroundColor = {0.07f, 0.05f, 0.05f, 1.f};

    // One warm lamp above and in front of the table.
    GameObject& lightObj = GameObject::Create("Light");
    lightObj.transform().SetEulerAngles({55.f, 20.f, 0.f});
    auto& light = lightObj.AddComponent<engine::Light>();
    light.color = {1.f, 0.86f, 0.68f};
    light.intensity = 1.05f;
    light.ambient = {0.34f, 0.27f, 0.24f};

    const glm::vec4 white(1.f);
    // Layers of the backdrop, back to front: what lies on the floor or hangs on the wall
    // draws after it whatever the painter's sort would make of touching triangles.
    Texture(Solid(nullptr, "Floor", Floorboards(), white, {0.f, -3.2f, 0.f}, kRoomQueue - 10), "Texture/Wood");
    Texture(Solid(nullptr, "Rug", Rug(), white, {0.f, -3.1f, 0.f}, kRoomQueue - 8), "Texture/Rug");
    Texture(Solid(nullptr, "Wall", Wall(), white, {0.f, 0.f, 9.f}, kRoomQueue - 10), "Texture/Wallpaper");
    for (float side : {-1.f, 1.f}) {
        Solid(nullptr, side < 0 ? "FrameL" : "FrameR", Frame(), white, {side * 3.7f, 2.3f, 8.85f}, kRoomQueue - 8);
        Solid(nullptr, side < 0 ? "PaintingL" : "PaintingR", Landscape(side + 1.f), white, {side * 3.7f, 2.3f, 8.76f},
              kRoomQueue - 7);
    }
    auto leg = Mesh::Lathe({{0.f, -0.9f},
                            {0.9f, -0.9f},
                            {0.9f, -0.8f},
                            {0.35f, -0.6f},
                            {0.25f, 0.2f},
                            {0.4f, 0.6f},
                            {0.5f, 0.9f},
                            {0.f, 0.9f}},
                           14);
    Solid(nullptr, "TableLeg", leg, {0.26f, 0.15f, 0.09f, 1.f}, {0.f, -2.3f, 0.f}, kRoomQueue - 3);
    Texture(Solid(nullptr, "Table", TableTop(), white, {0.f, -1.35f, 0.f}, kRoomQueue - 2), "Texture/Wood");

    // Both scenes seat the rival across the table: his soft shadow falls on its far edge
    // and, larger and fainter, on the wall behind him.
    auto shadow = MeshPaint::SoftDisc(1.f, 16, 1.f);
    auto shade = [&](const char* name, glm::vec3 pos, glm::vec3 scale, glm::vec3 euler, float alpha, int queue) {
        GameObject& g = Solid(nullptr, name, shadow, {0.06f, 0.02f, 0.02f, alpha}, pos, queue);
        g.GetComponent<engine::MeshRenderer>()->material().SetUnlit(true);
        g.transform().SetLocalScale(scale);
        g.transform().SetEulerAngles(euler);
    };
    shade("RivalShadowTable", {0.f, -1.22f, 3.6f}, {1.5f, 1.f, 0.45f}, {0.f, 0.f, 0.f}, 0.55f, kRoomQueue);
    shade("RivalShadowWall", {0.9f, 1.3f, 8.74f}, {1.9f, 1.f, 3.f}, {-90.f, 0.f, 0.f}, 0.35f, kRoomQueue - 7);
}

}  // namespace content
