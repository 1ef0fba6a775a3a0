#pragma once
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle by its minimum corner and its size. UI rectangles live in
// canvas units (origin bottom-left, y up) unless a name says "screen" (pixels, y down).
struct Rect {
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;

    Rect() = default;
    Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    static Rect MinMax(glm::vec2 lo, glm::vec2 hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    // The common part; empty (zero size) when they do not meet.
    Rect Intersect(const Rect& o) const {
        const float lx = std::max(x, o.x), ly = std::max(y, o.y);
        const float hx = std::min(xMax(), o.xMax()), hy = std::min(yMax(), o.yMax());
        return {lx, ly, std::max(0.f, hx - lx), std::max(0.f, hy - ly)};
    }
    bool operator==(const Rect& o) const = default;
};

}  // namespace engine
