#include "content/RoomBuilder.h"

#include "content/MeshPart.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

using engine::GameObject;

namespace content {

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
    camera.backgroundColor = {0.07f, 0.06f, 0.08f, 1.f};

    GameObject& lightObj = GameObject::Create("Light");
    lightObj.transform().SetEulerAngles({50.f, 25.f, 0.f});
    auto& light = lightObj.AddComponent<engine::Light>();
    light.color = {1.f, 0.93f, 0.82f};
    light.ambient = glm::vec3(0.32f);

    Solid(nullptr, "Floor", engine::Mesh::Box({30.f, 0.2f, 24.f}), {0.16f, 0.10f, 0.08f, 1.f}, {0.f, -3.2f, 0.f},
          kRoomQueue);
    Solid(nullptr, "Rug", engine::Mesh::Cylinder(5.5f, 0.05f, 48), {0.30f, 0.07f, 0.08f, 1.f}, {0.f, -3.08f, 0.f},
          kRoomQueue);
    Solid(nullptr, "TableLeg", engine::Mesh::Cylinder(0.45f, 1.8f, 20), {0.26f, 0.15f, 0.09f, 1.f}, {0.f, -2.3f, 0.f},
          kRoomQueue);
    Solid(nullptr, "Wall", engine::Mesh::Box({30.f, 14.f, 0.5f}), {0.20f, 0.13f, 0.11f, 1.f}, {0.f, 2.f, 9.f},
          kRoomQueue);
    Solid(nullptr, "Table", engine::Mesh::Cylinder(3.8f, 0.25f, 40), {0.33f, 0.19f, 0.11f, 1.f}, {0.f, -1.35f, 0.f},
          kRoomQueue);
}

}  // namespace content
