#pragma once
#include <optional>
#include <string>

namespace engine {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::string file;
    int index = 0;

    bool empty() const { return file.empty(); }

    // The face for Chinese and English text: `overrideFile` when given, else what
    // fontconfig offers for simplified Chinese. Empty, with `error` saying what to
    // install or pass, when there is none.
    static std::optional<FontFace> Find(const std::string& overrideFile, std::string* error);
};

}  // namespace engine
