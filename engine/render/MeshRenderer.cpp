/*
 * Keeps a renderer's materials shared with others until a caller asks for one it may change, then
 * puts a private copy in that slot and marks it in owned_, so later requests return the same copy.
 */
#include "engine/render/MeshRenderer.h"

namespace engine {

// owned_ starts empty, so this renderer makes its own copies even of materials that were the
// original's instances.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : RenderComponent(other),
      enabled(other.enabled),
      sortingOrder(other.sortingOrder),
      mesh_(other.mesh_),
      materials_(other.materials_) {}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    owned_.clear();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
    // Only slot 0 was replaced; the marks of the other slots still hold.
    if (!owned_.empty()) owned_[0] = false;
}

void MeshRenderer::MakeOwn(size_t i) {
    // owned_ may be shorter than materials_; a missing mark counts as not owned.
    if (owned_.size() < materials_.size()) owned_.resize(materials_.size(), false);
    if (owned_[i]) return;
    auto own = materials_[i] ? std::make_shared<Material>(*materials_[i]) : std::make_shared<Material>();
    // Instances are named like the original with a marker, which helps when logging.
    own->SetName(own->name() + " (Instance)");
    materials_[i] = std::move(own);
    owned_[i] = true;
}

Material& MeshRenderer::material() {
    if (materials_.empty()) materials_.push_back(nullptr);
    MakeOwn(0);
    return *materials_[0];
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    for (size_t i = 0; i < materials_.size(); ++i) MakeOwn(i);
    return materials_;
}

}  // namespace engine
