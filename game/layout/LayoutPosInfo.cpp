/*
 * Computes slot positions from numbers alone. SetDate builds one Item per record, and
 * SetChildPosition then settles the grid counts, the gaps, the first slot's corner and the step
 * per axis, in that order, since later stages use earlier ones. GetParentRect supplies the
 * occupied size that Mid alignment centres.
 */
#include "game/layout/LayoutPosInfo.h"

#include <algorithm>

namespace ListView {

void LayoutPosInfo::SetDate(int count) {
    ItemList.clear();
    if (count <= 0) return;
    ItemList.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ItemList[i].childViewInfo = childLayoutNode;
        ItemList[i].index = i;
    }
    SetChildPosition(count);
}

Vector2 LayoutPosInfo::GetParentRect(int n) const {
    const float w = childLayoutNode.width, h = childLayoutNode.heigh;
    const float a = paddingInfo.left + paddingInfo.right + w;
    const float b = paddingInfo.top + paddingInfo.bottom + h;
    const int steps = std::max(n - 1, 0);
    if (parentControlType == ParentControlType::AutoSpacingByParentSize)
        return Vector2(content.width, content.heigh);
    if (IsGrid(dir.orientation)) {
        int rows = dir.lineCount, columns = dir.lieCount;
        dir.GetLineLieCount(n, rows, columns);
        // A grid short of a count still occupies one line of it.
        rows = std::max(rows, 1);
        columns = std::max(columns, 1);
        return Vector2(a + (w + dir.gap_x) * (columns - 1), b + (h + dir.gap_y) * (rows - 1));
    }
    if (dir.orientation == ViewDir::Horizontal) return Vector2(a + (w + dir.gap_x) * steps, b);
    if (dir.orientation == ViewDir::Vertical) return Vector2(a, b + (h + dir.gap_y) * steps);
    return Vector2(a, b);
}

void LayoutPosInfo::SetChildPosition(int n) {
    const float W = content.width, H = content.heigh;
    const float w = childLayoutNode.width, h = childLayoutNode.heigh;
    const PaddingInfo& p = paddingInfo;

    int rows = dir.lineCount, columns = dir.lieCount;
    // Works on local copies, so dir keeps the configured counts and a filling with another number
    // of records starts from them again.
    dir.GetLineLieCount(n, rows, columns);

    float sx = dir.gap_x, sy = dir.gap_y;
    // One record has no gap to spread, and n - 1 would be zero. Four rows 100 wide in a content
    // 460 wide without margins get (460 - 400) / 3 = 20 between them.
    if (parentControlType == ParentControlType::AutoSpacingByParentSize && n >= 2) {
        const bool grid = dir.priorityDir == ViewDir::Horizontal || dir.priorityDir == ViewDir::Vertical;
        if (grid && IsGrid(dir.orientation)) {
            // One column (or row) has no gap to spread: the set gap stays.
            if (columns > 1) sx = (W - w * columns - p.left - p.right) / (columns - 1);
            if (rows > 1) sy = (H - h * rows - p.top - p.bottom) / (rows - 1);
        } else {
            sx = (W - w * n - p.left - p.right) / (n - 1);
            sy = (H - h * n - p.top - p.bottom) / (n - 1);
        }
    }

    const Vector2 needed = GetParentRect(n);
    float x0 = 0, dx = 0, y0 = 0, dy = 0;
    // A grid has both orientation bits and runs both switches; a list runs one, and its other axis
    // keeps a start and step of 0.
    if (IsHorizontal(dir.orientation)) {
        switch (dir.horizontalAlignmentType) {
        case AlignmentType::Mid:
            x0 = (W - needed.x) / 2.0f;
            dx = sx + w;
            break;
        case AlignmentType::LeftToRight:
            x0 = p.left;
            dx = sx + w;
            break;
        case AlignmentType::RightToLeft:
            x0 = W - w - p.right;
            dx = -(sx + w);
            break;
        }
    }
    if (IsVertical(dir.orientation)) {
        switch (dir.verticalAlignmentType) {
        case AlignmentType::Mid:
            y0 = -(H - needed.y) / 2.0f;
            dy = -(sy + h);
            break;
        case AlignmentType::LeftToRight:
            y0 = -p.top;
            dy = -(sy + h);
            break;
        case AlignmentType::RightToLeft:
            // A slot is positioned by its top edge: with H = 300, h = 50 and bottom = 10 the first
            // starts at -240 and ends at -290, 10 above the content's lower edge.
            y0 = h - H + p.bottom;
            dy = sy + h;
            break;
        }
    }

    // With 3 columns filled rows first, index 4 lands in column 4 % 3 = 1 and row 4 / 3 = 1. A
    // list uses i for both, and the axis with step 0 ignores it.
    for (int i = 0; i < n; ++i) {
        int a = i, b = i;
        if (dir.priorityDir == ViewDir::Horizontal) {
            a = columns > 0 ? i % columns : 0;
            b = columns > 0 ? i / columns : 0;
        } else if (dir.priorityDir == ViewDir::Vertical) {
            a = rows > 0 ? i / rows : 0;
            b = rows > 0 ? i % rows : i;
        }
        ItemList[i].position = Vector2(x0 + dx * a, y0 + dy * b);
    }
}

} // namespace ListView
