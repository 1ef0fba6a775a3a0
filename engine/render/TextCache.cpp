/*
 * Turns styled runs of text into pictures and keeps each one under a hash of its key. A caller
 * asks Find first and, on null, Render, which lays the runs out, draws them on one canvas and
 * stores the result. Layout leaves its lines and segments in members that LaidOutSize and Render
 * read straight after, so the next layout overwrites them. Both fonts are opened on demand and
 * shared, so UseFont sets size and style just before each use. EndFrame moves the clock by which
 * unused entries age.
 */
#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Decodes the UTF-8 character at s[i], which must exist, and moves i past it. The bytes E4 B8 AD
// give 0x4E2D. A sequence cut short ends at the first byte that does not continue it, and a stray
// byte comes back as itself, so i advances by at least one and callers' loops end.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : 0;
    uint32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    ++i;
    for (; extra > 0 && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80; --extra, ++i)
        c = (c << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return c;
}

// Scripts written without spaces: a line may break between any two of their characters.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not begin a line.
bool IsClosing(uint32_t c) {
    // The wide marks here, such as 0x3002, also count as CJK, so Layout makes each a piece of its
    // own and then glues it to the piece before.
    switch (c) {
        case ',':
        case '.':
        case '!':
        case '?':
        case ';':
        case ':':
        case ')':
        case ']':
        case '}':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF01:
        case 0xFF1F:
        case 0xFF1B:
        case 0xFF1A:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x201D:
        case 0x2019:
        case 0x300B:
        case 0x3009:
        case 0x3011:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontFace face) : renderer_(renderer), face_(std::move(face)) {
    entries_.reserve(256);
}

// Width and height are set only when a picture was stored and counted, so a blank entry takes
// nothing off bytes_. The reset at the end makes a second call harmless.
void TextCache::Release(Texture& t) {
    bytes_ -= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.surface) SDL_FreeSurface(t.surface);
    t = Texture{};
}

// The textures are destroyed here, so the SDL renderer must outlive the cache.
TextCache::~TextCache() {
    for (auto& [hash, e] : entries_) Release(e.texture);
    for (OpenFont& f : fonts_)
        if (f.font) TTF_CloseFont(f.font);
}

bool TextCache::hasFont() {
    TTF_Font*& font = fonts_[kMain].font;
    if (font || fontTried_) return font != nullptr;
    // Set before anything can fail, so a missing font is tried and reported once, not at every
    // text.
    fontTried_ = true;
    if (face_.empty()) {
        Log::Error("Text: no font was given to the renderer; texts are not drawn");
        return false;
    }
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Errorf("Text: cannot start SDL_ttf: {}", TTF_GetError());
        return false;
    }
    // Only a starting size; UseFont sets the one a run needs.
    fonts_[kMain].size = 32;
    font = TTF_OpenFontIndex(face_.file.c_str(), fonts_[kMain].size, face_.index);
    if (!font) Log::Errorf("Text: cannot open the font {} (face {}): {}", face_.file, face_.index, TTF_GetError());
    return font != nullptr;
}

bool TextCache::HasFallback() {
    if (fonts_[kFallback].font || fallbackTried_) return fonts_[kFallback].font != nullptr;
    fallbackTried_ = true;
    // Asked only when a text needs it: fontconfig's first look-up is slow.
    const auto system = FontFace::System();
    // The same face again would lack the same characters.
    if (!system || (system->file == face_.file && system->index == face_.index)) return false;
    fonts_[kFallback].size = 32;
    fonts_[kFallback].font = TTF_OpenFontIndex(system->file.c_str(), fonts_[kFallback].size, system->index);
    return fonts_[kFallback].font != nullptr;
}

// The first character the main face lacks decides for the whole stretch, so a word is not drawn in
// two faces. The main font must already be open.
int TextCache::FaceFor(std::string_view text, size_t begin, size_t end) {
    for (size_t i = begin; i < end;) {
        const uint32_t c = NextCodePoint(text, i);
        if (!TTF_GlyphIsProvided32(fonts_[kMain].font, c))
            return HasFallback() && TTF_GlyphIsProvided32(fonts_[kFallback].font, c) ? kFallback : kMain;
    }
    return kMain;
}

