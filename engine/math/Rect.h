/*
 * Keeps one corner and a size and derives the other edges, so moving x or y shifts the whole
 * rectangle.
 */
#pragma once
// Axis-aligned rectangle: position is its bottom-left corner (y up).
#include "engine/math/Vector.h"

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
    // Edges 2, 3, 10, 8 give width 8 and height 5. Swapped edges give a negative size, and
    // Contains is then false for every point.
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    // The left and bottom edges belong to the rectangle, the right and top do not, so adjoining
    // rectangles do not both claim a point on their shared edge.
    bool Contains(Vector2 p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that merely touch do not overlap.
    bool Overlaps(const Rect& o) const { return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax(); }
    bool operator==(const Rect& o) const = default;
};
