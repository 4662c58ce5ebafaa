#pragma once
// The pure arithmetic of a layout: from a direction description, the
// content's size and pivot, the row template's size and pivot, the inner
// margins and what the layout does to its content, it computes the slots of
// n rows. No nodes are touched, so tests can call it with numbers.
//
// Coordinates: a slot's position is its top-left corner relative to the
// content's top-left corner, y growing upwards (slots below the top edge
// have negative y). With W, H the content's size and w, h a row's:
//   horizontal: Mid starts at (W - pw) / 2, LeftToRight at left and steps
//               right, RightToLeft at W - w - right and steps left;
//   vertical:   Mid starts at -(H - ph) / 2, from the top at -top and steps
//               down, from the bottom at h - H + bottom and steps up;
// where (pw, ph) is the size the slots need (GetParentRect). A grid fills
// rows first (priority Horizontal) or columns first (Vertical); a grid whose
// count is 0 puts every slot in one line instead of dividing by zero.
#include "engine/math/Vector.h"
#include "game/layout/DirInfo.h"
#include "game/layout/Item.h"
#include "game/layout/LayoutNode.h"
#include "game/layout/PaddingInfo.h"
#include "game/layout/ParentControlType.h"

#include <vector>

namespace ListView {

class LayoutPosInfo {
public:
    DirInfo dir;
    PaddingInfo paddingInfo;
    LayoutNode content;         // the content's size and pivot
    LayoutNode childLayoutNode; // the row template's size and pivot
    ParentControlType parentControlType = ParentControlType::None;
    std::vector<Item> ItemList;

    float SpaceX() const { return dir.gap_x + childLayoutNode.width; }
    float SpaceY() const { return dir.gap_y + childLayoutNode.heigh; }

    // Makes `count` slots (the list's storage is kept) and positions them.
    void SetDate(int count);
    // The size the slots of `count` rows occupy, margins included.
    Vector2 GetParentRect(int count) const;

private:
    void SetChildPosition(int count);
};

} // namespace ListView
