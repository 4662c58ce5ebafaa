/*
 * The render size is worked out afresh on every call: a requested size wins over the host's, and
 * the scale then shrinks whichever was chosen. A new host size therefore shows at once unless a
 * request is in force.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace {
struct ScreenReset : EngineModule {
    ScreenReset() { Engine::RegisterModule(this); }
    void OnReset() override { Screen::Reset(); }
} screenReset;
} // namespace

namespace {
int Scaled(int size, float scale) {
    if (scale >= 1.0f) return size;
    // Rounds to the nearest pixel but keeps at least 1: 1334 at 0.3 gives 400, and 1 at 0.3 stays
    // 1.
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(size) * scale)));
}
} // namespace

int Screen::width() { return Scaled(hasRequestedResolution() ? requestedW_ : hostW_, scale_); }
int Screen::height() { return Scaled(hasRequestedResolution() ? requestedH_ : hostH_, scale_); }

// NaN fails both comparisons and so also becomes 1.
void Screen::SetResolutionScale(float scale) { scale_ = scale > 0.0f && scale < 1.0f ? scale : 1.0f; }

void Screen::SetResolution(int w, int h, bool fullScreenMode) {
    if (w < 1 || h < 1) {
        requestedW_ = requestedH_ = 0;
    } else {
        requestedW_ = w;
        requestedH_ = h;
    }
    fullScreen_ = fullScreenMode;
}

void Screen::SetHostSize(int w, int h) {
    if (w < 1 || h < 1) return; // a minimised window reports 0 x 0: keep the last size
    hostW_ = w;
    hostH_ = h;
}

void Screen::Reset() {
    requestedW_ = requestedH_ = 0;
    fullScreen_ = false;
    scale_ = 1.0f;
    sleepTimeout = SleepTimeout::SystemSetting;
}
