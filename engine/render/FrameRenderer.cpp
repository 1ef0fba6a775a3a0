/*
 * Gathers the live cameras, meshes and lights in tree order, then draws the world and the canvases
 * over it, through SDL or into a pixel buffer. Both Render overloads lead to Draw, which calls
 * Collect first; Collect rebuilds the sorted component list only when the tree or the set of
 * components has changed. Without an SDL renderer, DrawSoftware first records the frame's
 * operations, then repaints only the rectangles FrameDamage reports, as long as the buffer still
 * holds the last frame.
 */
#include "engine/render/FrameRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"

namespace engine {
// A null renderer chooses software drawing: only then does the canvas pass get the rasteriser.
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FontFace font)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, std::move(font)),
      canvas_(renderer, renderer ? nullptr : &raster_, sprites_, text_) {
    cameras_.reserve(8);
    meshes_.reserve(256);
    lights_.reserve(8);
    scenes_.reserve(8);
}

FrameRenderer::FrameRenderer(FontFace font) : FrameRenderer(nullptr, std::move(font)) {}

FrameRenderer::~FrameRenderer() = default;

// Rebuilds found_ from scratch. Each accepted component adds one entry to both unsorted_ and
// pathOf_, so one index serves both; the early exits cut paths_ back to begin before either is
// added. Whether an object is active is read only here, so a change of it takes effect at the next
// rebuild.
void FrameRenderer::FindComponents() {
    found_.clear();
    groups_.clear();
    unsorted_.clear();
    paths_.clear();
    pathOf_.clear();
    scenes_.clear();
    World::Current().scenes().ForEachScene([&](Scene& s) { scenes_.push_back(&s); });
    const auto& scenes = scenes_;
    for (RenderComponent* c : RenderComponent::Live()) {
        if (!c->HasGameObject() || c->kind() == RenderComponent::Kind::SortingGroup) continue;
        GameObject& obj = c->gameObject();
        if (!obj.activeInHierarchy()) continue;
        // Where it stands in the tree, from the root down: its scene, its root, the child
        // index on each level (one up, so an object's own components come before its
        // children's), then its place among its object's components.
        const auto begin = static_cast<uint32_t>(paths_.size());
        const auto& components = obj.components();
        paths_.push_back(static_cast<uint32_t>(
            std::find_if(components.begin(), components.end(), [c](const auto& p) { return p.get() == c; }) -
            components.begin()));
        // The path is gathered from the component upwards and reversed below. Component 1 of the
        // third child of the first root in the first scene gives 1, 0, 3, 0, 0, reversed to 0, 0,
        // 3, 0, 1. The 0 pushed here stands where a child would have its index plus one, which
        // puts the parent's own components (0, 0, 0, ...) first.
        paths_.push_back(0);
        const Transform* t = &obj.transform();
        for (; t->parent(); t = t->parent()) paths_.push_back(static_cast<uint32_t>(t->GetSiblingIndex()) + 1);
        const GameObject& root = t->gameObject();
        const auto scene = std::find(scenes.begin(), scenes.end(), root.scene());
        // A component whose root is in none of the listed scenes has no place in the order and is
        // left out, as is one whose root its scene does not list.
        if (scene == scenes.end()) {
            paths_.resize(begin);
            continue;
        }
        uint32_t rootIndex = 0;
        while (rootIndex < (*scene)->rootCount() && &(*scene)->GetRoot(rootIndex) != &root) ++rootIndex;
        if (rootIndex == (*scene)->rootCount()) {
            paths_.resize(begin);
            continue;
        }
        paths_.push_back(rootIndex);
        paths_.push_back(static_cast<uint32_t>(scene - scenes.begin()));
        std::reverse(paths_.begin() + begin, paths_.end());
        pathOf_.emplace_back(begin, static_cast<uint32_t>(paths_.size()));
        // The sorting groups from the root down to the object.
        const auto groupsBegin = static_cast<uint32_t>(groups_.size());
        if (c->kind() == RenderComponent::Kind::MeshRenderer) {
            // Disabled groups are kept as well, because Collect checks enabled on every frame
            // without rebuilding this list.
            for (const Transform* up = &obj.transform(); up; up = up->parent())
                if (const auto* g = up->gameObject().GetComponent<SortingGroup>()) groups_.emplace_back(g, up);
            std::reverse(groups_.begin() + groupsBegin, groups_.end());
        }
        unsorted_.push_back(Found{c, groupsBegin, static_cast<uint32_t>(groups_.size())});
    }
    // Indices are sorted instead of the entries, since the comparison looks up pathOf_ by the
    // original index. The group ranges stay valid because groups_ itself is not reordered.
    order_.resize(unsorted_.size());
    for (uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
        return std::lexicographical_compare(paths_.begin() + pathOf_[a].first, paths_.begin() + pathOf_[a].second,
                                            paths_.begin() + pathOf_[b].first, paths_.begin() + pathOf_[b].second);
    });
    for (uint32_t i : order_) found_.push_back(unsorted_[i]);
}

