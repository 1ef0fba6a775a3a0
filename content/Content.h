#pragma once

namespace content {

// Registers every scene and object template of the game with the engine.
void RegisterAll();

}  // namespace content
