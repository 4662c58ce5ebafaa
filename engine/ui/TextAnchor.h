#pragma once
// Where text sits in its rectangle, and what happens when it does not fit.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Wrap: lines break at spaces (or anywhere in CJK text, or inside a word
// longer than the line) to stay within the width. Overflow: lines only break
// at '\n'.
enum class HorizontalWrapMode { Wrap, Overflow };
// Truncate: lines below the rectangle are dropped (the first line always
// shows). Overflow: every line shows.
enum class VerticalWrapMode { Truncate, Overflow };