void FrameRenderer::Collect() {
    cameras_.clear();
    meshes_.clear();
    lights_.clear();
    if (!World::HasCurrent()) return;
    const void* world = &World::Current();
    // Any of the three differing means the cached pointers and order may be stale. The versions
    // are stored after the rebuild, so an unchanged tree costs only the loop below.
    if (world != foundWorld_ || GameObject::hierarchyVersion() != foundHierarchy_ ||
        RenderComponent::Version() != foundComponents_) {
        FindComponents();
        foundWorld_ = world;
        foundHierarchy_ = GameObject::hierarchyVersion();
        foundComponents_ = RenderComponent::Version();
    }
    // What may change from frame to frame without the tree changing: enabled, and going.
    for (const Found& f : found_) {
        RenderComponent* c = f.component;
        if (c->IsDestroyRequested()) continue;
        switch (c->kind()) {
            case RenderComponent::Kind::MeshRenderer: {
                auto* m = static_cast<MeshRenderer*>(c);
                if (!m->enabled) break;
                // The outermost group wins: a group inside a group sorts as part of it.
                const Transform* group = nullptr;
                // groups_ runs from the root down, so the first usable entry is the outermost; a
                // disabled group is passed over and the next one inside it may take its place.
                for (uint32_t g = f.groupsBegin; g < f.groupsEnd && !group; ++g)
                    if (groups_[g].first->enabled && !groups_[g].first->IsDestroyRequested()) group = groups_[g].second;
                meshes_.push_back(WorldPass::Item{m, group});
                break;
            }
            case RenderComponent::Kind::Light:
                if (auto* l = static_cast<Light*>(c); l->enabled) lights_.push_back(l);
                break;
            case RenderComponent::Kind::Camera:
                if (auto* cam = static_cast<Camera*>(c); cam->enabled) cameras_.push_back(cam);
                break;
            case RenderComponent::Kind::SortingGroup:
                break;
        }
    }
}

void FrameRenderer::Render(int width, int height) {
    if (renderer_) Draw(width, height);
}

// Does nothing when there is an SDL renderer or no pixels. The same pointer, size and pitch are
// taken to mean that the buffer still holds the last frame, so the caller must leave its pixels
// alone between calls; a difference in any of them forces a whole redraw.
void FrameRenderer::Render(const PixelTarget& target) {
    if (renderer_ || !target.pixels) return;
    if (target.pixels != lastTarget_.pixels || target.width != lastTarget_.width ||
        target.height != lastTarget_.height || target.pitch != lastTarget_.pitch)
        damage_.Forget();
    lastTarget_ = target;
    raster_.SetTarget(target);
    Draw(target.width, target.height);
}

// Prepare and the canvas Draw only record here; pixels are written after Compare, by DrawInside or
// DrawWhole and then Replay. The world is recorded and painted before the canvases, so the UI ends
// up on top.
void FrameRenderer::DrawSoftware(int width, int height) {
    // What each operation draws and where, then only what differs from the last frame.
    damage_.Begin();
    // The first enabled camera in tree order draws the world; further ones are not used.
    const Camera* camera = cameras_.empty() ? nullptr : cameras_.front();
    if (camera)
        world_.Prepare(nullptr, &raster_, *camera, meshes_, lights_, width, height, &damage_);
    else
        WorldPass::PutBlank(damage_, width, height);
    if (Canvas::ScreenSize() != glm::ivec2(width, height)) Canvas::SetScreenSize(width, height);
    canvas_.Draw(width, height, &damage_);
    const bool known = damage_.Compare(width, height);
    const int64_t screen = static_cast<int64_t>(width) * height;
    changed_.clear();
    if (incremental_ && known && damage_.rects().empty()) {
        // The buffer already shows this frame, so nothing is painted and changed_ stays empty.
        drawn_ = Drawn::Nothing;
    } else if (incremental_ && known && damage_.area() * 10 <= screen * 9) {
        // Partial drawing is used up to nine tenths of the screen: at 1000 by 1000, up to 900000
        // damaged pixels. The rectangles are disjoint, so no pixel is counted or painted twice.
        drawn_ = Drawn::Inside;
        changed_ = damage_.rects();
        if (camera) world_.DrawInside(changed_);
        for (const SDL_Rect& r : changed_) {
            // Without a camera, black has to be laid down first, or the last frame's UI would
            // remain under the new.
            if (!camera) raster_.FillRect(r, SDL_Color{0, 0, 0, 255}, false);
            canvas_.Replay(&r);
        }
    } else {
        drawn_ = Drawn::Whole;
        changed_.push_back(SDL_Rect{0, 0, width, height});
        if (camera)
            world_.DrawWhole();
        else
            raster_.Clear(SDL_Color{0, 0, 0, 255});
        canvas_.Replay(nullptr);
    }
    // The caches end their frame only after Replay, whose kept calls hold plain pointers to pixel
    // data, not copies.
    text_.EndFrame();
    sprites_.EndFrame();
}

// The text budget is one byte per pixel, a quarter of a four-byte frame: 2073600 bytes at 1920 by
// 1080. It is set before either path draws text.
void FrameRenderer::Draw(int width, int height) {
    Collect();

    // Renderings up to a quarter of a frame's bytes stay: labels come and go (a turn's banner
    // every exchange), and a label rendered again is new text (SDL_ttf allocating) on that
    // frame.
    text_.SetKeptBytes(static_cast<size_t>(width) * static_cast<size_t>(height));
    if (!renderer_) {
        DrawSoftware(width, height);
        return;
    }
    if (const Camera* camera = cameras_.empty() ? nullptr : cameras_.front()) {
        world_.Draw(renderer_, renderer_ ? nullptr : &raster_, *camera, meshes_, lights_, width, height);
    } else if (!renderer_) {
        raster_.Clear(SDL_Color{0, 0, 0, 255});
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    // Blending is turned back on for the canvases, since the clear above switches it off.
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The canvas lays out against the size it is drawn at.
    if (Canvas::ScreenSize() != glm::ivec2(width, height)) Canvas::SetScreenSize(width, height);
    canvas_.Draw(width, height);
    text_.EndFrame();
    sprites_.EndFrame();
}

}  // namespace engine
