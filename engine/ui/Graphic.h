#pragma once
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

// Something a canvas draws and a pointer can hit. `color` is the graphic's own colour;
// `tint` is the multiplier a Selectable fades (pressed, disabled...). The renderer draws
// DrawColor() = color * tint.
class Graphic : public Behaviour {
public:
    // What draws it; set by the type, so the frame needs no cast to tell.
    enum class Kind { Image, Text };

    explicit Graphic(Kind kind);
    Graphic(const Graphic& other);
    Graphic& operator=(const Graphic&) = delete;
    ~Graphic() override;

    Kind kind() const { return kind_; }

    glm::vec4 color{1.f, 1.f, 1.f, 1.f};
    // When false, pointer rays pass through this graphic.
    bool raycastTarget = true;
    glm::vec4 tint{1.f, 1.f, 1.f, 1.f};

    glm::vec4 DrawColor() const { return color * tint; }
    RectTransform* rectTransform() const;
    // The nearest canvas at or above this graphic, or null.
    Canvas* canvas() const;

    // The hook a graphic type can override to refuse hits inside its rectangle.
    virtual bool RaycastFilter(glm::vec2 screenPoint) const;
    // The whole hit test: live, raycastTarget, inside the rectangle and any clip, this
    // graphic's own filter and every ICanvasRaycastFilter on its object and above.
    bool Raycast(glm::vec2 screenPoint) const;

    // The clip from RectMask2D components at or above this graphic, in screen pixels;
    // false when nothing clips it.
    bool GetScreenClipRect(Rect& clip) const;

private:
    Kind kind_;
};

}  // namespace engine
