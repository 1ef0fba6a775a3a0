#include "content/Content.h"

#include "engine/core/SceneManager.h"

namespace content {

void RegisterAll() {
    // The first scene; the game's managers are added to it as they come.
    engine::SceneManager::Register("Boot", [](engine::Scene&) {});
}

}  // namespace content
