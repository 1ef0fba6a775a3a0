/*
 * Checks how rich text markup is split into runs of text that share a colour, weight and size, and
 * how the tags are stripped. A table pairs markup with the expected runs, and one loop compares
 * them field by field.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

using engine::Text;
using engine::TextRun;

namespace uitest {
namespace {

constexpr glm::vec4 kBase{0.1f, 0.2f, 0.3f, 1.f};
constexpr glm::vec4 kRed{1, 0, 0, 1};
// Named green is half-bright, 128 of 255, and not the full 0, 1, 0.
constexpr glm::vec4 kGreen{0, 128 / 255.f, 0, 1};

// The defaults describe text outside bold and size tags; a size of 0 means that no size was given.
struct Expect {
    std::string text;
    glm::vec4 color;
    bool bold = false;
    int size = 0;
};

TEST(TextRichText, SplitsMarkupIntoStyledRuns) {
    struct Case {
        const char* markup;
        std::vector<Expect> runs;
    };
    // Closing an inner tag brings back the outer style, so "c" in the nested case is red again. A
    // tag left open styles the text to the end, and a closing tag with no matching opener stays in
    // the text.
    const Case cases[] = {
        {"plain", {{"plain", kBase}}},
        {"<color=red>玩家扣血</color>", {{"玩家扣血", kRed}}},
        {"a<color=green>b</color>c", {{"a", kBase}, {"b", kGreen}, {"c", kBase}}},
        {"<color=#ff0000>x</color>", {{"x", kRed}}},
        {"<color=#00FF0080>x</color>", {{"x", {0, 1, 0, 128 / 255.f}}}},
        {"<color=\"#f00\">x</color>", {{"x", kRed}}},
        {"<color=red>a<color=green>b</color>c</color>", {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        {"<b>bold</b> <size=40>big</size>", {{"bold", kBase, true}, {" ", kBase}, {"big", kBase, false, 40}}},
        {"line\n<color=red>two</color>", {{"line\n", kBase}, {"two", kRed}}},
        // What does not parse is shown as written.
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", kBase}}},
        {"a < b </b> <foo>", {{"a < b </b> <foo>", kBase}}},
        {"<color=red>open", {{"open", kRed}}},
        {"<color=red>x</b></color>", {{"x</b>", kRed}}},
    };
    // Reused for the whole table, so ParseRichText must replace the old contents; appended runs
    // would fail the size check.
    std::vector<TextRun> runs;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        Text::ParseRichText(c.markup, kBase, runs);
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            for (int k = 0; k < 4; ++k) EXPECT_NEAR(runs[i].color[k], c.runs[i].color[k], 1e-4f) << "run " << i;
            EXPECT_EQ(runs[i].bold, c.runs[i].bold);
            EXPECT_EQ(runs[i].size, c.runs[i].size);
        }
    }
    // Recognised tags vanish while the unknown <x> is kept, the same rule the parser follows.
    EXPECT_EQ(Text::StripRichText("<color=red>a</color><b>b</b><x>"), "ab<x>");
}

}  // namespace
}  // namespace uitest
