#pragma once

namespace engine {

// The handful of easing curves the game uses; OutQuad is the default.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutSine, OutBack };

float Evaluate(Ease ease, float t);

}  // namespace engine
