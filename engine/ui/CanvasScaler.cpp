#include "engine/ui/CanvasScaler.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>

REGISTER_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
REGISTER_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
REGISTER_COMPONENT(CanvasScaler, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
                   scaleFactor, referencePixelsPerUnit);

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    case ScaleMode::ConstantPhysicalSize:
        return Screen::dpi() / 96.0f;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
        return std::min(rw, rh);
    case ScreenMatchMode::Shrink:
        return std::max(rw, rh);
    case ScreenMatchMode::MatchWidthOrHeight:
        break;
    }
    float m = Mathf::Clamp01(matchWidthOrHeight);
    float logWeighted = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m);
    return std::pow(2.0f, logWeighted);
}
