/*
 * Turns the differences between two frames' draw lists into a few disjoint screen rectangles. Two
 * lists swap roles at Begin, so Compare reads the current one against the one before. A frame goes
 * Begin, then Open for an operation followed by its Append and Include calls, then Compare. Append
 * and Include act on the operation opened last and do nothing before the first Open.
 */
#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

void FrameDamage::Begin() {
    current_ ^= 1;
    List& now = lists_[current_];
    now.ops.clear();
    now.bytes.clear();
}

void FrameDamage::Open(uint64_t id) {
    List& now = lists_[current_];
    now.ops.push_back(Op{id, SDL_Rect{0, 0, 0, 0}, now.bytes.size(), now.bytes.size()});
}

void FrameDamage::Append(const void* bytes, size_t size) {
    List& now = lists_[current_];
    if (now.ops.empty() || size == 0) return;
    const auto* b = static_cast<const uint8_t*>(bytes);
    now.bytes.insert(now.bytes.end(), b, b + size);
    now.ops.back().end = now.bytes.size();
}

void FrameDamage::Include(const SDL_Rect& bounds) {
    List& now = lists_[current_];
    if (now.ops.empty() || bounds.w <= 0 || bounds.h <= 0) return;
    SDL_Rect& r = now.ops.back().bounds;
    if (r.w <= 0 || r.h <= 0)
        r = bounds;
    else
        SDL_UnionRect(&r, &bounds, &r);
}

namespace {
// Far enough off screen for any frame, near enough for an int.
constexpr float kFar = 1e6f;
}  // namespace

// Each edge moves out one pixel after rounding: x from 10.5 to 20.2 gives 9 to 22, a width of 13.
// Clamping first keeps the casts within int.
SDL_Rect FrameDamage::PixelBounds(float x0, float y0, float x1, float y1) {
    const auto lo = [](float v) {
        return static_cast<int>(std::floor(v == v ? std::clamp(v, -kFar, kFar) : -kFar)) - 1;
    };
    const auto hi = [](float v) { return static_cast<int>(std::ceil(v == v ? std::clamp(v, -kFar, kFar) : kFar)) + 1; };
    return SDL_Rect{lo(x0), lo(y0), hi(x1) - lo(x0), hi(y1) - lo(y0)};
}

int64_t FrameDamage::area() const {
    int64_t a = 0;
    for (const SDL_Rect& r : rects_) a += static_cast<int64_t>(r.w) * r.h;
    return a;
}

void FrameDamage::Damage(const SDL_Rect& bounds) {
    SDL_Rect r;
    if (!SDL_IntersectRect(&bounds, &screen_, &r)) return;
    // Joined with every rectangle it meets, until none meets another: painted once each.
    for (size_t i = 0; i < rects_.size();) {
        if (SDL_HasIntersection(&rects_[i], &r)) {
            SDL_UnionRect(&rects_[i], &r, &r);
            rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(i));
            // Starts over, since the grown rectangle may now meet one already passed.
            i = 0;
        } else {
            ++i;
        }
    }
    // With twelve held, a thirteenth collapses them all into one box, so the list stays disjoint.
    if (rects_.size() >= kMaxRects) {
        for (const SDL_Rect& other : rects_) SDL_UnionRect(&r, &other, &r);
        rects_.clear();
    }
    rects_.push_back(r);
}

bool FrameDamage::Compare(int width, int height) {
    rects_.clear();
    const bool known = known_ && screen_.w == width && screen_.h == height;
    screen_ = SDL_Rect{0, 0, width, height};
    known_ = true;
    if (!known) return false;
    const List& now = lists_[current_];
    const List& before = lists_[current_ ^ 1];
    // Pairs sort by id, then by draw position, so operations sharing an id are matched first with
    // first, second with second.
    byId_.clear();
    for (size_t i = 0; i < before.ops.size(); ++i) byId_.emplace_back(before.ops[i].id, static_cast<uint32_t>(i));
    std::sort(byId_.begin(), byId_.end());
    matched_.assign(before.ops.size(), 0);
    // Operations that stay must keep their order among themselves; one out of order counts
    // as changed, so the rest still paint each pixel in the order they did.
    int64_t last = -1;
    // With A, B, C before and B, A, C now, B stays and sets last to 1; A, at 0, counts as changed;
    // C, at 2, stays.
    for (const Op& op : now.ops) {
        auto it = std::lower_bound(byId_.begin(), byId_.end(), std::make_pair(op.id, uint32_t{0}));
        while (it != byId_.end() && it->first == op.id && matched_[it->second]) ++it;
        if (it == byId_.end() || it->first != op.id) {
            Damage(op.bounds);
            continue;
        }
        const uint32_t m = it->second;
        matched_[m] = 1;
        const Op& old = before.ops[m];
        const bool same =
            static_cast<int64_t>(m) > last && SDL_RectEquals(&old.bounds, &op.bounds) &&
            old.end - old.begin == op.end - op.begin &&
            std::memcmp(before.bytes.data() + old.begin, now.bytes.data() + op.begin, op.end - op.begin) == 0;
        if (same) {
            last = m;
            continue;
        }
        // The old place needs repainting too, to show what lay beneath.
        Damage(old.bounds);
        Damage(op.bounds);
    }
    for (size_t i = 0; i < before.ops.size(); ++i)
        if (!matched_[i]) Damage(before.ops[i].bounds);
    return true;
}

}  // namespace engine
