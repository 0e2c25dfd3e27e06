// An axis-aligned rectangle in a UI space where y grows upwards (canvas and screen space).
#pragma once

#include <algorithm>

#include <glm/glm.hpp>

namespace engine::ui {

struct Rect {
    float x = 0.0f;  // left
    float y = 0.0f;  // bottom
    float width = 0.0f;
    float height = 0.0f;

    static Rect MinMax(glm::vec2 min, glm::vec2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    glm::vec2 Min() const { return {x, y}; }
    glm::vec2 Max() const { return {x + width, y + height}; }
    glm::vec2 Size() const { return {width, height}; }
    glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(glm::vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    bool Empty() const { return width <= 0.0f || height <= 0.0f; }
    // The overlap of two rectangles (empty when they do not meet).
    Rect Intersect(const Rect& o) const {
        const glm::vec2 lo = glm::max(Min(), o.Min());
        const glm::vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
        return MinMax(lo, hi);
    }
    bool Overlaps(const Rect& o) const { return !Intersect(o).Empty(); }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
