#pragma once
// A list view: lays out one row view per record inside `content`, as a
// vertical list, a horizontal list or a grid (orientation 3), with gaps,
// inner margins and alignment; optionally it resizes the content to fit
// (ControlParentSize) or spreads the rows over it (AutoSpacingByParentSize).
// Row views are copies of the row template `childNode`, taken from a pool of
// the layout's own, so a list refilled on every opening makes no new nodes
// once it has grown to its largest size.
//
//   layout->SetData(offers);   // one row per record, in list order
//
// The row template is anchored at the content's top-left corner; a row's
// placed position is its pivot's offset from that corner (rows below the top
// edge have negative y). Each row view whose node has a component answering
// ILayoutGroupInterface<T> is handed its record through RefreshInfo(record, i).
// The slot arithmetic is LayoutPosInfo's.
#include "engine/ui/RectTransform.h"
#include "game/core/BaseMonBehaviour.h"
#include "game/layout/AlignmentType.h"
#include "game/layout/DirInfo.h"
#include "game/layout/ILayoutGroupInterface.h"
#include "game/layout/LayoutPosInfo.h"
#include "game/layout/OtherDirType.h"
#include "game/layout/PaddingInfo.h"
#include "game/layout/ParentControlType.h"
#include "game/layout/ViewDir.h"

#include <functional>
#include <optional>
#include <vector>

class BasePoolComponent;

namespace ListView {

class LayoutComponent : public BaseMonBehaviour {
public:
    static constexpr int PreparedRows = 10; // rows the pool makes in advance

    Ref<RectTransform> content;   // the container the rows are placed in
    Ref<RectTransform> childNode; // the row template: its size and pivot define every slot
    ViewDir orientation = ViewDir::Vertical;
    float gap_x = 0;
    float gap_y = 0;
    int lieCount = 0;  // grid columns
    int lineCount = 0; // grid rows
    OtherDirType otherDirType = OtherDirType::Mid;
    AlignmentType horizontalAlignmentType = AlignmentType::Mid;
    AlignmentType verticalAlignmentType = AlignmentType::LeftToRight;
    ViewDir priorityDir = ViewDir::Horizontal;
    PaddingInfo paddingInfo;
    ParentControlType parentControlType = ParentControlType::None;
    bool controlOtherOrientationSize = false;
    bool reverseArrangement = false;
    bool autoLineLie = false;

    std::optional<LayoutPosInfo> layoutInfo;
    Ref<BasePoolComponent> node_pool;

    void Awake() override;

    // Lays out one row per record: every row view goes back to the pool, the
    // content is resized when the layout controls it, then row i takes slot i
    // (slot n - 1 - i when reversed), `setterAction(row, record, i)` runs if
    // given, and the row's ILayoutGroupInterface<T> gets RefreshInfo(record, i).
    template <typename T>
    void SetData(const std::vector<T>& list,
                 const std::function<void(RectTransform*, const T&, int)>& setterAction = {}) {
        const std::vector<RectTransform*>& rows = PlaceRows(static_cast<int>(list.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            if (setterAction) setterAction(rows[i], list[i], static_cast<int>(i));
            if (auto* view = rows[i]->node->GetComponent<ILayoutGroupInterface<T>>())
                view->RefreshInfo(list[i], static_cast<int>(i));
        }
    }

    // The slot arithmetic for the content's and the row template's set
    // sizes; none (after "content is null" or "childNode is null") when the
    // template lacks one of them.
    std::optional<LayoutPosInfo> GetLayoutInfo();
    DirInfo GetDirInfo();
    // The content size that fits `count` rows.
    Vector2 GetParentSize(int count);
    // A slot's pivot position with the cross placement of a one-direction list.
    Vector2 GetWorldPos(Vector2 pos) const;
    // The row views placed by the last SetData, in record order.
    const std::vector<RectTransform*>& Rows() const { return rows_; }

private:
    bool EnsureInit();
    const std::vector<RectTransform*>& PlaceRows(int count);

    bool initialised_ = false;
    std::vector<RectTransform*> rows_;
};

} // namespace ListView
