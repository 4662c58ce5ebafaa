/*
 * Opens a GLFW window with an OpenGL ES context and runs the frame loop inside one blocking call.
 * The GLFW callbacks reach that run's state through a single pointer, and turn events into
 * injected input or a pause. Each pass polls events, settles the picture size and letterbox, runs
 * the frame, then presents with those same values, so pointer events are mapped with the letterbox
 * of the pass before. Teardown lets go of everything that uses the window or the context before
 * those are destroyed.
 */
#include "engine/platform/WindowHost.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Presenter.h"
#include "engine/platform/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdlib>
#include <dlfcn.h>
#include <memory>

namespace {

// Lives on Run's stack. The loop writes the letterbox and render size, and the callbacks read them
// to map the pointer. A window counts as focused until GLFW reports otherwise, so the game doesn't
// start out paused.
struct WindowState {
    GLFWwindow* window = nullptr;
    Letterbox box;
    int renderW = 1, renderH = 1;
    bool iconified = false;
    bool focused = true;
    std::string glfwError;
};

// Set before GLFW starts and cleared on each way out after that, because the state it points to
// dies with Run.
WindowState* current = nullptr;

// Window coordinates (top-left origin, screen units) -> render pixels (bottom-left origin).
Vector2 ToRenderPixels(GLFWwindow* w, double cx, double cy) {
    int winW = 1, winH = 1, fbW = 1, fbH = 1;
    glfwGetWindowSize(w, &winW, &winH);
    glfwGetFramebufferSize(w, &fbW, &fbH);
    // A window with no area would divide by zero below.
    if (winW < 1 || winH < 1 || !current) return {};
    // The framebuffer can be denser than the window's units, and y flips. In a 450 x 800 window
    // with a 900 x 1600 framebuffer, the cursor at (100, 200) becomes (200, 1200).
    double fx = cx * fbW / winW;
    double fy = (winH - cy) * fbH / winH;
    return Presenter::ToRenderPixels(static_cast<float>(fx), static_cast<float>(fy), current->box, current->renderW,
                                     current->renderH);
}

// GLFW's button callback carries no position, so the cursor is asked for at that moment.
Vector2 CursorPixels(GLFWwindow* w) {
    double cx = 0, cy = 0;
    glfwGetCursorPos(w, &cx, &cy);
    return ToRenderPixels(w, cx, cy);
}

// Either reason alone pauses, and both must be gone to resume: a restored window that still lacks
// focus stays paused.
void UpdatePause() {
    if (current) Engine::SetApplicationPause(current->iconified || !current->focused);
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button < 0 || button > 2) return;
    Vector2 p = CursorPixels(w);
    if (action == GLFW_PRESS) InputInjector::MouseDown(p, button);
    else if (action == GLFW_RELEASE) InputInjector::MouseUp(p, button);
}

void OnCursor(GLFWwindow* w, double x, double y) { InputInjector::MouseMove(ToRenderPixels(w, x, y)); }

void OnScroll(GLFWwindow*, double dx, double dy) {
    InputInjector::Scroll({static_cast<float>(dx), static_cast<float>(dy)});
}

void OnKey(GLFWwindow*, int key, int, int action, int) {
    KeyCode k = InputInjector::KeyCodeFromGlfwKey(key);
    if (k == KeyCode::None) return;
    // GLFW also sends repeats for a held key. They match neither branch, so holding a key gives
    // one KeyDown.
    if (action == GLFW_PRESS) InputInjector::KeyDown(k);
    else if (action == GLFW_RELEASE) InputInjector::KeyUp(k);
}

void OnIconify(GLFWwindow*, int iconified) {
    if (!current) return;
    current->iconified = iconified == GLFW_TRUE;
    UpdatePause();
}

void OnFocus(GLFWwindow*, int focused) {
    if (!current) return;
    current->focused = focused == GLFW_TRUE;
    UpdatePause();
}

void OnGlfwError(int, const char* description) {
    if (current && description) current->glfwError = description;
}

// Pixels per inch from the primary monitor's width: 1920 pixels over 508 mm is 20 inches, so 96.
// The same 96 stands in when there is no monitor, video mode or physical width.
float MonitorDpi() {
    GLFWmonitor* m = glfwGetPrimaryMonitor();
    if (!m) return 96.0f;
    int mmW = 0, mmH = 0;
    glfwGetMonitorPhysicalSize(m, &mmW, &mmH);
    const GLFWvidmode* mode = glfwGetVideoMode(m);
    if (!mode || mmW <= 0) return 96.0f;
    return static_cast<float>(mode->width) / (static_cast<float>(mmW) / 25.4f);
}

// Reads only the environment, so it can run before GLFW is started. A variable set to an empty
// string counts as unset.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

// Keeps the screen awake while Screen::sleepTimeout asks for it. GLFW has no
// call for that. On X11 the host resets the server's screen-saver timer every
// 30 seconds, as video players do (XResetScreenSaver, found in the Xlib that
// GLFW has already loaded, so the build needs no X11 library of its own).
// Other platforms offer nothing through GLFW; the host says so once.
class ScreenAwake {
public:
    void Tick(double now) {
        if (Screen::sleepTimeout != SleepTimeout::NeverSleep) return;
        if (!looked_) Look();
        // The reset stays null where the lookup failed, which turns later ticks into nothing. The
        // very low starting time makes the first usable tick reset at once.
        if (!reset_ || now - last_ < 30.0) return;
        last_ = now;
        reset_(display_);
    }

private:
    using GetDisplay = void* (*)();
    using ResetScreenSaver = int (*)(void*);
    void Look() {
        // Marked before the search, so a failed lookup is neither repeated nor logged every frame.
        looked_ = true;
        auto getDisplay = reinterpret_cast<GetDisplay>(dlsym(RTLD_DEFAULT, "glfwGetX11Display"));
        auto reset = reinterpret_cast<ResetScreenSaver>(dlsym(RTLD_DEFAULT, "XResetScreenSaver"));
        display_ = getDisplay ? getDisplay() : nullptr;
        if (display_ && reset) {
            reset_ = reset;
            Debug::Log("window: the screen saver is held off while the game runs (X11)");
        } else {
            Debug::Log("window: this display offers no way to keep the screen awake; it may dim as usual");
        }
    }

