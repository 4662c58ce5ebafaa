#pragma once
// The direction description a layout computes its slots from: orientation,
// gaps, grid counts (lieCount columns, lineCount rows), alignments and the
// grid's fill order.
#include "game/layout/AlignmentType.h"
#include "game/layout/ViewDir.h"

namespace ListView {
struct DirInfo {
    ViewDir orientation = ViewDir::Vertical;
    float gap_x = 0;
    float gap_y = 0;
    int lieCount = 0;  // columns
    int lineCount = 0; // rows
    AlignmentType horizontalAlignmentType = AlignmentType::Mid;
    AlignmentType verticalAlignmentType = AlignmentType::Mid;
    ViewDir priorityDir = ViewDir::None; // grid fill order: Horizontal fills rows first

    // Adjusts the grid counts to `allCount` records. Below 3 records nothing
    // changes. Rows first (Horizontal): columns = min(columns, n), rows =
    // ceil(n / columns); columns first (Vertical): columns = ceil(n / rows),
    // rows = min(rows, n). A count of 0 that would be divided by is left alone.
    void GetLineLieCount(int allCount, int& lineCount, int& lieCount) const;
};
} // namespace ListView
