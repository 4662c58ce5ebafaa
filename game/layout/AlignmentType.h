#pragma once
// Where a layout's block of slots starts on an axis. On the vertical axis
// LeftToRight means from the top and RightToLeft from the bottom.
namespace ListView {
enum class AlignmentType { Mid = 0, LeftToRight = 1, RightToLeft = 2 };
} // namespace ListView
