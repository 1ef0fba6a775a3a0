#include "game/widgets/Announcement.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

std::string Announcement::Message() const {
    std::string out;
    for (const auto& ref : labels) {
        const engine::Text* label = ref.Get();
        if (!label || !label->isActiveAndEnabled()) continue;
        std::string words = engine::Text::StripRichText(label->text());
        // Lines broken by hand read as one sentence.
        for (char& c : words)
            if (c == '\n') c = ' ';
        if (words.empty()) continue;
        if (!out.empty()) out += ' ';
        out += words;
    }
    return out;
}

void Announcement::Update() {
    if (framesToWait_ == 0 || --framesToWait_ > 0) return;
    // Nothing to say it to: spared, as a screen opens mid-duel.
    if (!engine::Application::Announcing()) {
        framesToWait_ = 0;
        return;
    }
    // A screen that fades in shows its labels a moment after itself.
    const std::string message = Message();
    if (message.empty()) {
        framesToWait_ = 1;
        return;
    }
    engine::Application::Announce(message);
}
