#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A text label, also the rich-text label: with richText on, <color=#rrggbb>, <color=#rrggbbaa>,
// <color=red> (HTML colour names), <b>, <i> and <size=N> tags style the text. Tags that do
// not parse are shown as written.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wraps at the rectangle's width; when false, lines run on past it.
    bool wrap = true;
    // Line height as a multiple of the font's.
    float lineSpacing = 1.f;
    bool richText = true;
    bool bold = false;

    // Every label's size is multiplied by this when drawn (the larger-text setting).
    static float SizeScale();
    static void SetSizeScale(float scale);

    const std::string& text() const { return text_; }
    // Into the text's own storage: a label changed back and forth allocates nothing.
    void SetText(std::string_view value) { text_.assign(value); }

    // The label's text as styled runs in reading order, each starting in the drawn colour.
    void GetRuns(std::vector<TextRun>& out) const;

    // Splits marked-up text into runs; runs outside any colour tag get baseColor.
    static void ParseRichText(std::string_view text, glm::vec4 baseColor, std::vector<TextRun>& out);
    // The text with the tags that parse taken out.
    static std::string StripRichText(std::string_view text);
    // "#rgb", "#rrggbb", "#rrggbbaa" or an HTML colour name; false when it is none of them.
    static bool ParseColor(std::string_view value, glm::vec4& color);

private:
    std::string text_;
};

}  // namespace engine
