/*
 * Tints an image and fades it out, then deactivates its own object; Flash rewinds the clock and
 * activates it again.
 */
#include "game/duel/ScreenFlash.h"

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/duel/DuelMotion.h"

void ScreenFlash::Flash(glm::vec4 color) {
    // Under reduced motion nothing is touched, not even a flash already running.
    if (DuelMotion::Reduced()) return;
    color_ = color;
    elapsed_ = 0.f;
    gameObject().SetActive(true);
    if (engine::Image* image = _Image.Get()) image->color = color_;
}

void ScreenFlash::Update() {
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (elapsed_ >= seconds) {
        gameObject().SetActive(false);
        return;
    }
    // Quick to hit, slow to clear.
    const float k = 1.f - elapsed_ / seconds;
    // Squared fade: at 0.4 of 0.8 seconds k is 0.5, leaving a quarter of the starting alpha.
    if (engine::Image* image = _Image.Get()) image->color = glm::vec4(glm::vec3(color_), color_.a * k * k);
}
