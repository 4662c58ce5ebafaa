#include "engine/platform/Screen.h"

#include "engine/platform/Engine.h"

namespace {
struct ScreenReset : EngineModule {
    ScreenReset() { Engine::RegisterModule(this); }
    void OnReset() override { Screen::Reset(); }
} screenReset;
} // namespace

int Screen::width() { return hasRequestedResolution() ? requestedW_ : hostW_; }
int Screen::height() { return hasRequestedResolution() ? requestedH_ : hostH_; }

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
    sleepTimeout = SleepTimeout::SystemSetting;
}