uint64_t TextCache::Hash(const Key& key) {
    // FNV-1a over the text and the other parts of the key.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= (v >> (i * 8)) & 0xFF;
            h *= 1099511628211ull;
        }
    };
    for (char c : key.text) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    mix(static_cast<uint64_t>(key.pixelSize));
    // Alpha is left out here and in Matches, so texts differing only in alpha share an entry.
    mix((uint64_t(key.color.r) << 16) | (uint64_t(key.color.g) << 8) | key.color.b);
    mix(static_cast<uint64_t>(key.wrapWidth));
    mix(static_cast<uint64_t>(key.align));
    // Rounded to thousandths, 1.25 gives 1250. Spacings closer than that may share a hash, and
    // Matches then tells them apart.
    mix(static_cast<uint64_t>(std::lround(key.lineSpacing * 1000.f)));
    mix(key.bold ? 1 : 0);
    return h;
}

// The map is keyed by the hash alone, so a collision has to be caught here; Find then reports a
// miss and Render replaces the entry. The runs are not compared: whatever in them changes the
// picture must show in the key.
bool TextCache::Matches(const Entry& e, const Key& key) {
    return e.text == key.text && e.pixelSize == key.pixelSize && e.color.r == key.color.r && e.color.g == key.color.g &&
           e.color.b == key.color.b && e.wrapWidth == key.wrapWidth && e.align == key.align &&
           e.lineSpacing == key.lineSpacing && e.bold == key.bold;
}

const TextCache::Texture* TextCache::Find(const Key& key) {
    auto it = entries_.find(Hash(key));
    if (it == entries_.end() || !Matches(it->second, key)) return nullptr;
    // This stamp is what keeps a text in use from being dropped by EndFrame.
    it->second.lastUsed = frame_;
    return &it->second.texture;
}

