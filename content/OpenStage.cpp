/*
 * Turns a set of plain values into a simple scene: a camera, a directional light that also carries
 * the ambient colour, and a disc for a floor. The values are read once during the build, and the
 * camera is returned so the caller can go on setting it up.
 */
#include "content/OpenStage.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {

engine::Camera& OpenStage::Build() const {
    engine::GameObject& cam = engine::GameObject::Create("Main Camera");
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.backgroundColor = sky;
    cam.transform().SetPosition(cameraPosition);
    cam.transform().SetEulerAngles(cameraAngles);

    engine::GameObject& sun = engine::GameObject::Create("Directional Light");
    auto& light = sun.AddComponent<engine::Light>();
    light.color = sunColor;
    light.ambient = ambient;
    sun.transform().SetEulerAngles(sunAngles);

    engine::GameObject& floor = engine::GameObject::Create("Floor");
    // Each build makes its own floor material, so the queue set on it does not reach other
    // objects.
    auto floorMat = std::make_shared<engine::Material>(floorColor, floorMaterial);
    // The floor is under everything, whatever the depth of its triangles.
    floorMat->SetRenderQueue(1000);
    auto& floorRenderer = floor.AddComponent<engine::MeshRenderer>();
    floorRenderer.SetMesh(engine::Mesh::Disc(floorRadius, floorSegments));
    floorRenderer.SetSharedMaterial(floorMat);
    return camera;
}

}  // namespace content
