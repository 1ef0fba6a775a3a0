#pragma once
#include <array>
#include <glm/vec4.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

// A picture, or a plain colour block when it has no sprite. The sprite is tinted by the
// drawn colour. Sprites live in the resource store for the run, so a raw pointer is safe.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    Image() : Graphic(Kind::Image) {}

    // Sliced: the sprite's border stays its size at the corners and edges while the middle
    // stretches (rounded panels at any size).
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical };

    Sprite* sprite = nullptr;
    // Keeps the sprite's aspect ratio, centred in the rectangle.
    bool preserveAspect = false;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // 0 = fill from the left (horizontal) or bottom (vertical); 1 = from the other end.
    int fillOrigin = 0;
    // The shown fraction for Filled images, 0..1.
    float fillAmount = 1.f;
    // Sliced: the border in sprite pixels (left, bottom, right, top), and sprite pixels per
    // canvas unit (2 draws the border at half its pixel size).
    glm::vec4 sliceBorder{0.f};
    float pixelsPerUnit = 1.f;

    // What to draw: the part of the local rectangle (relative to the pivot) and the part of
    // the sprite, as fractions with (0,0) at the sprite's top-left. False when nothing shows.
    bool GetDrawRect(Rect& localRect, Rect& uvRect) const;
    // Sliced: up to nine parts (local rectangle and sprite part, as GetDrawRect gives one);
    // returns how many. Borders wider than the rectangle shrink to fit.
    int GetSlices(std::array<Rect, 9>& localRects, std::array<Rect, 9>& uvRects) const;
    // Sets sizeDelta to the sprite's pixel size (canvas units).
    void SetNativeSize();
};

}  // namespace engine
