#include "content/PresentationTags.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/CupTemplates.h"
#include "content/UiFactory.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/BoomsCtrl.h"
#include "game/duel/CupButtonFollow.h"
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

namespace {

// Canvas units between a cup's base and its tag's bottom: on the glass, clear of his face.
constexpr float kOnGlass = 30.f;
// The narrowest gap between two tags, canvas units.
constexpr float kTagGap = 8.f;
constexpr glm::vec2 kTagSize{190.f, 150.f};

bool ScreenPoint(const GameObject& obj, glm::vec2& out) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const glm::ivec2 screen = engine::Canvas::ScreenSize();
    const glm::vec3 p = camera->WorldToScreenPoint(obj.transform().position(), screen.x, screen.y);
    if (p.z <= 0.f) return false;
    out = engine::Canvas::ScreenToCanvas({p.x, p.y});
    return true;
}

void PlaceOn(GameObject& tag, glm::vec2 base, float scale) {
    auto* rt = engine::RectTransformOf(tag.transform());
    rt->pivot = {0.5f, 0.f};
    tag.transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
    rt->anchoredPosition = CupButtonFollow::Place(base, rt->sizeDelta * scale, engine::Canvas::CanvasSize(), kOnGlass);
}

}  // namespace

void PresentationTags::ShowPutBack() {
    GameObject* tag = putBackTag.Get();
    if (!tag) return;
    LevelMgr* level = LevelMgr::instance();
    NPCCtrl* rival = level ? level->_NPCCtrl.Get() : nullptr;
    const CupCtrl* cup = rival ? rival->PutBack().Get() : nullptr;
    glm::vec2 base(0.f);
    // Only while it stands on the table: the word belongs to that cup on its slot, not to a
    // glass in the air (his look, his drink, the player's). The player's close-up fills the
    // view in front of the table, so it goes then too.
    const bool closeUp = level && level->DrinkingSlot() >= 0 && level->isPlayerRound;
    const bool show =
        BoomsCtrl::OnItsSlot(cup) && rival->PutBackResting() && !closeUp && ScreenPoint(cup->gameObject(), base);
    tag->SetActive(show);
    if (show) PlaceOn(*tag, base, 1.f);
}

void PresentationTags::Update() {
    ShowPutBack();
    const bool safe = PlayOptions::ColourSafe();
    if (look_ != static_cast<int>(safe)) {
        look_ = static_cast<int>(safe);
        CupTemplates::SetColourSafe(safe);
    }
    LevelMgr* level = LevelMgr::instance();
    const bool presenting = safe && level && level->_BoomsCtrl && level->_BoomsCtrl->ShowingRealCups();
    // Where each shown cup stands, and the tag width the closest two leave room for.
    std::vector<std::pair<size_t, glm::vec2>> shown;
    for (size_t i = 0; presenting && i < tags.size() && i < level->boomsList.size(); ++i) {
        GameObject* cup = level->boomsList[i].Get();
        glm::vec2 base;
        if (cup && cup->activeInHierarchy() && cup->GetComponent<CupCtrl>() && ScreenPoint(*cup, base))
            shown.emplace_back(i, base);
    }
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a.second.x < b.second.x; });
    const glm::vec2 canvas = engine::Canvas::CanvasSize();
    float room = kTagSize.x;
    for (size_t k = 1; k < shown.size(); ++k)
        room = std::min(room, shown[k].second.x - shown[k - 1].second.x - kTagGap);
    if (!shown.empty())
        room = std::min(room,
                        (canvas.x - kTagGap * static_cast<float>(shown.size() + 1)) / static_cast<float>(shown.size()));
    const float scale = std::clamp(room / kTagSize.x, 0.3f, 1.f);
    for (auto& t : tags)
        if (t) t->SetActive(false);
    const float half = kTagSize.x * scale * 0.5f;
    float right = 0.f;
    for (const auto& [i, base] : shown) {
        GameObject* tag = tags[i].Get();
        if (!tag) continue;
        const bool poison = level->boomsList[i]->GetComponent<CupCtrl>()->_WaterType == LevelMgr::WaterType::posion;
        tag->SetActive(true);
        tag->transform().Find("Poison")->gameObject().SetActive(poison);
        tag->transform().Find("Water")->gameObject().SetActive(!poison);
        PlaceOn(*tag, base, scale);
        // An edge may push a tag in; its neighbour then moves along rather than under it.
        auto* rt = engine::RectTransformOf(tag->transform());
        rt->anchoredPosition.x = std::max(rt->anchoredPosition.x, right + kTagGap + half);
        right = rt->anchoredPosition.x + half;
    }
    // And back from the right edge, which the row fits inside.
    float left = canvas.x;
    for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
        GameObject* tag = tags[it->first].Get();
        if (!tag) continue;
        auto* rt = engine::RectTransformOf(tag->transform());
        rt->anchoredPosition.x = std::min(rt->anchoredPosition.x, left - kTagGap - half);
        left = rt->anchoredPosition.x - half;
    }
}

}  // namespace content
