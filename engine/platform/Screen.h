#pragma once
// The screen the game renders to, in pixels (origin bottom-left, y up).
//
//   width(), height()     the render resolution: what cameras, the UI and
//                         pointer positions measure in
//   SetResolution(w, h)   asks for that render resolution; on the desktop the
//                         frame is rendered at this size and scaled to the
//                         window, headless it is simply the frame's size
//   SetResolutionScale(s) renders at s times that size (0 < s <= 1), so a
//                         lowered resolution follows the window when it
//                         changes instead of staying frozen
//   dpi                   dots per inch of the display (96 when unknown)
//   sleepTimeout          SleepTimeout::NeverSleep asks the host to keep the
//                         screen awake where its platform lets it (the
//                         window host on X11; see WindowHost.h)
//
// Hosts report their drawable size with SetHostSize; without a
// SetResolution request the render resolution follows it. Before any host
// reports, the screen is 750 x 1334 (the portrait reference size).
// Engine::Reset keeps the host size and forgets a requested resolution.

struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi() { return dpi_; }
    static void SetDpi(float value) { dpi_ = value > 0 ? value : 96.0f; }

    // Render resolution request; a size below 1 x 1 cancels the request.
    static void SetResolution(int w, int h, bool fullScreen = false);
    static bool hasRequestedResolution() { return requestedW_ > 0 && requestedH_ > 0; }
    static bool fullScreen() { return fullScreen_; }
    // A share of the resolution to render at; values outside (0, 1] mean 1.
    static void SetResolutionScale(float scale);
    static float resolutionScale() { return scale_; }

    // Hosts: the size of what they present (window framebuffer, offscreen FBO).
    static void SetHostSize(int w, int h);
    static int hostWidth() { return hostW_; }
    static int hostHeight() { return hostH_; }

    static inline int sleepTimeout = SleepTimeout::SystemSetting;

    // Engine::Reset: drops the requested resolution.
    static void Reset();

private:
    static inline int hostW_ = 750;
    static inline int hostH_ = 1334;
    static inline int requestedW_ = 0;
    static inline int requestedH_ = 0;
    static inline bool fullScreen_ = false;
    static inline float scale_ = 1.0f;
    static inline float dpi_ = 96.0f;
};
