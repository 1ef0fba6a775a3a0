/*
 * Runs a short timed screen in place of a rewarded advertisement. Play opens the panel and hands
 * its tag to the AdStandInUI on it; Update then adds up the time shown, and either the full time
 * or a Skip leads to Finish, which posts the tag to the HUD and closes the panel.
 */
#include "game/screens/AdStandIn.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/frame/UiManager.h"

const engine::MethodTable& AdStandIn::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AdStandIn>({
        {"Play", &AdStandIn::Play, engine::MethodTable::Caller::Host},
    });
    return table;
}

void AdStandIn::Play(const std::string& tag) {
    engine::GameObject* panel = UiManager::instance()->CreatUi("AdStandInUI");
    if (!panel) return;
    if (auto* screen = panel->GetComponent<AdStandInUI>()) screen->tag = tag;
    engine::Log::Infof("[ad] stand-in for '{}'", tag);
}

const engine::MethodTable& AdStandInUI::Methods() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AdStandInUI>({{"Skip", &AdStandInUI::Skip}});
    return table;
}

void AdStandInUI::Update() {
    // Unscaled: the stand-in runs on while a screen has the game stopped.
    shown_ += engine::Time::unscaledDeltaTime();
    if (skip) skip->SetActive(shown_ >= kSkipAfter);
    // Rounded up, so with 1.2 seconds shown the remaining 1.8 reads as 2, and 0 appears only at
    // the end.
    if (countdown) countdown->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.f, kSeconds - shown_)))));
    if (shown_ >= kSeconds) Finish();
}

void AdStandInUI::Skip() {
    // Checked here as well, since Skip can be called by name whatever the control shows.
    if (shown_ >= kSkipAfter) Finish();
}

void AdStandInUI::Finish() {
    // Keeps the reward to one message if Skip and the timeout both arrive before the panel is
    // gone.
    if (done_) return;
    done_ = true;
    // A rewarded one pays out whether watched to the end or skipped after the first second.
    if (!tag.empty()) engine::World::Current().PostMessage("HUD", "AdWatched", tag);
    UiManager::instance()->CloseUiByName("AdStandInUI");
}
