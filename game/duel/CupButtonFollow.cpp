/*
 * Turns a cup's world position into a place for its button: Follow projects the cup to the screen
 * on enable and each frame, converts that to canvas units, and has Place keep it inside.
 */
#include "game/duel/CupButtonFollow.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"

glm::vec2 CupButtonFollow::Place(glm::vec2 cupPoint, glm::vec2 size, glm::vec2 canvas, float lift) {
    // Centred on the cup and above it, but never past an edge of the canvas.
    const float halfWidth = size.x * 0.5f;
    // std::clamp needs its low bound not above its high one, so a button as wide as the canvas or
    // wider is centred instead. A 200 wide button on a 1000 wide canvas keeps x within 100 to 900.
    const float x = canvas.x > size.x ? std::clamp(cupPoint.x, halfWidth, canvas.x - halfWidth) : canvas.x * 0.5f;
    const float y = std::clamp(cupPoint.y + lift, 0.f, std::max(0.f, canvas.y - size.y));
    return {x, y};
}

void CupButtonFollow::Follow() {
    engine::Camera* camera = engine::Camera::main();
    auto* rt = engine::RectTransformOf(*this);
    if (!camera || !rt || !rack) return;
    auto it = rack->boomDic.find(slot);
    if (it == rack->boomDic.end() || !it->second) return;
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(it->second->transform().position(), screen.x, screen.y);
    // At or behind the camera the projection means nothing, so the button stays where it was.
    if (p.z <= 0.f) return;
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.5f, 0.f};
    rt->anchoredPosition =
        Place(engine::Canvas::ScreenToCanvas({p.x, p.y}), rt->sizeDelta, engine::Canvas::CanvasSize(), lift);
}
