/*
 * Fades the level-won screen in over the knockout while the HUD canvas is switched off. Awake
 * records each graphic's alpha and hides everything, Start stops game time, and Update advances
 * the fade on real time. ContinueBtn restarts the clock and closes the screen; OnDestroy brings
 * the HUD back.
 */
#include "game/screens/LevelUpUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/frame/UiManager.h"
#include "game/host/AdvertisingSystem.h"

namespace {
// The duel's HUD canvas, by its name in the scene.
constexpr const char* kHudCanvas = "GameCanvas";
}  // namespace

const engine::MethodTable& LevelUpUI::Methods() const {
    static const engine::MethodTable table =
        engine::MethodTable::Of<LevelUpUI>({{"ContinueBtn", &LevelUpUI::ContinueBtn}});
    return table;
}

void LevelUpUI::VisitRefs(engine::RefRemapper& r) {
    for (auto& [g, alpha] : graphics_) r.Visit(g);
    r.Visit(hud_);
}

void LevelUpUI::Start() {
    if (!continued_) engine::Time::SetTimeScale(0.f);
}

void LevelUpUI::Awake() {
    std::vector<engine::Graphic*> all;
    gameObject().GetComponentsInChildren(all, true);
    // The designed alpha is kept because Apply overwrites the colour each frame and must scale
    // from the original.
    for (engine::Graphic* g : all) graphics_.emplace_back(g, g->color.a);
    if (engine::GameObject* hud = engine::GameObject::Find(kHudCanvas))
        if (auto* canvas = hud->GetComponent<engine::Canvas>()) {
            canvas->SetEnabled(false);
            // Remembered only when its canvas was found and disabled, so OnDestroy touches nothing
            // otherwise.
            hud_ = hud;
        }
    Apply();
}

void LevelUpUI::Update() {
    // Unscaled time, since Start sets the time scale to 0 and a scaled delta would freeze the
    // fade.
    elapsed_ += engine::Time::unscaledDeltaTime();
    Apply();
}

void LevelUpUI::Apply() {
    // At 1.4 s elapsed this is (1.4 - 1.2) / 0.4 = 0.5, so a graphic designed at alpha 0.8 is
    // drawn at 0.4. Up to 1.2 s the clamp holds it at 0.
    shown_ = std::clamp((elapsed_ - kKnockoutSeconds) / kFadeSeconds, 0.f, 1.f);
    for (auto& [g, alpha] : graphics_)
        if (engine::Graphic* graphic = g.Get()) graphic->color.a = alpha * shown_;
    // Nothing to press before it can be read.
    for (size_t i = 0; i < transform().childCount(); ++i) transform().GetChild(i).gameObject().SetActive(shown_ > 0.f);
}

void LevelUpUI::OnDestroy() {
    if (engine::GameObject* hud = hud_.Get())
        if (auto* canvas = hud->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

void LevelUpUI::ContinueBtn() {
    // Set first so that a Start still to come does not stop the clock again.
    continued_ = true;
    engine::Time::SetTimeScale(1.f);
    AdvertisingSystem::ADShowNative();
    UiManager::instance()->CloseUiByName("LevelUpUI");
}
