/*
 * Each frame, swaps the caption at the start of the first text found under the object to suit the
 * current language, keeping the rest of the line.
 */
#include "content/SupportMailLine.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/modes/ModeText.h"

namespace content {
namespace {
const std::string kChinese = "客服邮箱:";
const std::string kEnglish = "Support mail: ";

bool Swap(engine::Text& label, const std::string& from, const std::string& to) {
    const std::string& text = label.text();
    // Matches at the start only; once swapped, the old caption no longer matches and the label is
    // left alone.
    if (text.rfind(from, 0) != 0) return false;
    label.SetText(to + text.substr(from.size()));
    return true;
}
}  // namespace

void SupportMailLine::Update() {
    auto* label = gameObject().GetComponentInChildren<engine::Text>(true);
    if (!label) return;
    if (ModeText::English())
        Swap(*label, kChinese, kEnglish);
    else
        Swap(*label, kEnglish, kChinese);
}

}  // namespace content
