#include "game/duel/CupButtonFollow.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"

void CupButtonFollow::Follow() {
    engine::Camera* camera = engine::Camera::main();
    auto* rt = engine::RectTransformOf(*this);
    if (!camera || !rt || !rack) return;
    auto it = rack->boomDic.find(slot);
    if (it == rack->boomDic.end() || !it->second) return;
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(it->second->transform().position(), screen.x, screen.y);
    if (p.z <= 0.f) return;
    const glm::vec2 canvasPoint = engine::Canvas::ScreenToCanvas({p.x, p.y});
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->anchoredPosition = canvasPoint + glm::vec2(0.f, lift);
}