// Returns the shared font of the face, so its settings hold only until the next call for that
// face. Size and style are set only when they differ from the last ones.
TTF_Font* TextCache::UseFont(const Key& key, const Run& run, int face) {
    OpenFont& f = fonts_[face];
    const int size = std::clamp(run.pixelSize > 0 ? run.pixelSize : key.pixelSize, 1, 512);
    if (size != f.size) {
        TTF_SetFontSize(f.font, size);
        f.size = size;
    }
    const int style = (run.bold || key.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
    if (style != f.style) {
        TTF_SetFontStyle(f.font, style);
        f.style = style;
    }
    return f.font;
}

// Works in three passes: cut the runs into pieces, fill lines with them, then give each line its
// height. At least one line results, even from no runs, and LaidOutSize relies on that.
void TextCache::Layout(const Key& key, const std::vector<Run>& runs) {
    // Cut the runs into pieces that a line may not break inside.
    pieces_.clear();
    // These carry over from run to run: "he" in one colour followed by "llo" in another gives two
    // pieces, the second glued to the first.
    bool prevWord = false, prevBreaksAfter = true;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string_view text = runs[r].text;
        size_t i = 0;
        while (i < text.size()) {
            const size_t begin = i;
            const uint32_t c = NextCodePoint(text, i);
            if (c == '\n' || c == ' ' || c == '\t') {
                // Each blank is a piece of its own and allows a break before it, which ends the
                // unbreakable group in front.
                pieces_.push_back(Piece{r, begin, i, 0, c != '\n', c == '\n', true, kMain});
                prevWord = false;
                prevBreaksAfter = true;
                continue;
            }
            const bool cjk = IsCjk(c);
            if (!cjk) {
                // A word runs on until a space, a line break or a Chinese character.
                while (i < text.size()) {
                    // Looks ahead with a copy of the index, so the character that ends the word is
                    // left for the next piece.
                    size_t j = i;
                    const uint32_t d = NextCodePoint(text, j);
                    if (d == ' ' || d == '\t' || d == '\n' || IsCjk(d)) break;
                    i = j;
                }
            }
            // Closing punctuation stays with what it closes; a word split across runs
            // stays whole.
            const bool glued = IsClosing(c) || (!cjk && prevWord && !prevBreaksAfter);
            pieces_.push_back(Piece{r, begin, i, 0, false, false, !glued, FaceFor(text, begin, i)});
            prevWord = !cjk;
            prevBreaksAfter = cjk;
        }
    }
    for (Piece& p : pieces_) {
        if (p.newline) continue;
        TTF_Font* font = UseFont(key, runs[p.run], p.face);
        // SDL_ttf wants a terminated string, so the piece is copied out of its run; the scratch
        // string reuses its memory.
        scratch_.assign(runs[p.run].text, p.begin, p.end - p.begin);
        int w = 0, h = 0;
        TTF_SizeUTF8(font, scratch_.c_str(), &w, &h);
        p.width = w;
    }

    // Fill lines greedily, moving whole unbreakable groups.
    segments_.clear();
    lines_.clear();
    lines_.push_back(Line{0, 0, 0, 0, 0, 0, 0});
    int x = 0;
    // Extends the last segment when the piece follows on in the same run and face, so a stretch of
    // words is drawn in one call.
    auto place = [&](const Piece& p) {
        Line& line = lines_.back();
        Segment* last = line.segmentCount > 0 ? &segments_.back() : nullptr;
        if (last && last->run == p.run && last->end == p.begin && last->face == p.face) {
            last->end = p.end;
        } else {
            segments_.push_back(Segment{p.run, p.begin, p.end, x, p.face});
            ++line.segmentCount;
        }
        x += p.width;
        // Trailing spaces move x but not the width: a word of 20 and a space of 5 leave x at 25
        // and the width at 20, so alignment ignores the space.
        if (!p.space) line.width = x;
    };
    auto newLine = [&]() {
        lines_.push_back(Line{segments_.size(), 0, 0, 0, 0, 0, 0});
        x = 0;
    };
    for (size_t i = 0; i < pieces_.size();) {
        const Piece& p = pieces_[i];
        if (p.newline) {
            newLine();
            ++i;
            continue;
        }
        if (p.space) {
            // Spaces at the start of a wrapped line are dropped.
            const bool wrappedStart = lines_.back().segmentCount == 0 && lines_.size() > 1 && !pieces_[i - 1].newline;
            if (!wrappedStart) place(p);
            ++i;
            continue;
        }
        size_t end = i + 1;
        int groupWidth = p.width;
        while (end < pieces_.size() && !pieces_[end].breakBefore) groupWidth += pieces_[end++].width;
        // With a wrap width of 100 and x at 70, a group of 30 still fits and one of 40 moves down.
        // A group wider than the limit stays on a line that has no width yet and sticks out,
        // instead of leaving an empty line above it.
        if (key.wrapWidth > 0 && lines_.back().width > 0 && x + groupWidth > key.wrapWidth) newLine();
        for (; i < end; ++i) place(pieces_[i]);
    }

    // Line heights follow the largest run on each line; an empty line keeps the label's size.
    Run plain;
    int top = 0;
    for (Line& line : lines_) {
        // Ascent and descent are maximised apart because the runs share a baseline: 20 + 8 beside
        // 30 + 5 needs a height of 38, more than either run alone.
        int ascent = 0, descent = 0, skip = 0;
        auto measure = [&](const Run& run, int face) {
            TTF_Font* font = UseFont(key, run, face);
            ascent = std::max(ascent, TTF_FontAscent(font));
            descent = std::max(descent, TTF_FontHeight(font) - TTF_FontAscent(font));
            skip = std::max(skip, TTF_FontLineSkip(font));
        };
        for (size_t s = line.firstSegment; s < line.firstSegment + line.segmentCount; ++s)
            measure(runs[segments_[s].run], segments_[s].face);
        if (line.segmentCount == 0) measure(plain, kMain);
        line.top = top;
        line.ascent = ascent;
        line.height = ascent + descent;
        // At least 1, so each line starts below the one before even with a spacing of 0.
        line.skip = std::max(1, static_cast<int>(std::lround(skip * key.lineSpacing)));
        top += line.skip;
    }
}

