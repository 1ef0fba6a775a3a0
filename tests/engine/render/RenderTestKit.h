#pragma once
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenRenderer.h"

namespace rendertest {

using Color = engine::OffscreenRenderer::Pixel;

// The font the game ships, or the system's when it is missing, or an empty face.
inline engine::FontFace TestFont() {
    std::string error;
    auto f = engine::FontFace::Find("", LASTSIP_ASSETS_DIR, &error);
    return f ? *f : engine::FontFace{};
}

inline std::string Describe(Color c) {
    return "rgba(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

inline bool Near(Color a, Color b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// A world with an empty scene, a camera at the origin looking along +Z with a black
// background, and an off-screen target of 90 × 160 pixels (the window's shape).
class RenderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 90;
    static constexpr int kHeight = 160;
    // The target size; tests of the UI use a larger one before the first Render.
    int width = kWidth;
    int height = kHeight;
    static constexpr Color kBackground{0, 0, 0, 255};

    RenderTest() {
        engine::Log::SetStderr(false);
        engine::SceneManager::Register("RenderTest.Empty", [](engine::Scene&) {});
        world.scenes().LoadSceneNow("RenderTest.Empty");
        engine::GameObject& cam = engine::GameObject::Create("Camera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = glm::vec4(0.f, 0.f, 0.f, 1.f);
    }
    ~RenderTest() override { engine::Log::SetStderr(true); }

    // An unlit object so that pixel colours equal the material colour.
    engine::MeshRenderer& AddMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                  const glm::vec3& position, const glm::vec4& color, bool unlit = true) {
        engine::GameObject& g = engine::GameObject::Create(name);
        g.transform().SetLocalPosition(position);
        auto& r = g.AddComponent<engine::MeshRenderer>();
        r.SetMesh(std::move(mesh));
        auto mat = std::make_shared<engine::Material>(color, name);
        mat->SetUnlit(unlit);
        r.SetSharedMaterial(mat);
        return r;
    }

    engine::OffscreenRenderer& Render() {
        if (!target) target = std::make_unique<engine::OffscreenRenderer>(width, height, Font());
        EXPECT_TRUE(target->ok()) << target->error();
        target->Render();
        return *target;
    }
    Color Pixel(int x, int y) { return target ? target->PixelAt(x, y) : Color{0, 0, 0, 0}; }
    Color Centre() { return Pixel(width / 2, height / 2); }
    // Pixels of the last frame inside [x0, x1) × [y0, y1) that differ from the background.
    int CoveredPixels(int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                n += !Near(target->PixelAt(x, y), kBackground, 0);
        return n;
    }
    int CoveredPixels() { return CoveredPixels(0, 0, width, height); }

    static engine::FontFace Font() { return TestFont(); }

    engine::LogCapture log;
    engine::World world;
    engine::Camera* camera = nullptr;
    std::unique_ptr<engine::OffscreenRenderer> target;
};

}  // namespace rendertest
