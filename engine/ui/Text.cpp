/*
 * Turns a label's marked-up string into runs of uniformly styled text and keeps one size factor
 * shared by all labels. GetRuns is the instance entry point: it parses the stored string, or wraps
 * it whole when richText is off, then applies the label's tint and bold. The parser scans once
 * from left to right, keeping a stack of enclosing styles and emitting the pending text each time
 * a tag is accepted. A rejected tag simply stays in that pending text, so malformed input yields
 * visible characters and not an error.
 */
#include "engine/ui/Text.h"

#include <array>
#include <charconv>
#include <cstdlib>

namespace engine {
namespace {
float g_sizeScale = 1.f;
}  // namespace

float Text::SizeScale() { return g_sizeScale; }
// Zero, negative and NaN scales all fail the comparison and fall back to 1, so SizeScale() stays
// positive.
void Text::SetSizeScale(float scale) { g_sizeScale = scale > 0.f ? scale : 1.f; }

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// The HTML colour names rich text accepts.
constexpr std::array<NamedColor, 24> kNamedColors{{
    {"aqua", 0x00ffff},      {"black", 0x000000},   {"blue", 0x0000ff},    {"brown", 0xa52a2a},  {"cyan", 0x00ffff},
    {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},   {"grey", 0x808080},   {"gray", 0x808080},
    {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff}, {"maroon", 0x800000}, {"navy", 0x000080},
    {"olive", 0x808000},     {"orange", 0xffa500},  {"purple", 0x800080},  {"red", 0xff0000},    {"silver", 0xc0c0c0},
    {"teal", 0x008080},      {"white", 0xffffff},   {"yellow", 0xffff00},  {"pink", 0xffc0cb},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Folds only ASCII letters, so the result does not depend on the locale; other bytes must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Strips one matching pair of quotes. The size check keeps a lone quote from counting as both its
// start and end. The result is a view into the caller's characters.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Style {
    glm::vec4 color;
    bool bold = false;
    bool italic = false;
    int size = 0;
};

// Appends text in a style, joining it to the last run when the style is the same.
void Append(std::vector<TextRun>& out, std::string_view text, const Style& s) {
    // Empty stretches add no run, so "a<b></b>b" ends up as the single run "ab".
    if (text.empty()) return;
    if (!out.empty()) {
        TextRun& last = out.back();
        if (last.color == s.color && last.bold == s.bold && last.italic == s.italic && last.size == s.size) {
            last.text.append(text);
            return;
        }
    }
    TextRun run;
    run.text = std::string(text);
    run.color = s.color;
    run.bold = s.bold;
    run.italic = s.italic;
    run.size = s.size;
    out.push_back(std::move(run));
}

}  // namespace

// Writes color only on success; every failing path returns before touching it.
bool Text::ParseColor(std::string_view value, glm::vec4& color) {
    value = Unquote(value);
    if (!value.empty() && value[0] == '#') {
        const std::string_view hex = value.substr(1);
        int digits[8];
        if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
        for (size_t i = 0; i < hex.size(); ++i)
            if ((digits[i] = HexDigit(hex[i])) < 0) return false;
        if (hex.size() <= 4) {
            // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, which is 0x88.
            // Without a fourth digit alpha is 1.
            for (size_t i = 0; i < 4; ++i) color[i] = i < hex.size() ? digits[i] * 17 / 255.f : 1.f;
        } else {
            for (size_t i = 0; i < 4; ++i)
                color[i] = i * 2 < hex.size() ? (digits[i * 2] * 16 + digits[i * 2 + 1]) / 255.f : 1.f;
        }
        return true;
    }
    for (const auto& n : kNamedColors) {
        if (EqualsIgnoreCase(value, n.name)) {
            // Red sits in the high byte: orange, 0xffa500, unpacks to 255, 165, 0 before the
            // division.
            color =
                glm::vec4(((n.rgb >> 16) & 0xff) / 255.f, ((n.rgb >> 8) & 0xff) / 255.f, (n.rgb & 0xff) / 255.f, 1.f);
            return true;
        }
    }
    return false;
}

void Text::ParseRichText(std::string_view text, glm::vec4 baseColor, std::vector<TextRun>& out) {
    out.clear();
    // Nesting is short; a fixed stack keeps parsing free of allocations beyond the runs.
    constexpr size_t kMaxDepth = 16;
    std::array<Style, kMaxDepth> stack{};
    std::array<char, kMaxDepth> kinds{};  // 'c'olour, 'b'old, 'i'talic, 's'ize
    size_t depth = 0;
    Style cur{baseColor};

    // Start of the text not yet emitted; it moves only when a tag is accepted.
    size_t textStart = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const size_t close = text.find('>', i + 1);
        // With no '>' left, no further tag can be complete, so the rest is emitted as plain text
        // after the loop.
        if (close == std::string_view::npos) break;
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // Tags edit a copy, so a rejected one leaves the current style intact.
        Style next = cur;
        char kind = 0;
        bool closing = false;
        bool ok = true;
        if (!tag.empty() && tag[0] == '/') {
            // In "<b><i>x</b>" the innermost open tag is the italic one, so "</b>" is refused and
            // shown.
            closing = true;
            const std::string_view name = tag.substr(1);
            kind = EqualsIgnoreCase(name, "color")  ? 'c'
                   : EqualsIgnoreCase(name, "b")    ? 'b'
                   : EqualsIgnoreCase(name, "i")    ? 'i'
                   : EqualsIgnoreCase(name, "size") ? 's'
                                                    : 0;
            // A closing tag must close the innermost open one of its kind.
            ok = kind != 0 && depth > 0 && kinds[depth - 1] == kind;
        } else if (tag.size() > 6 && EqualsIgnoreCase(tag.substr(0, 6), "color=")) {
            kind = 'c';
            ok = ParseColor(tag.substr(6), next.color);
        } else if (EqualsIgnoreCase(tag, "b")) {
            kind = 'b';
            next.bold = true;
        } else if (EqualsIgnoreCase(tag, "i")) {
            kind = 'i';
            next.italic = true;
        } else if (tag.size() > 5 && EqualsIgnoreCase(tag.substr(0, 5), "size=")) {
            kind = 's';
            const std::string_view v = Unquote(tag.substr(5));
            int size = 0;
            const auto res = std::from_chars(v.data(), v.data() + v.size(), size);
            // The whole value must be a positive int: "12px", "0" and numbers too large for int
            // are all refused.
            ok = res.ec == std::errc() && res.ptr == v.data() + v.size() && size > 0;
            next.size = size;
        } else {
            ok = false;
        }
        // An opening tag beyond 16 levels is treated as text, which keeps the stack writes below
        // in bounds.
        if (ok && !closing && depth == kMaxDepth) ok = false;
        if (!ok) {
            // Not markup: shown as written.
            ++i;
            // Only the '<' is skipped, so a real tag inside the rejected stretch is still found:
            // "<<b>x" shows "<" and then a bold "x".
            continue;
        }
        // Must run before cur changes, since this text precedes the tag.
        Append(out, text.substr(textStart, i - textStart), cur);
        if (closing) {
            // Each entry holds the style from before its tag opened, so closing restores colour,
            // bold, italic and size together.
            cur = stack[--depth];
        } else {
            stack[depth] = cur;
            kinds[depth] = kind;
            ++depth;
            cur = next;
        }
        i = close + 1;
        textStart = i;
    }
    // Tags left open apply up to the end of the text.
    Append(out, text.substr(textStart), cur);
}

std::string Text::StripRichText(std::string_view text) {
    std::vector<TextRun> runs;
    ParseRichText(text, glm::vec4(1.f), runs);
    std::string plain;
    for (const auto& r : runs) plain += r.text;
    return plain;
}

void Text::GetRuns(std::vector<TextRun>& out) const {
    if (richText) {
        ParseRichText(text_, color, out);
    } else {
        out.clear();
        if (!text_.empty()) out.push_back(TextRun{text_, color});
    }
    for (auto& r : out) {
        // Applied after parsing, so colours set by tags are tinted too, alpha included.
        r.color *= tint;
        // A label-wide bold covers every run; tags can add bold but not remove it.
        r.bold = r.bold || bold;
    }
}

}  // namespace engine
