/*
 * Keeps small labels hovering over the cups on the table. Build makes five hidden tags, each with
 * a poison and a water plate, and one separate put-back tag. Update then places or hides them all
 * by projecting a cup's world position to the screen and on to the canvas. The five tags appear
 * only with the colour-safe option on and before the play cups exist, while the put-back tag
 * ignores that option. Update also passes a change of the option on to CupTemplates.
 */
#include "content/PresentationTags.h"

#include <string>

#include "content/CupTemplates.h"
#include "content/UiFactory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupCtrl.h"
#include "game/duel/LevelMgr.h"
#include "game/duel/NPCCtrl.h"
#include "game/modes/PlayOptions.h"

using engine::GameObject;
using UI = content::UiFactory;

namespace content {

// The holder and the tags are anchored to the lower left corner, so a canvas position can be
// assigned to a tag directly.
PresentationTags& PresentationTags::Build(engine::Transform& hud) {
    GameObject& holder = UI::Node(hud, "PresentationTags", {0.f, 0.f}, {0, 0}, {0, 0});
    auto& tags = holder.AddComponent<PresentationTags>();
    // Tag i belongs to cup i of the level's list, so five is also the highest number of cups that
    // can be labelled.
    for (int i = 0; i < 5; ++i) {
        GameObject& tag = UI::Node(holder.transform(), "Tag" + std::to_string(i), {0.f, 0.f}, {0, 0}, {190, 150});
        // Poison: a dark plate with a light skull; water: a light plate with a dark drop.
        engine::Image& poison = UI::Block(tag.transform(), "Poison", {0.5f, 0.5f}, {0, 0}, {190, 150},
                                          glm::vec4(0.05f, 0.05f, 0.05f, 0.92f));
        UI::Picture(poison.transform(), "Icon", {0.5f, 1.f}, {0.f, -8.f}, {84, 84}, "Icon/Skull");
        UI::Label(poison.transform(), "Word", {0.5f, 0.f}, {0.f, 6.f}, {190, 50}, "毒药", "Poison", UI::kCaption,
                  UI::kCream);
        engine::Image& water =
            UI::Block(tag.transform(), "Water", {0.5f, 0.5f}, {0, 0}, {190, 150}, glm::vec4(0.93f, 0.96f, 1.f, 0.92f));
        UI::Picture(water.transform(), "Icon", {0.5f, 1.f}, {0.f, -8.f}, {84, 84}, "Icon/Drop");
        UI::Label(water.transform(), "Word", {0.5f, 0.f}, {0.f, 6.f}, {190, 50}, "清水", "Water", UI::kCaption,
                  glm::vec4(0.08f, 0.1f, 0.14f, 1.f));
        // The plates float over the cups and must not take the clicks meant for what lies beneath.
        for (engine::Image* plate : {&poison, &water}) plate->raycastTarget = false;
        tag.SetActive(false);
        tags.tags.emplace_back(&tag);
    }
    engine::Image& back =
        UI::Block(holder.transform(), "PutBack", {0.f, 0.f}, {0, 0}, {260, 150}, glm::vec4(0.05f, 0.05f, 0.05f, 0.92f));
    back.raycastTarget = false;
    UI::Picture(back.transform(), "Icon", {0.5f, 1.f}, {0.f, -8.f}, {76, 76}, "Icon/Skull");
    UI::Label(back.transform(), "Word", {0.5f, 0.f}, {0.f, 6.f}, {260, 56}, "他看过：有毒", "He looked: poison",
              UI::kCaption, UI::kCream);
    back.gameObject().SetActive(false);
    tags.putBackTag = &back.gameObject();
    return tags;
}

// Follows the cup that NPCCtrl::PutBack returns. With no level, no opponent or no such cup, the
// pointer stays null and the tag is hidden.
void PresentationTags::ShowPutBack() {
    GameObject* tag = putBackTag.Get();
    if (!tag) return;
    LevelMgr* level = LevelMgr::instance();
    engine::Camera* camera = engine::Camera::main();
    const CupCtrl* cup = level && level->_NPCCtrl ? level->_NPCCtrl->PutBack().Get() : nullptr;
    glm::vec3 p(0.f);
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    // Without a camera p stays zero, and the test for a positive depth below then hides the tag.
    // The same test drops a cup behind the camera, whose projected x and y would be meaningless.
    if (cup && camera) p = camera->WorldToScreenPoint(cup->transform().position(), screen.x, screen.y);
    const bool show = cup && !cup->isBoom && cup->gameObject().activeInHierarchy() && p.z > 0.f;
    tag->SetActive(show);
    if (show)
        engine::RectTransformOf(tag->transform())->anchoredPosition =
            engine::Canvas::ScreenToCanvas({p.x, p.y}) + glm::vec2(0.f, 300.f);
}

void PresentationTags::Update() {
    ShowPutBack();
    const bool safe = PlayOptions::ColourSafe();
    // The look is passed on only when it differs from the last one seen, not on each update.
    if (look_ != static_cast<int>(safe)) {
        look_ = static_cast<int>(safe);
        CupTemplates::SetColourSafe(safe);
    }
    LevelMgr* level = LevelMgr::instance();
    engine::Camera* camera = engine::Camera::main();
    // The real cups face the player until the play cups take their slots.
    const bool presenting = safe && level && camera && level->_BoomsCtrl && level->_BoomsCtrl->boomDic.empty();
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    // Goes through all the tags even when nothing is presented, because that is how tags left from
    // before get switched off.
    for (size_t i = 0; i < tags.size(); ++i) {
        GameObject* tag = tags[i].Get();
        if (!tag) continue;
        // Tags beyond the end of the list get no cup: with three cups, tags 3 and 4 stay hidden.
        GameObject* cup = presenting && i < level->boomsList.size() ? level->boomsList[i].Get() : nullptr;
        const CupCtrl* content = cup ? cup->GetComponent<CupCtrl>() : nullptr;
        glm::vec3 p(0.f);
        if (content) p = camera->WorldToScreenPoint(cup->transform().position(), screen.x, screen.y);
        const bool show = content && cup->activeInHierarchy() && p.z > 0.f;
        tag->SetActive(show);
        if (!show) continue;
        // Exactly one of the two plates is on. Any type other than poison shows as water.
        const bool poison = content->_WaterType == LevelMgr::WaterType::posion;
        tag->transform().Find("Poison")->gameObject().SetActive(poison);
        tag->transform().Find("Water")->gameObject().SetActive(!poison);
        auto* rt = engine::RectTransformOf(tag->transform());
        // The offset is added in canvas units, after the conversion, so the tag's height above the
        // cup does not depend on the resolution: a cup at (500, 400) puts it at (500, 660).
        rt->anchoredPosition = engine::Canvas::ScreenToCanvas({p.x, p.y}) + glm::vec2(0.f, 260.f);
    }
}

}  // namespace content
