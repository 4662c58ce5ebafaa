#pragma once
// A layout's inner margins, in canvas units.
namespace ListView {
struct PaddingInfo {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};
} // namespace ListView
