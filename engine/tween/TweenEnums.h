#pragma once
// The options of the tweening library (Tween.h).

// Easing of a tween's progress: Robert Penner's set. Tweens start with
// Tween::defaultEase (OutQuad); sequences ease their timeline Linearly.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a looping tween does at the end of each loop.
enum class LoopType {
    Restart, // start over from the start value
    Yoyo,    // play backwards, then forwards again, ...
};

// How a rotation tween turns.
enum class RotateMode {
    Fast,          // the shortest way to the end rotation (never beyond 360)
    FastBeyond360, // the Euler angles themselves, so (0, 0, 720) turns twice
    WorldAxisAdd,  // adds the Euler angles about the world axes to the start rotation
    LocalAxisAdd,  // adds the Euler angles about the node's own axes to the start rotation
};

// The shape of a path tween between its points.
enum class PathType {
    Linear,     // straight lines
    CatmullRom, // a smooth curve through every point
};
