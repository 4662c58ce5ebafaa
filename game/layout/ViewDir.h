#pragma once
// How a layout lays its rows out: a vertical list, a horizontal list, or a
// grid (the value 3: both bits).
namespace ListView {
enum class ViewDir { None = 0, Vertical = 1, Horizontal = 2 };
constexpr bool IsVertical(ViewDir d) { return (static_cast<int>(d) & 1) != 0; }
constexpr bool IsHorizontal(ViewDir d) { return (static_cast<int>(d) & 2) != 0; }
constexpr bool IsGrid(ViewDir d) { return static_cast<int>(d) == 3; }
} // namespace ListView
