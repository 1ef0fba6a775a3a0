/*
 * Ties the settings screen's sliders and toggle buttons to PlayOptions, which holds and stores the
 * values. The toggles leave the labels alone: each setter raises the shared revision count, and
 * the next Update sees that through the stamp and writes all the labels again.
 */
#include "game/modes/OptionsPanel.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeText.h"
#include "game/modes/PlayOptions.h"

const engine::MethodTable& OptionsPanel::Methods() const {
    // Built on the first call and shared by every panel, so the reference stays valid after the
    // return.
    static const engine::MethodTable table = engine::MethodTable::Of<OptionsPanel>({
        {"ToggleColourSafe", &OptionsPanel::ToggleColourSafe},
        {"ToggleQuickTurns", &OptionsPanel::ToggleQuickTurns},
        {"ToggleReducedMotion", &OptionsPanel::ToggleReducedMotion},
        {"ToggleLargeText", &OptionsPanel::ToggleLargeText},
    });
    return table;
}

void OptionsPanel::Start() {
    if (music) {
        // Set without notifying, so showing the stored volume does not store it again.
        music->SetValueWithoutNotify(PlayOptions::MusicVolume());
        music->onValueChanged.AddListener([](float v) { PlayOptions::SetMusicVolume(v); });
    }
    if (sound) {
        sound->SetValueWithoutNotify(PlayOptions::SoundVolume());
        sound->onValueChanged.AddListener([](float v) { PlayOptions::SetSoundVolume(v); });
    }
}

void OptionsPanel::Update() {
    // Changed() takes note of the new state as it reports it, so a second call in the same frame
    // would answer false.
    if (!stamp_.Changed()) return;
    const auto onOff = [](bool on) { return on ? ModeText::Pick("开", "on") : ModeText::Pick("关", "off"); };
    if (colourSafeLabel)
        colourSafeLabel->SetText(ModeText::Pick("色盲友好：", "Colour-blind safe: ") +
                                 onOff(PlayOptions::ColourSafe()));
    if (quickTurnsLabel)
        quickTurnsLabel->SetText(ModeText::Pick("快速回合：", "Quick turns: ") + onOff(PlayOptions::QuickTurns()));
    if (reducedMotionLabel)
        reducedMotionLabel->SetText(ModeText::Pick("减少动态效果：", "Reduced motion: ") +
                                    onOff(PlayOptions::ReducedMotion()));
    if (largeTextLabel)
        largeTextLabel->SetText(ModeText::Pick("大号文字：", "Larger text: ") + onOff(PlayOptions::LargeText()));
}

void OptionsPanel::ToggleColourSafe() { PlayOptions::SetColourSafe(!PlayOptions::ColourSafe()); }
void OptionsPanel::ToggleQuickTurns() { PlayOptions::SetQuickTurns(!PlayOptions::QuickTurns()); }
void OptionsPanel::ToggleReducedMotion() { PlayOptions::SetReducedMotion(!PlayOptions::ReducedMotion()); }
void OptionsPanel::ToggleLargeText() { PlayOptions::SetLargeText(!PlayOptions::LargeText()); }
