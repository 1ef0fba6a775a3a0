/*
 * Checks how text is broken into lines, rendered once into a texture, found again by its key and
 * dropped when left unused. Render stores an entry under a key, Find returns it and counts as a
 * use, and EndFrame moves the cache's time on, so the order of these calls decides what survives.
 * Drawing goes to software surfaces, with no window. Expected sizes are measured with the same
 * font instead of written down as pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "RenderTestKit.h"
#include "engine/render/TextCache.h"

namespace rendertest {
namespace {

using engine::TextCache;

// The cache on its own, drawing into a small software surface.
class TextCacheTest : public ::testing::Test {
protected:
    TextCacheTest() {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        cache = std::make_unique<TextCache>(renderer, TestFont());
    }
    // The cache goes first because its textures belong to the renderer, and the renderer goes
    // before the surface it draws into.
    ~TextCacheTest() override {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Fields not set here keep their defaults, so two keys from the same text and wrap width are
    // equal. A wrap of 0 means no wrapping.
    static TextCache::Key KeyFor(std::string_view text, int wrap = 0) {
        TextCache::Key k;
        k.text = text;
        k.pixelSize = 20;
        k.wrapWidth = wrap;
        return k;
    }
    // One run in the default style. Find sees only the key while Render draws the runs, so a test
    // has to pass the same text to both.
    static std::vector<TextCache::Run> Plain(std::string text) { return {TextCache::Run{std::move(text)}}; }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextCache> cache;
};

struct WrapCase {
    const char* name;
    std::string text;
    int wrap;
    int lines;
};
// GoogleTest finds this through the argument's namespace and prints the case's name in place of
// its raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }

class TextCacheWrap : public TextCacheTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(TextCacheWrap, BreaksIntoTheExpectedNumberOfLines) {
    ASSERT_TRUE(cache->hasFont());
    const WrapCase& c = GetParam();
    const SDL_Point one = cache->Measure(KeyFor("口"), Plain("口"));
    const SDL_Point size = cache->Measure(KeyFor(c.text, c.wrap), Plain(c.text));
    // Lines are one line skip apart; the last is one font height tall.
    const SDL_Point two = cache->Measure(KeyFor("口\n口"), Plain("口\n口"));
    // The distance between lines is what a second line adds. With heights of 24 for one line and
    // 52 for two, the skip is 28 and three lines must be 24 + 28 * 2 = 80 high.
    const int skip = two.y - one.y;
    EXPECT_EQ(size.y, one.y + skip * (c.lines - 1)) << "height " << size.y;
    // A wrap of 0 sets no limit, so there is no width to hold the text to.
    if (c.wrap > 0) {
        EXPECT_LE(size.x, c.wrap) << "no line is wider than the wrap width";
    }
}

// The wrap widths go with the 20-pixel size in KeyFor and with the test font: change either and
// the line counts may change. The case names become part of the test names, so they must be unique
// and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCacheWrap,
    ::testing::Values(WrapCase{"Short", "Last Sip", 400, 1}, WrapCase{"NoWrap", "a long line that never wraps", 0, 1},
                      WrapCase{"Newline", "one\ntwo\nthree", 0, 3}, WrapCase{"AtSpaces", "one two three four", 60, 4},
                      // Eight Chinese characters, four to a line: they break between characters.
                      WrapCase{"Chinese", "最后一口最后一口", 85, 2}, WrapCase{"Mixed", "选一杯 pick a cup", 70, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextCacheTest, ClosingPunctuationNeverStartsALine) {
    ASSERT_TRUE(cache->hasFont());
    // Used as the wrap width below, so the three characters fit exactly and the comma is the first
    // thing that does not.
    const int three = cache->Measure(KeyFor("一二三"), Plain("一二三")).x;
    const int two = cache->Measure(KeyFor("一二"), Plain("一二")).x;
    const SDL_Point oneLine = cache->Measure(KeyFor("一"), Plain("一"));
    // Room for three characters: the comma takes the third one down with it.
    const SDL_Point laid = cache->Measure(KeyFor("一二三，", three), Plain("一二三，"));
    EXPECT_GT(laid.y, oneLine.y) << "two lines";
    // The measured width is that of the widest line. A break right before the comma would leave
    // three characters on the first line and give the width of three.
    EXPECT_EQ(laid.x, two) << "the first line holds two characters, the second '三，'";
}

TEST_F(TextCacheTest, FindsOnlyWhatWasRenderedUnderTheSameKey) {
    ASSERT_TRUE(cache->hasFont());
    TextCache::Key key = KeyFor("得分");
    EXPECT_EQ(cache->Find(key), nullptr);
    const TextCache::Texture* made = cache->Render(key, Plain("得分"));
    ASSERT_NE(made, nullptr);
    EXPECT_GT(made->width, 0);
    // The same pointer, not just an equal entry: a second lookup must not build anything new.
    EXPECT_EQ(cache->Find(key), made);

    // Each variant changes a single field, so a failure names the field that the key comparison
    // leaves out.
    struct Variant {
        const char* what;
        std::function<void(TextCache::Key&)> change;
    };
    const Variant variants[] = {
        {"size", [](auto& k) { k.pixelSize = 21; }},
        {"colour", [](auto& k) { k.color.g = 0; }},
        {"wrap", [](auto& k) { k.wrapWidth = 10; }},
        {"alignment", [](auto& k) { k.align = TextCache::Align::Right; }},
        {"spacing", [](auto& k) { k.lineSpacing = 1.5f; }},
        {"bold", [](auto& k) { k.bold = true; }},
        {"text", [](auto& k) { k.text = "得分 "; }},
    };
    for (const Variant& v : variants) {
        // A fresh copy each time keeps the changes from piling up.
        TextCache::Key other = key;
        v.change(other);
        EXPECT_EQ(cache->Find(other), nullptr) << v.what;
    }
    TextCache::Key faded = key;
    // Alpha is the one colour part outside the comparison, so text that fades frame by frame goes
    // on using one texture.
    faded.color.a = 10;
    EXPECT_EQ(cache->Find(faded), made) << "alpha is applied when drawing, not baked in";
}

TEST_F(TextCacheTest, EntriesUnusedForAWhileAreDropped) {
    ASSERT_TRUE(cache->hasFont());
    TextCache::Key kept = KeyFor("留"), dropped = KeyFor("走");
    cache->Render(kept, Plain("留"));
    cache->Render(dropped, Plain("走"));
    for (int frame = 0; frame < 240; ++frame) {
        // This lookup is the only thing that keeps the entry alive; the other one gets no call at
        // all for 240 frames.
        cache->Find(kept);
        cache->EndFrame(100);
    }
    EXPECT_NE(cache->Find(kept), nullptr);
    EXPECT_EQ(cache->Find(dropped), nullptr);
    EXPECT_EQ(cache->size(), 1u);
}

// Three renderings made 10 frames apart, then left unused: the kept bytes decide which
// stay, the longest unused going first.
struct KeptCase {
    const char* name;
    int keptOf;  // 0: nothing kept; 2: room for the two newest; 3: for all
    // In the order of rendering, the oldest first.
    std::array<bool, 3> stay;
};
void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class TextCacheKept : public TextCacheTest, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(TextCacheKept, UnusedEntriesStayWhileTheyFitTheKeptBytes) {
    ASSERT_TRUE(cache->hasFont());
    const KeptCase& c = GetParam();
    // The middle text is longer, so the entries differ in bytes and the budget cannot be mistaken
    // for a count of entries.
    const std::array<const char*, 3> texts{"甲", "乙乙", "丙"};
    std::array<size_t, 3> bytes{};
    for (size_t i = 0; i < texts.size(); ++i) {
        const TextCache::Texture* t = cache->Render(KeyFor(texts[i]), Plain(texts[i]));
        ASSERT_NE(t, nullptr);
        // Four bytes a pixel, the way the cache counts: a 20 by 24 texture takes 1920.
        bytes[i] = static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
        // Spaces out the last uses: after the loop the three entries have been idle for 30, 20 and
        // 10 frames.
        for (int frame = 0; frame < 10; ++frame) cache->EndFrame(100);
    }
    EXPECT_EQ(cache->bytes(), bytes[0] + bytes[1] + bytes[2]);
    // The budget equals the sum of the entries meant to stay, so an exact fit has to count as
    // fitting.
    const size_t kept = c.keptOf == 3 ? bytes[0] + bytes[1] + bytes[2] : c.keptOf == 2 ? bytes[1] + bytes[2] : 0;
    cache->SetKeptBytes(kept);
    // No Find in this loop, since a lookup would count as a use and keep its entry.
    for (int frame = 0; frame < 240; ++frame) cache->EndFrame(100);
    size_t left = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(cache->Find(KeyFor(texts[i])) != nullptr, c.stay[i]) << texts[i];
        left += c.stay[i] ? bytes[i] : 0;
    }
    EXPECT_EQ(cache->bytes(), left);
}

INSTANTIATE_TEST_SUITE_P(TextCache, TextCacheKept,
                         ::testing::Values(KeptCase{"NothingKept", 0, {false, false, false}},
                                           KeptCase{"RoomForTheTwoNewest", 2, {false, true, true}},
                                           KeptCase{"RoomForAll", 3, {true, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Blank text gets an entry whose texture is null, while a null return means that nothing could be
// rendered. Callers have to check both before drawing, as TextPicture::Draw does.
TEST_F(TextCacheTest, BlankTextIsRememberedWithoutATexture) {
    ASSERT_TRUE(cache->hasFont());
    const TextCache::Texture* t = cache->Render(KeyFor("   "), Plain("   "));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->texture, nullptr);
    EXPECT_EQ(cache->Find(KeyFor("   ")), t);
}

// A cache drawing onto a surface of its own, to compare what two fonts draw.
struct TextPicture {
    explicit TextPicture(engine::FontFace face)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 200, 60, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          cache(std::make_unique<TextCache>(renderer, std::move(face))) {}
    ~TextPicture() {
        cache.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    // Returns a copy of the whole surface, so an earlier picture stays valid when the next one is
    // drawn. The clear to black removes what the last call left.
    std::vector<uint32_t> Draw(const std::string& text) {
        TextCache::Key key;
        key.text = text;
        key.pixelSize = 24;
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        if (const TextCache::Texture* t = cache->Render(key, {TextCache::Run{text}}); t && t->texture) {
            const SDL_Rect at{0, 0, t->width, t->height};
            SDL_RenderCopy(renderer, t->texture, nullptr, &at);
        }
        // SDL may hold drawing commands back; presenting carries them out before the surface is
        // read.
        SDL_RenderPresent(renderer);
        const auto* p = static_cast<const uint32_t*>(surface->pixels);
        // Reads the rows as one block, which works because 200 pixels of 4 bytes leave no padding
        // between rows.
        return {p, p + surface->w * surface->h};
    }
    // Declared in the order they are built: the renderer needs the surface and the cache needs the
    // renderer.
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<TextCache> cache;
};

TEST(TextCacheFallback, CharactersTheShippedFontLacksComeFromTheSystemFont) {
    const auto system = engine::FontFace::System();
    if (!system) GTEST_SKIP() << "fontconfig offers no Chinese font";
    TextPicture shipped(TestFont()), whole(*system);
    // With one file behind both fonts the comparison below would prove nothing.
    ASSERT_NE(TestFont().file, system->file) << "the shipped font is the one tests use";
    // A name from outside the game: Latin letters and a character no text of ours uses.
    const std::string outside = "Li \xe9\xbe\x98";  // Li 龘
    const auto drawn = shipped.Draw(outside);
    // The whole picture has to match, so the Latin letters beside the foreign character come from
    // the system font as well.
    EXPECT_EQ(drawn, whole.Draw(outside)) << "drawn as the system font draws it";
    EXPECT_NE(drawn, shipped.Draw("Li \xe5\x8f\xa3")) << "not as some other character";  // Li 口
}

TEST(TextCacheWithoutFont, SaysSoOnceAndDrawsNothing) {
    engine::LogCapture log;
    // Keeps the expected message out of the test output. The switch is static, so it is turned on
    // again at the end.
    engine::Log::SetStderr(false);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        // Lives in a scope of its own so that it is gone before its renderer is destroyed.
        TextCache cache(renderer, engine::FontFace{});
        TextCache::Key key;
        key.text = "x";
        key.pixelSize = 10;
        EXPECT_EQ(cache.Render(key, {TextCache::Run{"x"}}), nullptr);
        // The same failure again, which must not add a second line to the log.
        EXPECT_EQ(cache.Render(key, {TextCache::Run{"x"}}), nullptr);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    engine::Log::SetStderr(true);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace rendertest
