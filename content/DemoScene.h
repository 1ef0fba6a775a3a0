#pragma once

namespace content {

// A small scene that shows what the engine draws until the game's own scenes take over:
// a turning glass with sloshing liquid on a floor, a light, and a canvas with a title in
// Chinese and English and a button that changes the cup's colour.
class DemoScene {
public:
    static void Register();
};

}  // namespace content
