#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Graphic;
class RectTransform;

// A screen-space canvas: the root of a UI tree drawn over the 3D scene. The reference
// resolution is 1080x1920 (portrait); the canvas scales by min(screenW/1080, screenH/1920)
// so the reference fits, and its size in canvas units is the screen size over that scale.
// Root canvases draw back to front by sortingOrder (ties: the one enabled later in front);
// a canvas nested under another draws inline with its parent's tree.
class Canvas final : public Behaviour {
    ENGINE_COMPONENT(Canvas)
public:
    static constexpr float kReferenceWidth = 1080.f;
    static constexpr float kReferenceHeight = 1920.f;

    int sortingOrder = 0;

    Canvas();
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas&) = delete;
    ~Canvas() override;

    // The window's size in pixels, set by the platform (default 1080x1920).
    static void SetScreenSize(int width, int height);
    static glm::ivec2 ScreenSize();
    // Screen pixels per canvas unit.
    static float ScaleFactor();
    // The canvas size in canvas units.
    static glm::vec2 CanvasSize();
    // Canvas units (origin bottom-left, y up) to screen pixels (origin top-left, y down).
    static glm::vec2 CanvasToScreen(glm::vec2 canvasPoint);
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPoint);

    RectTransform* rectTransform() const;
    bool isRootCanvas() const;
    // The nearest canvas at or above obj, or null.
    static Canvas* FindCanvasAbove(const GameObject& obj);
    // The canvas on obj itself, or null; cheaper than GetComponent<Canvas> (layout asks a lot).
    static Canvas* CanvasOn(const GameObject& obj);

    // The live root canvases, back to front (draw order).
    static void GetCanvasesInDrawOrder(std::vector<Canvas*>& out);
    // The graphics drawn by this canvas, back to front: parents before children, earlier
    // siblings before later ones; only active objects with enabled graphics.
    void GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const;
    // A graphic or canvas came or went: every canvas finds its graphics anew.
    static void TreeChanged();

    void OnEnable() override;
    void OnDisable() override;

private:
    // The objects leading to this canvas's graphics, parents first, and the graphics in
    // tree order, found again only when the tree changed; each frame only asks which are shown.
    struct Node {
        const GameObject* object;
        int parent;
        bool hasCanvas;
    };
    struct Entry {
        Graphic* graphic;
        int node;
    };
    void FindGraphics() const;
    void FindUnder(const GameObject& obj, int parent) const;

    uint64_t enableSerial_ = 0;
    mutable std::vector<Node> nodes_;
    mutable std::vector<Entry> entries_;
    mutable std::vector<uint8_t> shown_;
    mutable uint64_t foundTree_ = ~uint64_t{0}, foundHierarchy_ = ~uint64_t{0};
};

}  // namespace engine
