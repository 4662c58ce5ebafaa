/*
 * Works out how many screen pixels one canvas unit takes, from the mode and the screen size passed
 * in. The log-space blend is kept with its inputs, so repeated calls with unchanged values skip
 * the log2 and pow.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/platform/Screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

REGISTER_ENUM(CanvasScaler::ScaleMode, ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize);
REGISTER_ENUM(CanvasScaler::ScreenMatchMode, MatchWidthOrHeight, Expand, Shrink);
REGISTER_COMPONENT(CanvasScaler, uiScaleMode, referenceResolution, screenMatchMode, matchWidthOrHeight,
                   scaleFactor, referencePixelsPerUnit);

namespace {
// Compares bytes, so a NaN matches itself; 0 and -0 differ, which only costs a recompute.
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
} // namespace

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor > 0 ? scaleFactor : 1.0f;
    case ScaleMode::ConstantPhysicalSize:
        return Screen::dpi() / 96.0f;
    case ScaleMode::ScaleWithScreenSize:
        break;
    }
    // Keeps zero and negative sizes away from the divisions and log2 below.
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
    Blend& b = lastBlend_;
    if (b.made && SameBits(b.screen, screen) && SameBits(b.reference, referenceResolution) && SameBits(b.match, m))
        return b.scale;
    // Blending logs treats doubling and halving alike: rw = 2, rh = 0.5, m = 0.5 gives (1 + -1) /
    // 2 = 0, so scale 1, where a plain average gives 1.25.
    float logWeighted = Mathf::LerpUnclamped(std::log2(rw), std::log2(rh), m);
    b = Blend{screen, referenceResolution, m, std::pow(2.0f, logWeighted), true};
    return b.scale;
}
