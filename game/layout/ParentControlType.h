#pragma once
// What a layout does to its content rectangle: nothing, resize it to fit the
// rows (ControlParentSize), or spread the rows over it by computing the gaps
// (AutoSpacingByParentSize).
namespace ListView {
enum class ParentControlType { None = 0, ControlParentSize = 1, AutoSpacingByParentSize = 2 };
} // namespace ListView
