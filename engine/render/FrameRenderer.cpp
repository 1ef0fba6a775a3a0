#include "engine/render/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/ui/Canvas.h"

namespace engine {
FrameRenderer::FrameRenderer(SDL_Renderer* renderer, FontFace font)
    : renderer_(renderer),
      sprites_(renderer),
      text_(renderer, std::move(font)),
      canvas_(renderer, renderer ? nullptr : &raster_, sprites_, text_) {
    cameras_.reserve(8);
    meshes_.reserve(256);
    lights_.reserve(8);
}

FrameRenderer::FrameRenderer(FontFace font) : FrameRenderer(nullptr, std::move(font)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Collect(GameObject& obj, const Transform* group) {
    if (!obj.activeSelf()) return;
    // The outermost group wins: a group inside a group sorts as part of it.
    if (!group)
        if (auto* g = obj.GetComponent<SortingGroup>(); g && g->enabled) group = &obj.transform();
    for (const auto& c : obj.components()) {
        Component* comp = c.get();
        if (comp->IsDestroyRequested()) continue;
        if (auto* m = dynamic_cast<MeshRenderer*>(comp)) {
            if (m->enabled) meshes_.push_back(WorldPass::Item{m, group});
        } else if (auto* l = dynamic_cast<Light*>(comp)) {
            if (l->enabled) lights_.push_back(l);
        } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
            if (cam->enabled) cameras_.push_back(cam);
        }
    }
    Transform& t = obj.transform();
    for (size_t i = 0; i < t.childCount(); ++i) Collect(t.GetChild(i).gameObject(), group);
}

void FrameRenderer::Render(int width, int height) {
    if (renderer_) Draw(width, height);
}

void FrameRenderer::Render(const PixelTarget& target) {
    if (renderer_ || !target.pixels) return;
    if (target.pixels != lastTarget_.pixels || target.width != lastTarget_.width ||
        target.height != lastTarget_.height || target.pitch != lastTarget_.pitch)
        damage_.Forget();
    lastTarget_ = target;
    raster_.SetTarget(target);
    Draw(target.width, target.height);
}

void FrameRenderer::DrawSoftware(int width, int height) {
    // What each operation draws and where, then only what differs from the last frame.
    damage_.Begin();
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
        drawn_ = Drawn::Nothing;
    } else if (incremental_ && known && damage_.area() * 2 <= screen) {
        drawn_ = Drawn::Inside;
        changed_ = damage_.rects();
        if (camera) world_.DrawInside(changed_);
        for (const SDL_Rect& r : changed_) {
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
    text_.EndFrame();
    sprites_.EndFrame();
}

void FrameRenderer::Draw(int width, int height) {
    cameras_.clear();
    meshes_.clear();
    lights_.clear();
    if (World::HasCurrent())
        World::Current().scenes().ForEachScene([&](Scene& s) {
            for (size_t i = 0; i < s.rootCount(); ++i) Collect(s.GetRoot(i), nullptr);
        });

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
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The canvas lays out against the size it is drawn at.
    if (Canvas::ScreenSize() != glm::ivec2(width, height)) Canvas::SetScreenSize(width, height);
    canvas_.Draw(width, height);
    text_.EndFrame();
    sprites_.EndFrame();
}

}  // namespace engine
