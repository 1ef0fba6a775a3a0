/*
 * Holds the shared screen size, converts between pixels and canvas units, and yields canvases and
 * their graphics in draw order. Enabled canvases enter a shared list, from which the roots are
 * picked and sorted. Each canvas keeps a flattened form of the tree under it and rebuilds it when
 * a shared counter or the hierarchy version has moved, while visibility is worked out afresh on
 * every query.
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

uint64_t g_tree = 0;

}  // namespace

Canvas::Canvas() { TreeChanged(); }

// The found nodes and graphics are not copied, as they point into the other canvas's tree; the
// copy starts with unset versions and searches its own.
Canvas::Canvas(const Canvas& other)
    : Behaviour(other), sortingOrder(other.sortingOrder), enableSerial_(other.enableSerial_) {
    TreeChanged();
}

// A canvas nested in another's tree hides it when switched off: it is one of the tree's nodes.
Canvas::~Canvas() { TreeChanged(); }

void Canvas::TreeChanged() { ++g_tree; }

void Canvas::SetScreenSize(int width, int height) { g_screen = {width, height}; }
glm::ivec2 Canvas::ScreenSize() { return g_screen; }

float Canvas::ScaleFactor() {
    // The tighter side decides: a 540x1920 screen gives min(0.5, 1) = 0.5, so the canvas measures
    // 1080x3840 units.
    const float s = std::min(g_screen.x / kReferenceWidth, g_screen.y / kReferenceHeight);
    // A minimised window reports 0x0; keep the maths finite.
    return std::max(s, 1e-4f);
}

glm::vec2 Canvas::CanvasSize() { return glm::vec2(g_screen) / ScaleFactor(); }

glm::vec2 Canvas::CanvasToScreen(glm::vec2 p) {
    const float s = ScaleFactor();
    // On that 540x1920 screen, canvas point (100, 200) becomes pixel (50, 1920 - 100) = (50,
    // 1820).
    return {p.x * s, static_cast<float>(g_screen.y) - p.y * s};
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 p) {
    const float s = ScaleFactor();
    return {p.x / s, (static_cast<float>(g_screen.y) - p.y) / s};
}

RectTransform* Canvas::rectTransform() const { return RectTransformOf(*this); }

// A switched-off canvas higher up still counts as a parent, so switching it off does not turn
// nested canvases into roots.
bool Canvas::isRootCanvas() const {
    if (!HasGameObject()) return false;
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
    enableSerial_ = ++g_serial;
    g_live.emplace_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(g_live, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

void Canvas::GetCanvasesInDrawOrder(std::vector<Canvas*>& out) {
    out.clear();
    for (const auto& r : g_live)
        if (Canvas* c = r.Get(); c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial_ < b->enableSerial_;
    });
}

// Appends obj before its children, so a parent's index is always lower than its child's. Children
// without graphics have removed their own nodes by the time obj is judged, so the last node is
// then obj itself and pop_back drops the right one. Node 0, the canvas's own object, stays even
// when nothing is drawn.
void Canvas::FindUnder(const GameObject& obj, int parent) const {
    const int node = static_cast<int>(nodes_.size());
    const size_t entriesBefore = entries_.size();
    bool hasCanvas = false;
    for (const auto& c : obj.components()) {
        Component* comp = c.get();
        if (typeid(*comp) == typeid(Canvas)) hasCanvas = true;
        if (auto* g = dynamic_cast<Graphic*>(comp)) entries_.push_back(Entry{g, node});
    }
    nodes_.push_back(Node{&obj, parent, hasCanvas});
    const Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i) FindUnder(t.GetChild(i).gameObject(), node);
    // An object with no graphic at or under it cannot hide one.
    if (entries_.size() == entriesBefore && node > 0) nodes_.pop_back();
}

void Canvas::FindGraphics() const {
    // Both versions must match: the first moves when graphics or canvases come and go, the second
    // is the game objects' own hierarchy count.
    if (foundTree_ == g_tree && foundHierarchy_ == GameObject::hierarchyVersion()) return;
    nodes_.clear();
    entries_.clear();
    FindUnder(gameObject(), -1);
    shown_.resize(nodes_.size());
    foundTree_ = g_tree;
    foundHierarchy_ = GameObject::hierarchyVersion();
}

void Canvas::GetGraphicsInDrawOrder(std::vector<Graphic*>& out) const {
    out.clear();
    if (!isActiveAndEnabled()) return;
    FindGraphics();
    for (size_t i = 0; i < nodes_.size(); ++i) {
        const Node& n = nodes_[i];
        // Objects destroyed this frame are gone for the eye and the pointer already; a
        // switched-off nested canvas hides its whole tree.
        bool shown = (n.parent < 0 || shown_[n.parent]) && n.object->activeSelf() && !n.object->IsDestroyRequested();
        // The canvas's own node is left out here, since its enabled state was checked before the
        // walk.
        if (shown && n.hasCanvas && n.parent >= 0)
            if (const Canvas* nested = CanvasOn(*n.object); nested && !nested->enabled()) shown = false;
        shown_[i] = shown;
    }
    for (const Entry& e : entries_)
        if (shown_[e.node] && e.graphic->isActiveAndEnabled()) out.push_back(e.graphic);
}

}  // namespace engine
