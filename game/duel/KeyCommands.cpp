/*
 * Turns key and controller events into presses on whichever marked control is front-most. OnEnable
 * hooks the handlers into the event system, FrontMost finds the control, and Press clicks it the
 * way a finger would, so keys reach no further than taps. Shortcuts need a GameUI, and so does
 * opening the settings, which is what Back falls to when there was nothing to press.
 */
#include "game/duel/KeyCommands.h"

#include <algorithm>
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

// False for no control, for one without a rectangle and for a click nobody took; Back relies on
// that to go on to the settings.
bool Press(engine::GameObject* control) {
    auto* rt = control ? engine::RectTransformOf(control->transform()) : nullptr;
    // Through the pointer path, as a tap: whatever is on top there takes it.
    return rt && engine::EventSystem::Current().Click(*rt);
}

}  // namespace

// Each hook holds one handler, and assigning replaces the one before, so two enabled components
// would not share the keys. The handlers test their Ref before use in case they are called once
// this component is gone.
void KeyCommands::OnEnable() {
    engine::Ref<KeyCommands> self = this;
    auto& events = engine::EventSystem::Current();
    events.onUnhandledSubmit = [self] {
        if (self) self->Enter();
    };
    events.onBack = [self] {
        if (self) self->Back();
    };
    events.onMenu = [self] {
        if (self) self->Menu();
    };
    events.onShortcut = [self](char key) {
        if (self) self->Shortcut(key);
    };
    events.defaultFocus = [] { return StartFocus(); };
}

void KeyCommands::OnDisable() {
    auto& events = engine::EventSystem::Current();
    events.onUnhandledSubmit = nullptr;
    events.onBack = nullptr;
    events.onMenu = nullptr;
    events.onShortcut = nullptr;
    events.defaultFocus = nullptr;
}

// Each match overwrites the one before, so the last in draw order wins. The mark is looked up on
// the graphic's own object: a KeyControl on an object without a graphic is never found.
engine::GameObject* KeyCommands::FrontMost(Mark mark) {
    std::vector<engine::Canvas*> canvases;
    engine::Canvas::GetCanvasesInDrawOrder(canvases);
    engine::GameObject* found = nullptr;
    std::vector<engine::Graphic*> graphics;
    for (engine::Canvas* canvas : canvases) {
        graphics.clear();
        canvas->GetGraphicsInDrawOrder(graphics);
        // Later in the draw order is further in front.
        for (engine::Graphic* g : graphics)
            if (auto* key = g->GetComponent<KeyControl>(); key && key->isActiveAndEnabled() &&
                                                           (mark == Mark::Main   ? key->main
                                                            : mark == Mark::Back ? key->back
                                                                                 : key->first))
                found = &g->gameObject();
    }
    return found;
}

// Falls back to the main control when none is marked first or that one cannot take the focus. The
// fallback is not tested and may be null, which is why Shortcut asks CanFocus again.
engine::GameObject* KeyCommands::StartFocus() {
    engine::GameObject* first = FrontMost(Mark::First);
    return first && engine::EventSystem::Current().CanFocus(first) ? first : FrontMost(Mark::Main);
}

void KeyCommands::Enter() { Press(FrontMost(true)); }

void KeyCommands::Menu() {
    if (UiManager::instance()->GetUiByName("SettingUI")) {
        Back();
        return;
    }
    OpenSettings();
}

void KeyCommands::Shortcut(char key) {
    GameUI* hud = engine::FindObjectOfType<GameUI>();
    if (!hud) return;
    auto& events = engine::EventSystem::Current();
    // Places are counted among the cups still within reach: once the second of five is gone, key 2
    // presses the cup that stood third. A number beyond the last cup does nothing.
    if (key >= '1' && key <= '5') {
        // The cup buttons that a tap would reach, left to right on screen.
        std::vector<engine::GameObject*> cups;
        for (auto& b : hud->_BoomBtnList)
            if (events.CanFocus(b.Get())) cups.push_back(b.Get());
        std::sort(cups.begin(), cups.end(), [](engine::GameObject* a, engine::GameObject* b) {
            return engine::RectTransformOf(a->transform())->ScreenCenter().x <
                   engine::RectTransformOf(b->transform())->ScreenCenter().x;
        });
        const size_t place = static_cast<size_t>(key - '1');
        if (place >= cups.size() || !Press(cups[place])) return;
        // Asked after the press, because the press opens the action panel and the focus belongs on
        // what shows then.
        if (engine::GameObject* first = StartFocus(); events.CanFocus(first)) events.Focus(first);
        return;
    }
    if (key == 'm') {
        // The magnifier is used on the chosen cup, from its action panel.
        if (hud->_LoupeUI && hud->_LoupeUI->activeInHierarchy())
            if (engine::GameObject* use = engine::GameObject::Find("UseLoupe"); use && use->activeInHierarchy())
                Press(use);
        return;
    }
    if (key == 'b' && events.CanFocus(hud->_Bandage.Get())) Press(hud->_Bandage.Get());
}

void KeyCommands::Back() {
    if (Press(FrontMost(false))) return;
    OpenSettings();
}

void KeyCommands::OpenSettings() {
    GameUI* hud = engine::FindObjectOfType<GameUI>();
    // No GameUI means no duel on screen, so there are no settings to open from here.
    if (!hud) return;
    // Not over the end of the game or its clip: those screens lead on by themselves.
    UiManager* ui = UiManager::instance();
    const bool ended = ui->GetUiByName("GameOverUI") || ui->GetUiByName("GameWinUI") ||
                       (hud->_WinVideo && hud->_WinVideo->activeSelf());
    if (!ended && !ui->GetUiByName("SettingUI")) hud->OpenSetting();
}
