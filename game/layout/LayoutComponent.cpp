/*
 * Measures the content and the row template, has LayoutPosInfo turn a record count into slots, and
 * puts a pooled row view in each. A filling runs through PlaceRows: set up once, return the old
 * rows, resize the content if the layout controls it, measure again, compute the slots, then take
 * and place rows. The measurements and the pool outlive a filling, and nothing is placed until
 * EnsureInit has made both.
 */
#include "game/layout/LayoutComponent.h"

#include "engine/assets/TypeRegistrar.h"
#include "game/pool/BasePoolComponent.h"

#include <algorithm>

using ListView::AlignmentType;
using ListView::LayoutComponent;
using ListView::OtherDirType;
using ListView::PaddingInfo;
using ListView::ParentControlType;
using ListView::ViewDir;
REGISTER_ENUM(ViewDir, None, Vertical, Horizontal);
REGISTER_ENUM(AlignmentType, Mid, LeftToRight, RightToLeft);
REGISTER_ENUM(OtherDirType, Mid, Top, Down);
REGISTER_ENUM(ParentControlType, None, ControlParentSize, AutoSpacingByParentSize);
REGISTER_STRUCT(PaddingInfo, left, right, top, bottom);
REGISTER_COMPONENT(LayoutComponent, content, childNode, orientation, gap_x, gap_y, lieCount, lineCount,
                   otherDirType, horizontalAlignmentType, verticalAlignmentType, priorityDir, paddingInfo,
                   parentControlType, controlOtherOrientationSize, reverseArrangement, autoLineLie);

