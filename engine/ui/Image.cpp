/*
 * Works out which part of an image's rectangle is drawn and which part of the sprite goes there.
 * One path gives a single pair of rectangles, fitted to the aspect first and then cut by the fill;
 * the other splits the rectangle into a grid around a fixed border. Local y runs up while sprite y
 * runs down, so vertical parts are flipped between the two.
 */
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
        // A 200x100 sprite (aspect 2) in a 100x100 rectangle is the wider one: the height becomes
        // 50 and y moves up by 25.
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
                // With amount 0.25 and width 100, x moves by 75 and u starts at 0.75. Cutting
                // rectangle and sprite alike keeps the picture from being squeezed.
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

int Image::GetSlices(std::array<Rect, 9>& localRects, std::array<Rect, 9>& uvRects) const {
    const RectTransform* rt = rectTransform();
    if (!rt || !sprite || sprite->width() <= 0 || sprite->height() <= 0) return 0;
    const Rect r = rt->rect();
    if (r.width <= 0.f || r.height <= 0.f) return 0;
    const float sw = static_cast<float>(sprite->width()), sh = static_cast<float>(sprite->height());
    const float ppu = pixelsPerUnit > 0.f ? pixelsPerUnit : 1.f;
    // Canvas units of the borders: left, bottom, right, top, shrunk together to fit.
    float l = sliceBorder.x / ppu, b = sliceBorder.y / ppu, rr = sliceBorder.z / ppu, t = sliceBorder.w / ppu;
    // Borders of 30 and 50 in a width of 40 are halved to 15 and 25, leaving no middle column.
    // Each axis shrinks on its own.
    if (l + rr > r.width && l + rr > 0.f) {
        const float k = r.width / (l + rr);
        l *= k;
        rr *= k;
    }
    if (b + t > r.height && b + t > 0.f) {
        const float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    // Column and row edges in local units (x left to right, y bottom to top) and in the
    // sprite's fractions (u left to right, v top to bottom).
    const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
    const float ys[4] = {r.y, r.y + b, r.yMax() - t, r.yMax()};
    // These use the unshrunk border, so a shrunk corner still shows its whole corner of the
    // sprite.
    const float us[4] = {0.f, sliceBorder.x / sw, 1.f - sliceBorder.z / sw, 1.f};
    const float vs[4] = {1.f, 1.f - sliceBorder.y / sh, sliceBorder.w / sh, 0.f};
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float w = xs[col + 1] - xs[col], h = ys[row + 1] - ys[row];
            // Empty rows and columns, as from a zero border, are skipped, and the remaining parts
            // stay packed at the front of both arrays.
            if (w <= 0.f || h <= 0.f) continue;
            localRects[n] = Rect(xs[col], ys[row], w, h);
            uvRects[n] = Rect(us[col], vs[row + 1], us[col + 1] - us[col], vs[row] - vs[row + 1]);
            ++n;
        }
    return n;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // This equals the final size only while the anchors coincide; spread anchors add their share
    // of the parent.
    rt->sizeDelta = glm::vec2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height()));
}

}  // namespace engine
