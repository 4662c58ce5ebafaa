#pragma once
// Plays the game in a web page (WebAssembly): the page's canvas is the
// window, WebGL 2 the OpenGL ES 3.0 context. The browser drives the frames:
// each animation frame the host applies the canvas's size, calls
// Engine::Frame(dt) with the real seconds since the last frame and shows the
// picture. Run() sets this up and returns at once; the frames go on after
// the program's main() has returned, for as long as the page is open.
//
// The canvas fills the page (the page's style sizes it); the host renders at
// its size in device pixels (CSS size x devicePixelRatio) and follows resizes
// and zoom. As in the desktop window, the picture is at most `maxAspect`
// wide (width / height) and shows between black bars in a wider page.
//
// Input: touches (every finger, with its id) and the mouse, mapped into
// render pixels (origin bottom-left). A touch makes the device handheld for
// the game (Input::isHandheld, the touch path), the mouse makes it a desktop
// again, so a laptop with a touch screen works either way. Keys are not read.
//
// A hidden tab (another tab, the phone's home screen) pauses the application
// (Engine::SetApplicationPause(true): the store commits); showing it again
// resumes it, and the wall clock has moved on by the time away. The page
// being closed ends the game as the desktop's exit does (Engine::Shutdown). Haptics go to navigator.vibrate where
// the browser has it.
#include <string>

struct WebOptions {
    // The canvas, as a CSS selector.
    std::string canvas = "#canvas";
    float maxAspect = 0.75f;
};

// The work of each frame (the engine's frame and showing it, ms) and the
// time between frames.
struct WebFrameTimes {
    int frames = 0;
    double workMeanMs = 0, workMaxMs = 0, intervalMeanMs = 0;
};

class WebHost {
public:
    // Creates the WebGL 2 context and starts the frames. 1 with `error` set
    // when the browser offers no WebGL 2.
    static int Run(const WebOptions& options, std::string* error = nullptr);
    static int framesRun() { return framesRun_; }
    // A point in render pixels (origin bottom-left) as a point of the page
    // (CSS pixels, origin top-left), where a pointer would touch it.
    static bool ToPagePoint(float x, float y, double& pageX, double& pageY);

    // How long frames took since the last call (see WebFrameTimes).
    static WebFrameTimes TakeFrameTimes();

private:
    static inline int framesRun_ = 0;
    static inline WebFrameTimes times_;
    friend struct WebHostFrames;
};
