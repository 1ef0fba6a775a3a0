/*
 * Turns the unhandled submit and back events into presses on marked controls. Both handlers ask
 * FrontMost for the control and click it through the event system; Back alone has a second choice,
 * the duel's settings screen. Each handler is a single slot on the shared EventSystem, filled on
 * enable and emptied on disable, so a second enabled copy would replace the first one's.
 */
#include "game/duel/KeyCommands.h"

#include <vector>

#include "engine/core/ObjectQuery.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/duel/GameUI.h"
#include "game/frame/UiManager.h"
#include "game/widgets/KeyControl.h"

namespace {

// False when there is no control, it has no rect or the click isn't taken; Back relies on this to
// go on to the settings.
bool Press(engine::GameObject* control) {
    auto* rt = control ? engine::RectTransformOf(control->transform()) : nullptr;
    // Through the pointer path, as a tap: whatever is on top there takes it.
    return rt && engine::EventSystem::Current().Click(*rt);
}

}  // namespace

void KeyCommands::OnEnable() {
    // The handlers test a Ref, so a call that comes after this object is gone does nothing.
    engine::Ref<KeyCommands> self = this;
    auto& events = engine::EventSystem::Current();
    events.onUnhandledSubmit = [self] {
        if (self) self->Enter();
    };
    events.onBack = [self] {
        if (self) self->Back();
    };
}

void KeyCommands::OnDisable() {
    auto& events = engine::EventSystem::Current();
    events.onUnhandledSubmit = nullptr;
    events.onBack = nullptr;
}

// Overwrites the match instead of stopping at the first, so the last one drawn wins.
engine::GameObject* KeyCommands::FrontMost(bool main) {
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::GetCanvasesInDrawOrder(canvases);
    engine::GameObject* found = nullptr;
    std::vector<engine::Graphic*> graphics;
    for (engine::Canvas* canvas : canvases) {
        graphics.clear();
        canvas->GetGraphicsInDrawOrder(graphics);
        // Later in the draw order is further in front.
        for (engine::Graphic* g : graphics)
            if (auto* key = g->GetComponent<KeyControl>();
                key && key->isActiveAndEnabled() && (main ? key->main : key->back))
                found = &g->gameObject();
    }
    return found;
}

void KeyCommands::Enter() { Press(FrontMost(true)); }

void KeyCommands::Back() {
    if (Press(FrontMost(false))) return;
    GameUI* hud = engine::FindObjectOfType<GameUI>();
    if (!hud) return;
    // Not over the end of the game or its clip: those screens lead on by themselves.
    UiManager* ui = UiManager::instance();
    const bool ended = ui->GetUiByName("GameOverUI") || ui->GetUiByName("GameWinUI") ||
                       (hud->_WinVideo && hud->_WinVideo->activeSelf());
    if (!ended && !ui->GetUiByName("SettingUI")) hud->OpenSetting();
}
