/*
 * Draws a square that carries a four-texel picture and reads one pixel back from the middle of
 * each texel, for opaque, half-transparent and tinted cases on both renderer backends. The
 * square's texture coordinates put the picture's first row at the top of the screen. The expected
 * colours are worked out from the same texel table that builds the picture, so a flipped or
 * transposed picture fails.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestKit.h"
#include "engine/render/SurfaceTexture.h"

namespace rendertest {
namespace {

using engine::Mesh;
using Backend = engine::OffscreenRenderer::Backend;

// A 2 × 2 picture: red, green on top; blue, white below.
constexpr uint8_t kTexels[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};

std::shared_ptr<engine::SurfaceTexture> Picture(uint8_t alpha) {
    std::vector<uint8_t> rgba;
    for (const auto& row : kTexels)
        for (const auto& t : row) rgba.insert(rgba.end(), {t[0], t[1], t[2], alpha});
    return std::make_shared<engine::SurfaceTexture>(2, 2, std::move(rgba));
}

// A 2 × 2 square facing the camera, the picture's top row at its top.
std::shared_ptr<Mesh> Square() {
    auto mesh = std::make_shared<Mesh>();
    for (const glm::vec2 p : {glm::vec2(-1, 1), glm::vec2(1, 1), glm::vec2(1, -1), glm::vec2(-1, -1)}) {
        mesh->vertices.emplace_back(p.x, p.y, 0.f);
        mesh->normals.emplace_back(0.f, 0.f, -1.f);
        // Screen up is +y but v grows downwards: the corner (-1, 1) gets (0, 0) and the corner (1,
        // -1) gets (1, 1).
        mesh->uvs.emplace_back((p.x + 1.f) * 0.5f, (1.f - p.y) * 0.5f);
    }
    mesh->AddTriangle(0, 1, 2, {0, 0, -1});
    mesh->AddTriangle(0, 2, 3, {0, 0, -1});
    return mesh;
}

struct TextureCase {
    const char* name;
    uint8_t alpha;    // every texel's
    glm::vec4 color;  // the material's, multiplied in
    Backend backend;
};
void PrintTo(const TextureCase& c, std::ostream* os) { *os << c.name; }

class TexturedMesh : public RenderTest, public ::testing::WithParamInterface<TextureCase> {};

TEST_P(TexturedMesh, ShowsEachTexelTimesTheColourOverWhatIsBehind) {
    const TextureCase& c = GetParam();
    auto& r = AddMesh("Square", Square(), {0, 0, 4}, c.color);
    r.sharedMaterials()[0]->SetTexture(Picture(c.alpha));
    // The case's backend takes effect by replacing the target, so this has to come before Render.
    target = std::make_unique<engine::OffscreenRenderer>(width, height, Font(), c.backend);
    Render();
    // Nothing is added for what lies behind, so the sum holds over black. In the Blended case a is
    // 128 / 255, and a white texel is expected as 128; in the Tinted case its blue is 255 * 0.25,
    // rounded to 64.
    const float a = c.alpha / 255.f * c.color.a;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            // The points at 0.5 either side of the centre are the middles of the texels, as far
            // from a neighbouring colour as possible.
            const glm::vec3 at =
                camera->WorldToScreenPoint({col ? 0.5f : -0.5f, row ? -0.5f : 0.5f, 4.f}, width, height);
            const auto& t = kTexels[row][col];
            auto shade = [&](uint8_t v, float m) { return static_cast<uint8_t>(std::lround(v * m * a)); };
            const Color want{shade(t[0], c.color.r), shade(t[1], c.color.g), shade(t[2], c.color.b), 255};
            const Color got = Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_TRUE(Near(got, want, 4)) << "texel " << row << "," << col << ": " << Describe(got);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TexturedMesh,
                         ::testing::Values(TextureCase{"Opaque", 255, {1, 1, 1, 1}, Backend::Spans},
                                           TextureCase{"Blended", 128, {1, 1, 1, 1}, Backend::Spans},
                                           TextureCase{"Tinted", 255, {0.5f, 1.f, 0.25f, 1}, Backend::Spans},
                                           TextureCase{"OpaqueSdl", 255, {1, 1, 1, 1}, Backend::SdlSoftware},
                                           TextureCase{"BlendedSdl", 128, {1, 1, 1, 1}, Backend::SdlSoftware},
                                           TextureCase{"TintedSdl", 255, {0.5f, 1.f, 0.25f, 1}, Backend::SdlSoftware}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rendertest