SDL_Point TextCache::LaidOutSize() const {
    int w = 0;
    for (const Line& l : lines_) w = std::max(w, l.width);
    const Line& last = lines_.back();
    return SDL_Point{w, last.top + last.height};
}

SDL_Point TextCache::Measure(const Key& key, const std::vector<Run>& runs) {
    if (!hasFont()) return SDL_Point{0, 0};
    Layout(key, runs);
    return LaidOutSize();
}

// For blank text, or when SDL cannot make the picture, the result is not null but a Texture whose
// empty() is true.
const TextCache::Texture* TextCache::Render(const Key& key, const std::vector<Run>& runs) {
    if (!hasFont()) return nullptr;
    const uint64_t hash = Hash(key);
    Entry& e = entries_[hash];
    // The slot may hold an older picture under the same hash; assigning over it without this would
    // leak it and leave its bytes counted.
    Release(e.texture);
    e = Entry{std::string(key.text), key.pixelSize, key.color, key.wrapWidth, key.align,
              key.lineSpacing,       key.bold,      {},        frame_};
    ++renders_;

    Layout(key, runs);
    const SDL_Point size = LaidOutSize();
    // Blank text is remembered too, so it is not laid out again every frame.
    if (size.x <= 0 || size.y <= 0) return &e.texture;

    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return &e.texture;
    SDL_FillRect(canvas, nullptr, 0);
    for (const Line& line : lines_) {
        // In a picture 200 wide, a line of 120 starts at 40 when centred and at 80 when aligned
        // right.
        const int offset = key.align == Align::Left     ? 0
                           : key.align == Align::Center ? (size.x - line.width) / 2
                                                        : size.x - line.width;
        for (size_t s = line.firstSegment; s < line.firstSegment + line.segmentCount; ++s) {
            const Segment& seg = segments_[s];
            const Run& run = runs[seg.run];
            TTF_Font* font = UseFont(key, run, seg.face);
            scratch_.assign(run.text, seg.begin, seg.end - seg.begin);
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, scratch_.c_str(), run.color);
            if (!glyphs) continue;
            // Copy, not blend: blending onto the transparent canvas would darken the edges.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Puts every run on the line's baseline: with a line ascent of 30, a run whose ascent
            // is 20 starts 10 lower.
            SDL_Rect at{offset + seg.x, line.top + line.ascent - TTF_FontAscent(font), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    if (!renderer_) {
        // The entry owns the canvas from here on and Release frees it; with a renderer it is only
        // a step to the texture and is freed at once.
        e.texture.surface = canvas;
        FindRowSpans(static_cast<const uint8_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch / 4,
                     e.texture.rows);
    } else {
        e.texture.texture = SDL_CreateTextureFromSurface(renderer_, canvas);
        SDL_FreeSurface(canvas);
        if (e.texture.texture) SDL_SetTextureBlendMode(e.texture.texture, SDL_BLENDMODE_BLEND);
    }
    // Size and bytes are recorded together and only for a picture that exists, so that Release
    // takes off exactly what was added.
    if (!e.texture.empty()) {
        e.texture.width = size.x;
        e.texture.height = size.y;
        bytes_ += static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4;
    }
    return &e.texture;
}

// May drop entries, so pointers from Find or Render should not be kept across it. With 600 frames
// to keep, a text last used in frame 100 goes in frame 720, the first multiple of 60 past the
// limit.
void TextCache::EndFrame(int keepFrames) {
    ++frame_;
    if (frame_ % 60 != 0) return;
    // Once a second, a look for the longest unused entry at a time (there are a few
    // hundred at most): sorting them would allocate.
    while (bytes_ > keptBytes_ || keptBytes_ == 0) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (frame_ - it->second.lastUsed > static_cast<uint64_t>(keepFrames) &&
                (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
                oldest = it;
        // What is left was used recently and stays, even above the kept bytes. With those at 0
        // this is the only way out of the loop, so blank entries, which hold no bytes, are dropped
        // too.
        if (oldest == entries_.end()) return;
        Release(oldest->second.texture);
        entries_.erase(oldest);
    }
}

}  // namespace engine
