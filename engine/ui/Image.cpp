#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/assets/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Image::GetDrawRect(Rect& localRect, Rect& uvRect) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    Rect uv(0.f, 0.f, 1.f, 1.f);
    if (preserveAspect && sprite && sprite->width() > 0 && sprite->height() > 0 && r.width > 0 && r.height > 0) {
        const float spriteAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        }
    }
    if (type == Type::Filled) {
        const float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0.f) return false;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) {
                r.x += r.width * (1.f - amount);
                uv.x = 1.f - amount;
            }
            r.width *= amount;
            uv.width = amount;
        } else {
            // uv y runs down the picture: the bottom part of the rectangle is the lower rows.
            if (fillOrigin == 1) {
                r.y += r.height * (1.f - amount);
                uv.y = 0.f;
            } else {
                uv.y = 1.f - amount;
            }
            r.height *= amount;
            uv.height = amount;
        }
    }
    localRect = r;
    uvRect = uv;
    return r.width > 0.f && r.height > 0.f;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    rt->sizeDelta = glm::vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
}

}  // namespace engine