    bool looked_ = false;
    void* display_ = nullptr;
    ResetScreenSaver reset_ = nullptr;
    double last_ = -1e9;
};
} // namespace

int WindowHost::Run(const WindowOptions& options, const std::function<void(double)>& frame, std::string* error) {
    framesRun_ = 0;
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return 1;
    };
    if (!HasDisplay()) return fail(kNoDisplay);

    WindowState state;
    // Must precede glfwInit, so that the error callback has somewhere to keep the reason if
    // starting up fails.
    current = &state;
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) {
        std::string why = state.glfwError;
        current = nullptr;
        return fail(std::string(kNoDisplay) + (why.empty() ? "" : " (" + why + ")"));
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, options.resizable ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DEPTH_BITS, 0); // the game draws into its own framebuffer
    state.window = glfwCreateWindow(std::max(1, options.width), std::max(1, options.height), options.title.c_str(),
                                    nullptr, nullptr);
    if (!state.window) {
        std::string why = "cannot open an OpenGL ES 3.0 window" + (state.glfwError.empty() ? "" : ": " + state.glfwError);
        glfwTerminate();
        current = nullptr;
        return fail(why);
    }
    // The swap interval applies to the current context, so this call has to come first.
    glfwMakeContextCurrent(state.window);
    glfwSwapInterval(options.vsync ? 1 : 0);
    GpuContext::Attach();
    Screen::SetDpi(MonitorDpi());
    glfwSetMouseButtonCallback(state.window, OnMouseButton);
    glfwSetCursorPosCallback(state.window, OnCursor);
    glfwSetScrollCallback(state.window, OnScroll);
    glfwSetKeyCallback(state.window, OnKey);
    glfwSetWindowIconifyCallback(state.window, OnIconify);
    glfwSetWindowFocusCallback(state.window, OnFocus);

    // The desktop's clipboard while the window is open.
    GLFWwindow* window = state.window;
    // Both functions hold the raw window handle, so they are replaced before the window is
    // destroyed.
    Clipboard::Install({[window](const std::string& text) { glfwSetClipboardString(window, text.c_str()); },
                        [window] {
                            const char* text = glfwGetClipboardString(window);
                            // GLFW returns null when the clipboard holds no text, and a
                            // std::string can't be built from null.
                            return std::string(text ? text : "");
                        }});

    auto target = std::make_unique<RenderTexture>(options.width, options.height, 24, 1);
    target->name = "Window";
    // The renderer gets a plain pointer while Run keeps ownership, hence the unhooking before the
    // target is freed.
    Renderer::SetScreenTarget(target.get());
    if (options.sound) AudioDevice::Open();

    double last = glfwGetTime();
    ScreenAwake awake;
    while (!glfwWindowShouldClose(state.window) && !Engine::quitRequested() &&
           (options.maxFrames <= 0 || framesRun_ < options.maxFrames)) {
        // Waits for events instead of spinning. Moving the clock along keeps the minimised time
        // out of the next dt. These passes don't count towards maxFrames, but the loop's
        // conditions are still checked, so closing works.
        if (state.iconified) {
            glfwWaitEventsTimeout(0.25);
            last = glfwGetTime();
            continue;
        }
        glfwPollEvents();
        int fbW = 0, fbH = 0;
        glfwGetFramebufferSize(state.window, &fbW, &fbH);
        Screen::SetHostSize(Presenter::PictureWidth(fbW, fbH, options.maxAspect), fbH);
        // Kept at one or more, so the target never gets an empty size.
        state.renderW = std::max(1, Screen::width());
        state.renderH = std::max(1, Screen::height());
        if (target->width() != state.renderW || target->height() != state.renderH)
            target->SetSize(state.renderW, state.renderH);
        state.box = Presenter::Fit(fbW, fbH, state.renderW, state.renderH);

        double now = glfwGetTime();
        // Measured from one frame's start to the next, so it includes presenting and any wait for
        // vsync.
        double dt = now - last;
        last = now;
        awake.Tick(now);
        if (frame) frame(dt);
        else Engine::Frame(dt);
        ++framesRun_;

        // Show the picture, scaled to fit, on black.
        Presenter::Present(*target, fbW, fbH, state.box);
        glfwSwapBuffers(state.window);
    }

    AudioDevice::Close();
    Clipboard::Install({});
    // Clears the screen target only if it is still this one; another set during the run is left
    // alone.
    if (Renderer::screenTarget() == target.get()) Renderer::SetScreenTarget(nullptr);
    // GPU objects can only be deleted while their context exists, so this and the target's release
    // come before the detach and the window's end.
    Renderer::ReleaseGpuObjects();
    target.reset();
    GpuContext::Detach();
    glfwDestroyWindow(state.window);
    glfwTerminate();
    glfwSetErrorCallback(nullptr);
    current = nullptr;
    return 0;
}
