#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
}  // namespace engine

namespace content {

// A child object that draws one mesh: the building block of the table, cups and figures.
class MeshPart {
public:
    // `order` places it inside a SortingGroup (lower draws first).
    static engine::MeshRenderer& Add(engine::Transform* parent, const std::string& name,
                                     std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material,
                                     int order = 0);
};

}  // namespace content
