#include "game/frame/BasePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

void BasePanel::Awake() {
    // A copy of an indexed panel carries the original's index; index the copy afresh.
    controlDic.clear();
    FindChildControl<engine::Button>();
    FindChildControl<engine::Image>();
    FindChildControl<engine::Text>();
    FindChildControl<engine::Toggle>();
    FindChildControl<engine::Slider>();
    FindChildControl<engine::ScrollRect>();
}
