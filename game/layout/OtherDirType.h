#pragma once
// Placement across a one-direction list: for a vertical list Top is the left
// edge and Down the right edge; for a horizontal list the top and the bottom.
namespace ListView {
enum class OtherDirType { Mid = 0, Top = 1, Down = 2 };
} // namespace ListView
