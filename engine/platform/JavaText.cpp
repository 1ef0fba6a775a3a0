/*
 * Converts text between UTF-8 and UTF-16 in a single pass each way, with no state kept between
 * calls. Neither direction fails: input that is not valid becomes U+FFFD and the conversion goes
 * on behind it.
 */
#include "engine/platform/JavaText.h"

#include <cstdint>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Writes one to four bytes by the size of the value: U+20AC takes three, E2 82 AC. Surrogates are
// not checked here, so the caller must have replaced them.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::string JavaText::ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
            // Each half carries ten bits above 0x10000. D83D DE00 gives 0x10000 + (0x3D << 10) +
            // 0x200 = U+1F600.
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string JavaText::FromUtf8(std::string_view text) {
    std::u16string out;
    // This is always enough room, since no byte yields more than one unit: four bytes become at
    // most two.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<uint8_t>(text[i]);
        int extra = 0;
        char32_t c = 0;
        // The smallest value that needs this many bytes. E0 80 AF decodes to 0x2F, below 0x800,
        // and is rejected as overlong.
        char32_t min = 0;
        if (b < 0x80) {
            c = b;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            // Stray continuation bytes land here, as do C0 and C1, which could only start overlong
            // forms, and F5 and up, which would pass U+10FFFF.
            out += static_cast<char16_t>(kReplacement);
            ++i;
            continue;
        }
        size_t n = 1;
        bool ok = true;
        // On a bad or missing byte the break leaves n at that byte; after a full sequence n is its
        // whole length.
        for (; ok && n <= static_cast<size_t>(extra); ++n) {
            if (i + n >= text.size() || (static_cast<uint8_t>(text[i + n]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (static_cast<uint8_t>(text[i + n]) & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (!ok || c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            // One mark stands for the whole broken sequence. In E2 82 41 the first two bytes
            // become one U+FFFD and the 41 is read again as "A".
            out += static_cast<char16_t>(kReplacement);
            // Resync at the first byte that did not continue the sequence.
            i += ok ? n : (n > 1 ? n : 1);
            continue;
        }
        if (c >= 0x10000) {
            // Twenty bits remain, ten for each half: U+1F600 leaves 0xF600, which splits into D83D
            // and DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += n;
    }
    return out;
}

}  // namespace engine
