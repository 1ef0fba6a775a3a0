#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/FontFace.h"
#include "engine/render/Rasterizer.h"

namespace engine {

// Text laid out and rendered to textures with SDL_ttf, kept while the same text is drawn
// with the same size, colour, wrap width and alignment, so unchanged labels cost one
// lookup per frame. Lines break at spaces and between Chinese characters; colour, size
// and style may change from run to run inside a line. Entries unused for a while are
// dropped. Characters the face lacks come from the system's font when it has them.
class TextCache {
public:
    enum class Align { Left, Center, Right };

    // What makes two renderings the same picture. Alpha is applied when drawing.
    struct Key {
        std::string_view text;
        int pixelSize = 0;
        SDL_Color color{255, 255, 255, 255};
        int wrapWidth = 0;  // pixels; 0 = no wrapping
        Align align = Align::Left;
        float lineSpacing = 1.f;
        bool bold = false;
    };
    // A stretch of text in one style.
    struct Run {
        std::string text;
        SDL_Color color{255, 255, 255, 255};
        int pixelSize = 0;  // 0: the key's size
        bool bold = false;
        bool italic = false;
    };
    // The rendering: a texture of the SDL renderer, or without one (our own rasteriser)
    // the picture itself, straight RGBA.
    struct Texture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* surface = nullptr;
        // With the picture: per row, its clear ends and opaque run (see Texels::rows).
        std::vector<RowSpan> rows;
        int width = 0;
        int height = 0;
        bool empty() const { return !texture && !surface; }
    };

    // `renderer` null: renderings stay pictures in memory.
    TextCache(SDL_Renderer* renderer, FontFace face);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The cached rendering for key, or nullptr when it must be made with Render.
    const Texture* Find(const Key& key);
    // Lays out and renders the runs under key. Returns nullptr when there is no font or
    // the text is empty.
    const Texture* Render(const Key& key, const std::vector<Run>& runs);
    // Advances the cache clock; entries not used for `keepFrames` frames go, the longest
    // unused first, while the renderings together hold more than the kept bytes.
    void EndFrame(int keepFrames = 600);
    // Bytes of renderings that stay however long they go unused (0 by default): a label
    // shown again a while later (a turn's banner) is then not laid out and rendered anew.
    void SetKeptBytes(size_t bytes) { keptBytes_ = bytes; }
    size_t bytes() const { return bytes_; }

    // The font could be opened (reported once when not).
    bool hasFont();
    // Renderings made since creation (tests check unchanged text is not rendered again).
    size_t renderCount() const { return renders_; }
    size_t size() const { return entries_.size(); }

    // Natural size in pixels of the runs laid out for key (no texture is made).
    SDL_Point Measure(const Key& key, const std::vector<Run>& runs);

private:
    struct Entry {
        std::string text;
        int pixelSize;
        SDL_Color color;
        int wrapWidth;
        Align align;
        float lineSpacing;
        bool bold;
        Texture texture;
        uint64_t lastUsed;
    };
    struct Piece {
        int run;
        size_t begin, end;
        int width;
        bool space, newline, breakBefore;
        int face;
    };
    struct Segment {
        int run;
        size_t begin, end;
        int x;
        int face;
    };
    // An opened font and the size and style last set on it.
    struct OpenFont {
        TTF_Font* font = nullptr;
        int size = 0;
        int style = 0;
    };
    enum { kMain = 0, kFallback = 1 };
    struct Line {
        size_t firstSegment, segmentCount;
        int width;
        int top, ascent, height, skip;
    };

    void Release(Texture& t);
    static uint64_t Hash(const Key& key);
    static bool Matches(const Entry& e, const Key& key);
    void Layout(const Key& key, const std::vector<Run>& runs);
    TTF_Font* UseFont(const Key& key, const Run& run, int face = kMain);
    // The face that draws text[begin, end): the main one unless it lacks a character
    // that the fallback has.
    int FaceFor(std::string_view text, size_t begin, size_t end);
    bool HasFallback();
    SDL_Point LaidOutSize() const;

    SDL_Renderer* renderer_;
    FontFace face_;
    OpenFont fonts_[2];
    bool fontTried_ = false;
    bool fallbackTried_ = false;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    size_t renders_ = 0;
    size_t bytes_ = 0;
    size_t keptBytes_ = 0;

    // Layout scratch.
    std::vector<Piece> pieces_;
    std::string scratch_;
    std::vector<Segment> segments_;
    std::vector<Line> lines_;
};

}  // namespace engine
