#pragma once
#include <string>
#include <string_view>

namespace engine {

// Texts between the game (UTF-8) and Java (UTF-16). JNI's own "UTF" calls use modified
// UTF-8 (NUL as C0 80, a character past U+FFFF as two 3-byte halves), which the rest of
// the game would read as broken text, so the bridge converts through UTF-16 instead.
class JavaText {
public:
    // Surrogate pairs join into one character; a lone half becomes U+FFFD.
    static std::string ToUtf8(std::u16string_view text);
    // A byte that does not start or continue a valid UTF-8 sequence becomes U+FFFD.
    static std::u16string FromUtf8(std::string_view text);
};

}  // namespace engine
