/*
 * Runs one reusable message plate: Show fills in the texts, resets the clocks and switches the
 * object on, Update moves the clocks, and Apply works out size and opacity from them alone. Three
 * times run side by side: elapsed_ at a readable pace for the normal life, shownReal_ in real
 * seconds while the game is not paused, and endIn_ on the game clock once EndWithin has set a
 * deadline. Whichever end comes first hides the plate.
 */
#include "game/duel/HudBanner.h"

#include <algorithm>

#include "engine/assets/Prefs.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/duel/DuelHurry.h"
#include "game/duel/DuelPace.h"

namespace {

// The game's language as the start-up wired it, else the switch's stored form (1 is
// English, anything else Chinese).
bool English() { return HudBanner::english ? HudBanner::english() : engine::Prefs::GetInt("Language") == 1; }

void SetTexts(engine::Text* label, std::string_view zh, std::string_view en) {
    if (!label) return;
    label->gameObject().SetActive(!zh.empty() || !en.empty());
    label->SetText(English() ? en : zh);
}

// Overshoots a little and settles, so the plate lands rather than appears.
float BackOut(float t) {
    // The curve starts at 0, overshoots and comes back to exactly 1 at t = 1; at t = 0.5 it is
    // already about 1.09.
    const float c = 1.7f;
    const float u = t - 1.f;
    return 1.f + (c + 1.f) * u * u * u + c * u * u;
}

}  // namespace

void HudBanner::VisitRefs(engine::RefRemapper& r) {
    r.Visit(_Back);
    r.Visit(_Title);
    r.Visit(_Line);
}

void HudBanner::Show(std::string_view titleZh, std::string_view titleEn, std::string_view lineZh,
                     std::string_view lineEn, glm::vec4 back, float seconds) {
    SetTexts(_Title.Get(), titleZh, titleEn);
    SetTexts(_Line.Get(), lineZh, lineEn);
    back_ = back;
    // Never shorter than the pop and the fade together, 0.55 seconds by default, so the two do not
    // overlap at a quick pace.
    seconds_ = std::max(DuelPace::Seconds(seconds), popSeconds + fadeSeconds);
    elapsed_ = 0.f;
    shownReal_ = 0.f;
    ending_ = false;
    gameObject().SetActive(true);
    Apply();
    // Said as it shows, for a screen reader following the duel.
    if (!engine::Application::Announcing()) return;
    std::string said = _Title ? engine::Text::StripRichText(_Title->text()) : std::string();
    if (_Line && !_Line->text().empty()) {
        if (!said.empty()) said += ' ';
        said += engine::Text::StripRichText(_Line->text());
    }
    engine::Application::Announce(said);
}

void HudBanner::Hide() { gameObject().SetActive(false); }

void HudBanner::EndWithin(float gameSeconds) {
    // A second call can only bring the end nearer: with 1 second left, asking for 2 changes
    // nothing and asking for 0.5 takes over.
    if (!showing() || (ending_ && endIn_ <= gameSeconds)) return;
    ending_ = true;
    endIn_ = std::max(gameSeconds, 0.f);
    // The fade shrinks to fit, so with 0.2 seconds left it takes 0.2 and not 0.35. At zero, Apply
    // skips the division and the next Update hides the plate.
    endFade_ = std::min(fadeSeconds, endIn_);
}

void HudBanner::Update() {
    elapsed_ += DuelHurry::ReadableDelta();
    if (engine::Time::timeScale() > 0.f) shownReal_ += engine::Time::unscaledDeltaTime();
    if (ending_) endIn_ -= engine::Time::deltaTime();
    if (elapsed_ >= seconds_ || (ending_ && endIn_ <= 0.f)) {
        Hide();
        return;
    }
    Apply();
}

void HudBanner::Apply() {
    const float pop = std::clamp(elapsed_ / popSeconds, 0.f, 1.f);
    const float scale = 0.6f + 0.4f * BackOut(pop);
    float fade = std::clamp((seconds_ - elapsed_) / fadeSeconds, 0.f, 1.f);
    if (ending_ && endFade_ > 0.f) fade = std::min(fade, std::clamp(endIn_ / endFade_, 0.f, 1.f));
    // Full opacity is reached halfway through the pop, while the plate is still settling; the fade
    // then multiplies it down.
    const float alpha = std::min(pop * 2.f, 1.f) * fade;
    transform().SetLocalScale(glm::vec3(scale, scale, 1.f));
    if (engine::Image* back = _Back.Get()) back->color = glm::vec4(glm::vec3(back_), back_.a * alpha);
    for (engine::Text* label : {_Title.Get(), _Line.Get()})
        if (label) label->color.a = alpha;
}
