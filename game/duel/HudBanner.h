#pragma once
#include <algorithm>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// A short message over the duel in the language chosen when it is shown: it pops in,
// holds, then fades out and hides. Runs on the game clock, so it waits with the game
// behind a paused screen.
class HudBanner : public engine::Behaviour {
    ENGINE_COMPONENT(HudBanner)
public:
    engine::Ref<engine::Image> _Back;
    engine::Ref<engine::Text> _Title;
    engine::Ref<engine::Text> _Line;
    // Seconds of the pop in and of the fade out, inside the shown time.
    float popSeconds = 0.2f;
    float fadeSeconds = 0.35f;
    // Whether messages are shown in English: the language manager's choice, which the
    // game wires here (it lives beside the duel). Unset, the stored switch decides.
    static inline bool (*english)() = nullptr;

    // `line` may be empty for a one-line message. `back` is the plate's colour.
    void Show(std::string_view titleZh, std::string_view titleEn, std::string_view lineZh, std::string_view lineEn,
              glm::vec4 back, float seconds);
    void Hide();
    // Gone within `gameSeconds` of the game clock, fading out by then, however the player
    // hurries: for a message that must be off the screen before something it would cover.
    void EndWithin(float gameSeconds);
    // Shows the whole message again from its start (it was covered).
    void Restart() { elapsed_ = std::min(elapsed_, popSeconds); }
    bool showing() const { return gameObject().activeSelf(); }
    // Real seconds it has been up since it was shown.
    float shownSeconds() const { return shownReal_; }
    // Seconds of its own time (at most twice the game's pace) it has been up.
    float elapsedSeconds() const { return elapsed_; }

    void VisitRefs(engine::RefRemapper& r) override;

protected:
    void Update() override;

private:
    void Apply();

    float elapsed_ = 0.f;
    float shownReal_ = 0.f;
    float seconds_ = 0.f;
    // Asked by EndWithin: game seconds left, and of them the fade's.
    bool ending_ = false;
    float endIn_ = 0.f;
    float endFade_ = 0.f;
    glm::vec4 back_{0.f};
};
