#pragma once
// Scales a root screen-space canvas with the screen.
//
//   ScaleWithScreenSize  the canvas is laid out at referenceResolution and
//                        scaled to the screen: with MatchWidthOrHeight the
//                        scale is a log-space blend of width ratio (0) and
//                        height ratio (1); Expand takes the smaller ratio
//                        (the whole reference area shows), Shrink the larger
//   ConstantPixelSize    scaleFactor as given
//   ConstantPhysicalSize the screen's dpi / 96
//
// Defaults suit this game: scale with the screen from a 750 x 1334
// portrait reference, matching width.
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{750.0f, 1334.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen (or camera view) of this size in pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    // The last log-space blend and what it was made from: every UI rect
    // asks for the scale, and the screen and the fields rarely change.
    struct Blend {
        Vector2 screen, reference;
        float match = 0.0f;
        float scale = 0.0f;
        bool made = false;
    };
    mutable Blend lastBlend_;
};