namespace ListView {

namespace {
LayoutNode SetSizeOf(const RectTransform* rt) {
    LayoutNode n;
    const Vector2 size = rt->size();
    n.width = size.x;
    n.heigh = size.y;
    n.pivot = rt->pivot;
    return n;
}
} // namespace

void LayoutComponent::Awake() {
    BaseMonBehaviour::Awake();
    EnsureInit();
}

// The flag is set only at the end, so a layout still lacking its content or row template returns
// false and tries again on the next filling.
bool LayoutComponent::EnsureInit() {
    if (initialised_) return true;
    // A layout given its rectangles after it was created (code, not a
    // template) sets itself up on its first filling.
    layoutInfo = GetLayoutInfo();
    if (!layoutInfo) return false;
    node_pool = BasePoolComponent::Init(childNode->node, content.get(), content.get(), PreparedRows);
    initialised_ = true;
    return true;
}

std::optional<LayoutPosInfo> LayoutComponent::GetLayoutInfo() {
    if (!content) {
        ErrLog("content is null");
        return std::nullopt;
    }
    if (!childNode) {
        ErrLog("childNode is null");
        return std::nullopt;
    }
    // Rows are placed from the content's top-left corner.
    const Vector2 size = childNode->size();
    // The size is read before the anchors move, because a stretched template's size depends on
    // them. With both anchors on one point, sizeDelta is the full size, so writing it back keeps
    // the template's size.
    childNode->anchorMin = Vector2(0.0f, 1.0f);
    childNode->anchorMax = Vector2(0.0f, 1.0f);
    childNode->sizeDelta = size;
    LayoutPosInfo info;
    info.dir = GetDirInfo();
    info.paddingInfo = paddingInfo;
    info.content = SetSizeOf(content.get());
    info.childLayoutNode = SetSizeOf(childNode.get());
    info.parentControlType = parentControlType;
    return info;
}

DirInfo LayoutComponent::GetDirInfo() {
    DirInfo d;
    d.orientation = orientation;
    d.gap_x = gap_x;
    d.gap_y = gap_y;
    d.lieCount = lieCount;
    d.lineCount = lineCount;
    d.horizontalAlignmentType = horizontalAlignmentType;
    d.verticalAlignmentType = verticalAlignmentType;
    d.priorityDir = priorityDir;
    // A list has a gap on its own axis only and no grid counts. Clearing priorityDir makes
    // SetChildPosition use the record index directly.
    if (orientation == ViewDir::Vertical) {
        d.gap_x = 0;
        d.lieCount = d.lineCount = 0;
        d.horizontalAlignmentType = verticalAlignmentType;
        d.priorityDir = ViewDir::None;
    } else if (orientation == ViewDir::Horizontal) {
        d.gap_y = 0;
        d.lieCount = d.lineCount = 0;
        d.verticalAlignmentType = horizontalAlignmentType;
        d.priorityDir = ViewDir::None;
    } else if (IsGrid(orientation) && content && childNode) {
        const Vector2 c = content->size(), row = childNode->size();
        if (priorityDir == ViewDir::Vertical) {
            if (autoLineLie && row.y + gap_y > 0)
                lineCount = static_cast<int>((c.y - paddingInfo.top - paddingInfo.bottom) / (row.y + gap_y));
            d.lineCount = lineCount;
            d.lieCount = 0;
        } else if (priorityDir == ViewDir::Horizontal) {
            // A content 520 wide with margins of 10 and 10, rows 90 wide and a gap of 10 gives 500
            // / 100 = 5 columns. The result replaces the lieCount field itself, and the divisor is
            // checked against zero first.
            if (autoLineLie && row.x + gap_x > 0)
                lieCount = static_cast<int>((c.x - paddingInfo.left - paddingInfo.right) / (row.x + gap_x));
            d.lieCount = lieCount;
            d.lineCount = 0;
        }
    }
    return d;
}

Vector2 LayoutComponent::GetParentSize(int n) {
    if (!content || !childNode) return Vector2();
    const Vector2 size = content->size();
    const float w = childNode->size().x, h = childNode->size().y;
    const PaddingInfo& p = paddingInfo;
    // An empty list still gets the size of one row. Three rows 50 high with a gap of 10 and
    // margins of 5 and 5 need 5 + 5 + 50 + 60 * 2 = 180.
    const int steps = std::max(n - 1, 0);
    if (orientation == ViewDir::Vertical) {
        return Vector2(controlOtherOrientationSize ? p.left + p.right + w : size.x,
                       p.top + p.bottom + h + (h + gap_y) * steps);
    }
    if (orientation == ViewDir::Horizontal) {
        return Vector2(p.left + p.right + w + (w + gap_x) * steps,
                       controlOtherOrientationSize ? p.top + p.bottom + h : size.y);
    }
    if (IsGrid(orientation)) {
        const DirInfo d = GetDirInfo();
        // GetLineLieCount changes nothing below 3 records, so the counts are raised to at least 1
        // first. Two records in a 3-column grid still get three columns of width.
        int columns = std::max(1, d.lieCount), rows = std::max(1, d.lineCount);
        d.GetLineLieCount(n, rows, columns);
        return Vector2(p.left + p.right + w + (w + gap_x) * (columns - 1),
                       p.top + p.bottom + h + (h + gap_y) * (rows - 1));
    }
    return size;
}

// SetChildPosition moves a list's slots along its own axis only, so the placement across it is
// added here; a grid's position passes unchanged. In a content 300 wide, a row 100 wide with a
// centred pivot comes in at x = 50, and Mid adds 100 to centre it at 150.
Vector2 LayoutComponent::GetWorldPos(Vector2 pos) const {
    if (!content || !childNode) return pos;
    const Vector2 c = content->size(), row = childNode->size();
    if (orientation == ViewDir::Vertical) {
        switch (otherDirType) {
        case OtherDirType::Mid: pos.x += (c.x - row.x) / 2.0f; break;
        case OtherDirType::Top: pos.x += paddingInfo.left; break;
        case OtherDirType::Down: pos.x += c.x - row.x - paddingInfo.right; break;
        }
    } else if (orientation == ViewDir::Horizontal) {
        switch (otherDirType) {
        case OtherDirType::Mid: pos.y += (row.y - c.y) / 2.0f; break;
        case OtherDirType::Top: pos.y += -paddingInfo.top; break;
        case OtherDirType::Down: pos.y += row.y - c.y + paddingInfo.bottom; break;
        }
    }
    return pos;
}

const std::vector<RectTransform*>& LayoutComponent::PlaceRows(int n) {
    rows_.clear();
    EnsureInit();
    if (node_pool) node_pool->RecycleAllNode();
    if (parentControlType == ParentControlType::ControlParentSize && content) {
        const Vector2 size = GetParentSize(n);
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        content->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
        // Alignment is computed from the content's size, which the resize has just changed. In the
        // other modes the measurements from the set-up are used again.
        layoutInfo = GetLayoutInfo();
    }
    if (!layoutInfo || !node_pool) return rows_;
    layoutInfo->SetDate(n);
    rows_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        // Only the slots are reversed, not the records: of 5 rows, row 0 takes slot 4 and row 4
        // takes slot 0.
        const Item& slot = layoutInfo->ItemList[reverseArrangement ? n - 1 - i : i];
        Node* row = node_pool->GetNode(content.get());
        auto* rt = row ? dynamic_cast<RectTransform*>(row->transform) : nullptr;
        if (!rt) continue;
        rt->localPosition = Vector3::zero();
        rt->anchoredPosition = GetWorldPos(slot.GetPosition());
        rows_.push_back(rt);
    }
    return rows_;
}

} // namespace ListView
