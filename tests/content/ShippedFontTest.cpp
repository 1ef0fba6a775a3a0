/*
 * Checks that the shipped font has a glyph for each character the game's text sources hold.
 * TextSources follows a rules file to the folders it names and gathers code points, each with a
 * file it was found in; MissingFrom asks SDL_ttf which of them a font lacks. The same path runs
 * over the real tree and over a small one with a known gap, which shows that the check can fail.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/FontFace.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// The texts the game can show, read the way tools/assets/make_font_subset.py reads them: every
// file of the listed endings under each listed folder, whole, as UTF-8.
struct TextSources {
    std::vector<fs::path> files;
    std::map<uint32_t, fs::path> characters;  // each one with a file it appears in

    // Each rule is a folder followed by its endings, split at spaces, as in "texts .txt"; blank
    // lines and those starting with # are skipped. A folder without endings matches no file, and a
    // folder that does not exist throws.
    TextSources(const fs::path& root, const fs::path& rules) {
        std::ifstream in(rules);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string folder, ending;
            if (!(words >> folder) || folder[0] == '#') continue;
            std::vector<std::string> endings;
            while (words >> ending) endings.push_back(ending);
            std::vector<fs::path> found;
            for (const auto& e : fs::recursive_directory_iterator(root / folder))
                if (e.is_regular_file() && std::any_of(endings.begin(), endings.end(), [&](const std::string& end) {
                        return e.path().string().ends_with(end);
                    }))
                    found.push_back(e.path());
            // Directory order is unspecified and emplace keeps the first file for a character, so
            // sorting makes the reported file the same on each run.
            std::sort(found.begin(), found.end());
            for (const auto& f : found) Read(f);
            files.insert(files.end(), found.begin(), found.end());
        }
        // Printable ASCII is required whatever the files hold, and is put down to the rules file.
        for (uint32_t c = 0x20; c < 0x7F; ++c) characters.emplace(c, rules);
    }

    void Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        for (size_t i = 0; i < text.size();) {
            const auto b = static_cast<unsigned char>(text[i]);
            // The lead byte gives the number of bytes that follow, and the text must be valid
            // UTF-8. For e5 96 9d two follow: e5 & 0x0F is 5, then 0x156, then 0x559D. The bound
            // in the loop below stops a sequence cut off at the file's end.
            const int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            uint32_t c = extra == 0 ? b : b & (0x3F >> extra);
            for (int k = 1; k <= extra && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
            i += extra + 1;
            if (c > 0x7E) characters.emplace(c, file);
        }
    }

    // The characters `font` has no glyph for, each with where it was found.
    std::map<uint32_t, fs::path> MissingFrom(const fs::path& font) const {
        std::map<uint32_t, fs::path> missing;
        // If SDL_ttf does not start or the font does not open, all characters count as missing, so
        // a failed load cannot pass for a complete font.
        if (TTF_Init() != 0) return characters;
        TTF_Font* f = TTF_OpenFont(font.c_str(), 16);
        for (const auto& [c, file] : characters)
            if (!f || !TTF_GlyphIsProvided32(f, c)) missing.emplace(c, file);
        if (f) TTF_CloseFont(f);
        TTF_Quit();
        return missing;
    }
};

std::string Describe(const std::map<uint32_t, fs::path>& missing) {
    std::ostringstream out;
    for (const auto& [c, file] : missing) out << "U+" << std::hex << std::uppercase << c << " in " << file << "\n";
    return out.str();
}

const fs::path kShipped = fs::path(LASTSIP_ASSETS_DIR) / engine::FontFace::kShippedFile;
const fs::path kRules = fs::path(LASTSIP_SOURCE_DIR) / "tools" / "assets" / "font_text_sources.txt";

TEST(ShippedFont, HasAGlyphForEveryCharacterTheGameCanShow) {
    const TextSources texts(LASTSIP_SOURCE_DIR, kRules);
    // Panels and messages live in the code; lists and the notice in the assets.
    for (const char* needed : {"game/screens", "assets/Json/HuaWei/MoreInfoKO.json", "assets/Json/Vivo/MoreInfoKA.json",
                               "assets/Privacy/Privacy.txt"})
        EXPECT_TRUE(std::any_of(texts.files.begin(), texts.files.end(),
                                [&](const fs::path& f) { return f.string().find(needed) != std::string::npos; }))
            << needed << " is not read";
    // ASCII alone gives 95, so more than 105 others must come from the files.
    EXPECT_GT(texts.characters.size(), 200u) << "the game's Chinese texts were not found";
    const auto missing = texts.MissingFrom(kShipped);
    EXPECT_TRUE(missing.empty()) << "rerun tools/assets/make_font_subset.py; the shipped font lacks:\n"
                                 << Describe(missing);
}

// The nested folder proves the walk goes down, and the snowman in b.json must not be reported
// because its ending is not listed. Of the two Chinese characters only U+9F98 may be missing.
TEST(ShippedFont, NamesACharacterItLacksAndWhereItIsUsed) {
    TempDir dir;
    fs::create_directories(dir.path() / "texts" / "deep");
    std::ofstream(dir.path() / "rules.txt") << "# comment\ntexts .txt\n";
    std::ofstream(dir.path() / "texts" / "deep" / "a.txt") << "\xe5\x96\x9d OK \xe9\xbe\x98";  // 喝 OK 龘
    std::ofstream(dir.path() / "texts" / "b.json") << "\xe2\x98\x83";                          // not read
    const auto missing = TextSources(dir.path(), dir.path() / "rules.txt").MissingFrom(kShipped);
    ASSERT_EQ(missing.size(), 1u) << Describe(missing);
    EXPECT_EQ(missing.begin()->first, 0x9F98u);
    EXPECT_EQ(missing.begin()->second.filename(), "a.txt");
}

// A missing LICENSE reads as empty text, so both searches fail.
TEST(ShippedFont, CarriesItsLicenceBesideIt) {
    std::ifstream in(kShipped.parent_path() / "LICENSE");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(text.find("WenQuanYi"), std::string::npos);
    EXPECT_NE(text.find("Apache License"), std::string::npos);
}

}  // namespace
