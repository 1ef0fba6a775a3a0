/*
 * Registers the builder for the scene behind the menu. Its callback builds the room, starts a
 * music object, seats an opponent and sets out cups. The objects are created inside the callback,
 * not by the registration itself.
 */
#include "content/MainScene.h"

#include "content/OpponentBuilder.h"
#include "content/RoomBuilder.h"
#include "content/ThemeMusic.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

using engine::GameObject;

namespace content {

void MainScene::Register() {
    engine::SceneManager::Register("Main", [](engine::Scene&) {
        RoomBuilder::Build();
        GameObject::Create("Theme").AddComponent<ThemeMusic>();
        GameObject& seat = GameObject::Create("OpponentSeat");
        seat.transform().SetPosition({0.f, -1.2f, 0.f});
        seat.transform().SetLocalScale(glm::vec3(1.3f));
        // The figure is built under the seat, so it takes on the seat's lowered position and 1.3
        // scale.
        OpponentBuilder::Build(seat.transform());
        // Three cups on the table, for the mood; nothing here is played.
        if (GameObject* cup = engine::Resources::Load<GameObject>("Prefab/Boom/Water")) {
            for (int i = 0; i < 3; ++i) {
                GameObject& c = engine::Instantiate(*cup);
                // Centres the row on x = 0: the three cups stand at -1, 0 and 1.
                c.transform().SetPosition({(i - 1) * 1.0f, -1.18f, -0.9f});
                c.transform().SetLocalScale(glm::vec3(2.f));
            }
        }
    });
}

}  // namespace content
