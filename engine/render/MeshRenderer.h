#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace engine {

// Draws a mesh with its object's transform; material i draws sub-mesh i (the last
// material covers any sub-meshes beyond the list).
class MeshRenderer : public RenderComponent {
    ENGINE_COMPONENT(MeshRenderer)
public:
    MeshRenderer() : RenderComponent(Kind::MeshRenderer) {}
    // A copy shares the original's materials until it asks for its own instance.
    MeshRenderer(const MeshRenderer& other);

    bool enabled = true;
    // Draw order among the renderers of the same sorting group (lower first).
    int sortingOrder = 0;

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    // The materials as set, possibly shared with other renderers.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    Material* sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> material);

    // This renderer's own instance of its first material, copied from the shared one on
    // first request (a plain white one if none is set); changing it affects no other
    // renderer.
    Material& material();
    // Own instances of every material, made the same way.
    const std::vector<std::shared_ptr<Material>>& materials();
    // True once this renderer holds its own instance of material i.
    bool HasOwnInstance(size_t i) const { return i < owned_.size() && owned_[i]; }

private:
    void MakeOwn(size_t i);

    std::shared_ptr<Mesh> mesh_;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;
};

}  // namespace engine
