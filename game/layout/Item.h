#pragma once
// One slot of a layout: its row's size, its index, and its top-left corner
// relative to the content's top-left corner (y grows upwards, so slots below
// the top edge have negative y).
#include "game/layout/LayoutNode.h"

namespace ListView {
struct Item {
    LayoutNode childViewInfo;
    int index = 0;
    Vector2 position;
    // Where the row's pivot goes.
    Vector2 GetPosition() const {
        return Vector2(position.x + childViewInfo.width * childViewInfo.pivot.x,
                       position.y - childViewInfo.heigh * (1.0f - childViewInfo.pivot.y));
    }
};
} // namespace ListView
