#pragma once
// Plays the game in a desktop window: GLFW with an EGL-made OpenGL ES 3.0
// context, portrait 450 x 800 by default, resizable, vsync. Each frame the
// host polls the window's events into InputInjector (mouse buttons, cursor,
// wheel, keys), calls `frame(dt)` with the real seconds since the last frame
// (no callback: Engine::Frame(dt)), and shows what the renderer drew.
//
// The game renders at Screen's resolution (Screen::SetResolution, else the
// window's framebuffer size) and the picture is scaled to fit the window,
// keeping its aspect; pointer positions are mapped back into render pixels.
// Minimising the window or moving the focus away pauses the application
// (Engine::SetApplicationPause(true)); coming back resumes it. While
// minimised no frames run. The sound device is open while the window is.
// While Screen::sleepTimeout is SleepTimeout::NeverSleep the host keeps the
// screen awake where the platform lets it: on X11 by resetting the screen
// saver's timer every 30 s; elsewhere (Wayland through GLFW) there is no way,
// and the host says so once in the log. While the window is open the
// engine's Clipboard is the desktop's.
//
// Run returns when the window is closed, Engine::Quit() is called or
// maxFrames frames have run: 0. Without a display (no X11 or Wayland) it
// returns 1 at once with error "no display: run with --headless"; other
// failures return 1 with their reason.
#include <functional>
#include <string>

struct WindowOptions {
    int width = 450;
    int height = 800;
    std::string title = "Bulwark";
    bool resizable = true;
    bool vsync = true;
    int maxFrames = 0; // 0: until closed
    // The widest picture, as width / height (0: as wide as the window). A
    // wider window shows the picture at this shape between black bars.
    float maxAspect = 0.0f;
    // Open the sound device for the run (AudioDevice); without one the game plays silently.
    bool sound = true;
};

class WindowHost {
public:
    static int Run(const WindowOptions& options, const std::function<void(double dt)>& frame = {},
                   std::string* error = nullptr);
    static int framesRun() { return framesRun_; }
    static constexpr const char* kNoDisplay = "no display: run with --headless";

private:
    static inline int framesRun_ = 0;
};
