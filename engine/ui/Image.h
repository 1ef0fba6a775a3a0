#pragma once
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class Sprite;

// A picture, or a plain colour block when it has no sprite. The sprite is tinted by the
// drawn colour. Sprites live in the resource store for the run, so a raw pointer is safe.
class Image : public Graphic {
    ENGINE_COMPONENT(Image)
public:
    enum class Type { Simple, Filled };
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

    // What to draw: the part of the local rectangle (relative to the pivot) and the part of
    // the sprite, as fractions with (0,0) at the sprite's top-left. False when nothing shows.
    bool GetDrawRect(Rect& localRect, Rect& uvRect) const;
    // Sets sizeDelta to the sprite's pixel size (canvas units).
    void SetNativeSize();
};

}  // namespace engine
