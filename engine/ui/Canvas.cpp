/*
 * Keeps the list of enabled canvases, converts between screen pixels and canvas units, and gathers
 * what is drawn in order. Canvases join the list in OnEnable and leave it in OnDisable; drawing
 * and hit testing ask for the sorted roots first and then for the graphics of one root at a time.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

glm::ivec2 g_screen{1080, 1920};
std::vector<Ref<Canvas>> g_live;
uint64_t g_serial = 0;

// Appends an object's own graphics before those of its children, which yields back-to-front order.
// Testing activeSelf is enough, since the walk never goes below an inactive object and the caller
// has checked the root.
void CollectGraphics(const GameObject& obj, bool isRoot, std::vector<Graphic*>& out) {
    // Objects destroyed this frame are gone for the eye and the pointer already.
    if (!obj.activeSelf() || obj.IsDestroyRequested()) return;
    if (!isRoot)
        // A switched-off nested canvas hides its whole tree.
        if (const Canvas* nested = Canvas::CanvasOn(obj); nested && !nested->enabled()) return;
    for (const auto& c : obj.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    const Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i) CollectGraphics(t.GetChild(i).gameObject(), false, out);
}

}  // namespace

void Canvas::SetScreenSize(int width, int height) { g_screen = {width, height}; }
glm::ivec2 Canvas::ScreenSize() { return g_screen; }

float Canvas::ScaleFactor() {
    // The smaller ratio wins so that the reference fits both ways: 2160x1920 gives min(2, 1) = 1
    // and a canvas of 2160x1920 units.
    const float s = std::min(g_screen.x / kReferenceWidth, g_screen.y / kReferenceHeight);
    // A minimised window reports 0x0; keep the maths finite.
    return std::max(s, 1e-4f);
}

glm::vec2 Canvas::CanvasSize() { return glm::vec2(g_screen) / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) {
    const float s = ScaleFactor();
    // On a 2160x3840 screen the scale is 2, so (100, 100) maps to (200, 3640).
    return {p.x * s, static_cast<float>(g_screen.y) - p.y * s};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) {
    const float s = ScaleFactor();
    return {p.x / s, (static_cast<float>(g_screen.y) - p.y) / s};
}

RectTransform* Canvas::rectTransform() const { return RectTransformOf(*this); }

bool Canvas::isRootCanvas() const {
    if (!HasGameObject()) return false;
    // A switched-off canvas above still counts, so a nested one does not turn into a root when its
    // parent is disabled.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (CanvasOn(p->gameObject())) return false;
    return true;
}

Canvas* Canvas::FindCanvasAbove(const GameObject& obj) {
    for (const GameObject* g = &obj; g;) {
        if (Canvas* c = CanvasOn(*g)) return c;
        const Transform* p = g->transform().parent();
        g = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

Canvas* Canvas::CanvasOn(const GameObject& obj) {
    // Canvas is final, so comparing the exact type is enough (and much cheaper than a cast).
    for (const auto& c : obj.components()) {
        Component* comp = c.get();
        if (typeid(*comp) == typeid(Canvas) && !comp->IsDestroyRequested()) return static_cast<Canvas*>(comp);
    }
    return nullptr;
}

void Canvas::OnEnable() {
    // Enabling again takes a new serial, which moves the canvas in front of others with the same
    // sortingOrder.
    enableSerial_ = ++g_serial;
    g_live.emplace_back(this);
}

void Canvas::OnDisable() {
    // Entries whose canvas is already gone are swept out along with this one.
    std::erase_if(g_live, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& r : g_live)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Serials are unique, so the order is fully determined although std::sort is not stable.
        return a->enableSerial_ < b->enableSerial_;
    });
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    if (!isActiveAndEnabled()) return;
    CollectGraphics(gameObject(), true, out);
}

}  // namespace engine
