/*
 * Creates a named child object with a renderer and hands that renderer back for further settings.
 */
#include "content/MeshPart.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::MeshRenderer& MeshPart::Add(engine::Transform* parent, const std::string& name,
                                    std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                    int order) {
    engine::GameObject& g = engine::GameObject::Create(name, parent);
    auto& r = g.AddComponent<engine::MeshRenderer>();
    // The pointers arrive by value and are moved on, so a caller can share one mesh or material
    // among several parts.
    r.SetMesh(std::move(mesh));
    r.SetSharedMaterial(std::move(material));
    r.sortingOrder = order;
    return r;
}

}  // namespace content
