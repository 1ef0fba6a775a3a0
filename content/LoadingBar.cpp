/*
 * Adds up frame time and shows it as a share of the bar.
 */
#include "content/LoadingBar.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace content {

void LoadingBar::Update() {
    elapsed_ += engine::Time::deltaTime();
    // A zero or negative duration gives a full bar instead of a division by zero; 0.5 of 2 seconds
    // gives 0.25.
    if (fill) fill->fillAmount = std::clamp(seconds > 0.f ? elapsed_ / seconds : 1.f, 0.f, 1.f);
}

}  // namespace content
