#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
    std::string file;
    int index = 0;

    // The game's own font under the assets root: every character of its texts.
    static constexpr const char* kShippedFile = "Font/WenQuanYiMicroHei.ttf";

    bool empty() const { return file.empty(); }

    // The face for the game's texts: `overrideFile` when given, else the font shipped
    // under `assetsRoot`, else the system's. Empty, with `error` saying what to install
    // or pass, when there is none.
    static std::optional<FontFace> Find(const std::string& overrideFile, const std::filesystem::path& assetsRoot,
                                        std::string* error);
    // What fontconfig offers for simplified Chinese, looked up once per run: the
    // fallback for characters the chosen face lacks (text from outside the game).
    static std::optional<FontFace> System();
};

}  // namespace engine
