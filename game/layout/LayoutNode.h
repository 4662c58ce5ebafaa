#pragma once
// The size and pivot of a rectangle the layout places (the content or a row).
#include "engine/math/Vector.h"

namespace ListView {
struct LayoutNode {
    float width = 0;
    float heigh = 0;
    Vector2 pivot{0.5f, 0.5f};
    // From the top-left corner to the pivot (y grows upwards).
    Vector2 Offset() const { return Vector2(width * pivot.x, -heigh * (1.0f - pivot.y)); }
};
} // namespace ListView
