#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class SurfaceTexture;

// How a surface looks: a colour and named float properties. Shared between renderers
// unless a renderer asks for its own instance (MeshRenderer::material()).
class Material {
public:
    Material() = default;
    explicit Material(const glm::vec4& color, std::string name = {}) : name_(std::move(name)), color_(color) {}

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Straight RGBA in 0..1; alpha below 1 blends.
    const glm::vec4& color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    // Setting an existing property never allocates, so per-frame updates stay free.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property, float fallback = 0.f) const;
    bool HasProperty(std::string_view property) const;
    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }

    // A liquid's top surface is tilted by "_WobbleX" (about X) and "_WobbleZ" (about Z),
    // each the slope of the surface plane along the axis it raises.
    bool liquid() const { return liquid_; }
    void SetLiquid(bool value) { liquid_ = value; }
    // Drawn from both sides (no back-face culling).
    bool doubleSided() const { return doubleSided_; }
    void SetDoubleSided(bool value) { doubleSided_ = value; }
    // Lit per face instead of per vertex: a faceted look, and about half the cost in the
    // software rasterizer, which fills one-colour triangles much faster.
    bool flatShaded() const { return flatShaded_; }
    void SetFlatShaded(bool value) { flatShaded_ = value; }
    // Ignores lights: drawn in its plain colour.
    bool unlit() const { return unlit_; }
    void SetUnlit(bool value) { unlit_ = value; }

    // A picture laid over the mesh's uvs and multiplied by the lit colour (nullptr: none;
    // a mesh without uvs shows its corner texel).
    const std::shared_ptr<const SurfaceTexture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const SurfaceTexture> texture) { texture_ = std::move(texture); }

    // Lower queues draw first whatever their depth; the default is kDefaultQueue. Within
    // a queue the world is sorted back to front. Queues up to kBackdropQueue are the
    // backdrop (floors, the room): drawn under everything and kept as a picture while
    // they look the same, which spares the rasterizer most of the screen.
    int renderQueue() const { return renderQueue_; }
    void SetRenderQueue(int queue) { renderQueue_ = queue; }
    static constexpr int kDefaultQueue = 2000;
    static constexpr int kBackdropQueue = 1000;

    // Takes the colour, texture and float properties of `other`; the kind of surface (liquid,
    // sides, lighting, shading, queue) and the name stay, as a look swapped onto the same surface.
    void CopyPropertiesFrom(const Material& other);

private:
    std::string name_;
    glm::vec4 color_{1.f};
    std::map<std::string, float, std::less<>> floats_;
    std::shared_ptr<const SurfaceTexture> texture_;
    bool liquid_ = false;
    bool doubleSided_ = false;
    bool unlit_ = false;
    bool flatShaded_ = false;
    int renderQueue_ = kDefaultQueue;
};

}  // namespace engine
