#pragma once
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// What a frame draws, as a list of operations each with an identity (a renderer, a
// graphic's part), its screen bounds and the exact bytes that decide its pixels; compared
// with the frame before, it gives the rectangles whose pixels may differ. An operation
// whose bytes and bounds stay the same, in the same order among the others that stay,
// draws the same pixels: everywhere outside the rectangles the last frame's pixels stand.
class FrameDamage {
public:
    // Starts the next frame's list; the last one becomes the one compared with.
    void Begin();
    // One operation: bytes appended until the next Open, bounds grown by Include.
    void Open(uint64_t id);
    void Append(const void* bytes, size_t size);
    void Include(const SDL_Rect& bounds);
    // The rectangles (disjoint, inside width × height) where this frame differs from the
    // last; false when it cannot tell (no frame before, or Forget since).
    bool Compare(int width, int height);
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // Pixels in the rectangles.
    int64_t area() const;
    // The next Compare cannot tell: the pixels under the list are not the last frame's.
    void Forget() { known_ = false; }
    // The pixels a shape within [x0, x1] × [y0, y1] (screen pixels) may touch, with one more
    // round them; not a number counts as anywhere.
    static SDL_Rect PixelBounds(float x0, float y0, float x1, float y1);

    // At most this many rectangles: more are joined into their bounding box.
    static constexpr size_t kMaxRects = 12;

private:
    struct Op {
        uint64_t id;
        SDL_Rect bounds;
        size_t begin, end;  // into bytes
    };
    struct List {
        std::vector<Op> ops;
        std::vector<uint8_t> bytes;
    };
    void Damage(const SDL_Rect& r);

    List lists_[2];
    int current_ = 0;
    bool known_ = false;
    // The last frame's ids in order, for finding an operation's counterpart.
    std::vector<std::pair<uint64_t, uint32_t>> byId_;
    std::vector<uint8_t> matched_;
    std::vector<SDL_Rect> rects_;
    SDL_Rect screen_{0, 0, 0, 0};
};

}  // namespace engine
