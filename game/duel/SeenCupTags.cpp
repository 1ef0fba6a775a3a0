/*
 * Keeps a map from slot to the cup seen there and what it held, and draws it on the cup buttons
 * and on tags that follow the cups. Remember fills the map; each Update first prunes it through
 * Forget, then sets the looks from what is left. Tagged and TaggedPoison read the same map without
 * changing it.
 */
#include "game/duel/SeenCupTags.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupButtonFollow.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/LevelMgr.h"

namespace {

void SetActive(engine::GameObject* obj, bool on) {
    if (obj && obj->activeSelf() != on) obj->SetActive(on);
}

// Shows the "Poison" or the "Water" child look, or neither.
void ShowLook(engine::GameObject& tag, bool poison, bool seen = true) {
    if (engine::Transform* p = tag.transform().Find("Poison")) SetActive(&p->gameObject(), seen && poison);
    if (engine::Transform* w = tag.transform().Find("Water")) SetActive(&w->gameObject(), seen && !poison);
}

}  // namespace

void SeenCupTags::VisitRefs(engine::RefRemapper& r) {
    for (auto& tag : _Tags) r.Visit(tag);
    for (auto& button : _Buttons) r.Visit(button);
    r.Visit(_Rack);
    // The map holds cup references of its own, which need remapping along with the public ones.
    for (auto& [slot, seen] : seen_) r.Visit(seen.cup);
}

void SeenCupTags::Remember(int slot, bool poison) {
    BoomsCtrl* rack = _Rack.Get();
    if (!rack) return;
    auto it = rack->boomDic.find(slot);
    // An empty slot or a used cup is not recorded; a second look at the same slot overwrites the
    // first.
    if (it == rack->boomDic.end() || BoomsCtrl::IsUsed(it->second)) return;
    seen_[slot] = Seen{it->second, poison};
}

void SeenCupTags::Forget() {
    BoomsCtrl* rack = _Rack.Get();
    for (auto s = seen_.begin(); s != seen_.end();) {
        bool stands = false;
        if (rack) {
            auto it = rack->boomDic.find(s->first);
            // The slot number alone is not enough: a new rack can put another cup in the same
            // slot, so the handle must match the remembered one too.
            stands =
                it != rack->boomDic.end() && it->second.SameHandle(s->second.cup) && !BoomsCtrl::IsUsed(s->second.cup);
        }
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        s = stands ? std::next(s) : seen_.erase(s);
    }
}

bool SeenCupTags::Tagged(int slot) const { return seen_.count(slot) > 0; }

bool SeenCupTags::TaggedPoison(int slot) const {
    auto it = seen_.find(slot);
    return it != seen_.end() && it->second.poison;
}

void SeenCupTags::Update() {
    Forget();
    LevelMgr* level = LevelMgr::instance();
    // The cup on its way to a mouth carries no tag: it is about to be judged. The
    // player's own fills the view, in front of every cup on the table.
    const int drinking = level ? level->DrinkingSlot() : -1;
    // A slot of 0 or more can only have come from a level that exists, so the pointer needs no
    // second check here.
    const bool closeUp = drinking >= 0 && level->HolderTurn();
    // Buttons keep their look while a cup is being drunk; only the tags below are hidden for that.
    for (size_t i = 0; i < _Buttons.size(); ++i)
        if (engine::GameObject* button = _Buttons[i].Get()) {
            auto it = seen_.find(static_cast<int>(i));
            ShowLook(*button, it != seen_.end() && it->second.poison, it != seen_.end());
        }
    for (size_t i = 0; i < _Tags.size(); ++i) {
        engine::GameObject* tag = _Tags[i].Get();
        if (!tag) continue;
        const int slot = static_cast<int>(i);
        auto it = seen_.find(slot);
        const bool show =
            it != seen_.end() && slot != drinking && !closeUp && BoomsCtrl::OnItsSlot(it->second.cup.Get());
        if (show) {
            ShowLook(*tag, it->second.poison);
            Place(slot, *tag);
        } else {
            SetActive(tag, false);
        }
    }
}

// Needs an entry for the slot, since at() throws without one; Update calls it only after finding
// one. Without a camera, rectangle or cup, the tag stays as it was.
void SeenCupTags::Place(int slot, engine::GameObject& tag) const {
    engine::Camera* camera = engine::Camera::main();
    auto* rt = engine::RectTransformOf(tag.transform());
    CupCtrl* cup = seen_.at(slot).cup.Get();
    if (!camera || !rt || !cup) return;
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(cup->transform().position(), screen.x, screen.y);
    // A point at or behind the camera has no usable screen position, so the tag is hidden.
    if (p.z <= 0.f) {
        SetActive(&tag, false);
        return;
    }
    // Both anchors sit in the parent's bottom-left corner and the pivot is the tag's bottom
    // centre, so the position set below is where that bottom centre lands.
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->pivot = {0.5f, 0.f};
    rt->anchoredPosition = CupButtonFollow::Place(engine::Canvas::ScreenToCanvas({p.x, p.y}), rt->sizeDelta,
                                                  engine::Canvas::CanvasSize(), lift);
    SetActive(&tag, true);
}
