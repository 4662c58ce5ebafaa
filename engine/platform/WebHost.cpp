#include "engine/platform/WebHost.h"

#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Presenter.h"
#include "engine/platform/Screen.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/storage/PlayerPrefs.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

struct WebHostFrames {
    static void Count(double workMs, double intervalMs) {
        ++WebHost::framesRun_;
        WebFrameTimes& t = WebHost::times_;
        ++t.frames;
        t.workMeanMs += workMs; // a sum until taken
        t.workMaxMs = std::max(t.workMaxMs, workMs);
        t.intervalMeanMs += intervalMs;
    }
};

namespace {

// clang-format off
EM_JS(void, bulwark_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// Where the canvas is on the page, in CSS pixels.
EM_JS(void, bulwark_canvas_rect, (const char* selector, double* rect), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const r = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAPF64[rect >> 3] = r.left;
    HEAPF64[(rect >> 3) + 1] = r.top;
    HEAPF64[(rect >> 3) + 2] = r.width;
    HEAPF64[(rect >> 3) + 3] = r.height;
});

// Whether the main pointer is a finger (phones, tablets).
EM_JS(int, bulwark_coarse_pointer, (), {
    return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0;
});

// The browser's clipboard. A copy goes to the system's clipboard where the
// page may write it (a secure page, within the tap that asked), otherwise
// through a hidden text field; a page cannot read the clipboard without a
// permission, so a paste is asked for in the browser's own text box, where a
// phone offers its paste.
EM_JS(void, bulwark_clipboard_write, (const char* text), {
    const s = UTF8ToString(text);
    const fallback = () => {
        const field = document.createElement("textarea");
        field.value = s;
        field.setAttribute("readonly", "");
        field.style.position = "fixed";
        field.style.opacity = "0";
        document.body.appendChild(field);
        field.select();
        try { document.execCommand("copy"); } catch (e) {}
        field.remove();
    };
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext)
        navigator.clipboard.writeText(s).catch(fallback);
    else
        fallback();
});

// Asks for a pasted text; its length in UTF-8 bytes (0 when cancelled).
EM_JS(int, bulwark_clipboard_ask, (), {
    const s = window.prompt("Paste a save code (it starts with BW1.)", "");
    Module.bulwarkPasted = s ? String(s).trim() : "";
    return lengthBytesUTF8(Module.bulwarkPasted);
});

EM_JS(void, bulwark_clipboard_take, (char* out, int size), {
    stringToUTF8(Module.bulwarkPasted || "", out, size);
    Module.bulwarkPasted = "";
});

EM_JS(void, bulwark_first_frame, (), {
    if (Module.firstFrame) Module.firstFrame();
});
// clang-format on

struct PageState {
    WebOptions options;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<RenderTexture> target;
    // The canvas on the page (CSS pixels) and its framebuffer (device pixels).
    double left = 0, top = 0, cssW = 1, cssH = 1;
    int fbW = 1, fbH = 1;
    Letterbox box;
    int renderW = 1, renderH = 1;
    double lastFrame = -1; // the animation frame's time stamp, ms; < 0 right after a start or resume
};

PageState* page = nullptr;

// A point of the page (CSS pixels, origin top-left) in render pixels.
Vector2 ToRenderPixels(double clientX, double clientY) {
    if (!page || page->cssW <= 0 || page->cssH <= 0) return {};
    double fx = (clientX - page->left) * page->fbW / page->cssW;
    double fy = (page->cssH - (clientY - page->top)) * page->fbH / page->cssH;
    return Presenter::ToRenderPixels(static_cast<float>(fx), static_cast<float>(fy), page->box, page->renderW,
                                     page->renderH);
}

// Sizes the canvas to its CSS box in device pixels, and the picture to it.
void FollowCanvas() {
    double rect[4] = {0, 0, 0, 0};
    bulwark_canvas_rect(page->options.canvas.c_str(), rect);
    page->left = rect[0];
    page->top = rect[1];
    page->cssW = std::max(1.0, rect[2]);
    page->cssH = std::max(1.0, rect[3]);
    const double ratio = std::max(0.25, emscripten_get_device_pixel_ratio());
    const int fbW = std::max(1, static_cast<int>(std::lround(page->cssW * ratio)));
    const int fbH = std::max(1, static_cast<int>(std::lround(page->cssH * ratio)));
    if (fbW != page->fbW || fbH != page->fbH) {
        emscripten_set_canvas_element_size(page->options.canvas.c_str(), fbW, fbH);
        page->fbW = fbW;
        page->fbH = fbH;
    }
    Screen::SetDpi(static_cast<float>(96.0 * ratio));
    Screen::SetHostSize(Presenter::PictureWidth(fbW, fbH, page->options.maxAspect), fbH);
    page->renderW = std::max(1, Screen::width());
    page->renderH = std::max(1, Screen::height());
    if (page->target->width() != page->renderW || page->target->height() != page->renderH)
        page->target->SetSize(page->renderW, page->renderH);
    page->box = Presenter::Fit(fbW, fbH, page->renderW, page->renderH);
}

EM_BOOL OnAnimationFrame(double time, void*) {
    if (!page) return EM_FALSE;
    if (Engine::quitRequested()) return EM_FALSE;
    FollowCanvas();
    const double dt = page->lastFrame < 0 ? 1.0 / 60.0 : std::max(0.0, (time - page->lastFrame) / 1000.0);
    page->lastFrame = time;
    const double start = emscripten_get_now();
    Engine::Frame(dt);
    Presenter::Present(*page->target, page->fbW, page->fbH, page->box);
    if (WebHost::framesRun() == 0) bulwark_first_frame();
    WebHostFrames::Count(emscripten_get_now() - start, dt * 1000.0);
    return EM_TRUE;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    Input::isHandheld = true;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const int finger = static_cast<int>(t.identifier);
        const Vector2 p = ToRenderPixels(t.clientX, t.clientY);
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART: InputInjector::TouchBegin(finger, p); break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE: InputInjector::TouchMove(finger, p); break;
        case EMSCRIPTEN_EVENT_TOUCHEND: InputInjector::TouchEnd(finger, p); break;
        default: InputInjector::TouchCancel(finger, p); break;
        }
    }
    return EM_TRUE; // no scrolling, no zooming, no mouse events made up from the touch
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    const Vector2 p = ToRenderPixels(e->clientX, e->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (button < 0) return EM_FALSE;
        Input::isHandheld = false;
        InputInjector::MouseDown(p, button);
        return EM_TRUE;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (button < 0) return EM_FALSE;
        InputInjector::MouseUp(p, button);
        return EM_FALSE;
    default: InputInjector::MouseMove(p); return EM_FALSE;
    }
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
    // Lines or pages count as notches; pixels as a notch per 100.
    const double notches = e->deltaMode == DOM_DELTA_PIXEL ? e->deltaY / 100.0 : e->deltaY;
    InputInjector::Scroll({0.0f, static_cast<float>(-notches)});
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    // A game that has stopped (its save replaced) must not wake to write.
    if (Engine::quitRequested()) return EM_FALSE;
    Engine::SetApplicationPause(e->hidden != 0);
    // The first frame after coming back is a normal one: the time away
    // reaches the game through the wall clock, not as one long frame.
    if (page) page->lastFrame = -1;
    return EM_FALSE;
}

const char* OnBeforeUnload(int, const void*, void*) {
    // The page is closing: the game ends as it does on the desktop, so every
    // value still waiting for its frame is written before the store commits
    // and closes. A game that has stopped (its save replaced) writes nothing.
    if (Engine::quitRequested())
        PlayerPrefs::Save();
    else
        Engine::Shutdown();
    return nullptr; // no "leave the page?" question
}

void Vibrate(int milliseconds) { bulwark_vibrate(milliseconds); }

// A save code is a few kilobytes; a paste far larger than any save is no code.
constexpr int kMaxPaste = 4 << 20;

std::string AskForPaste() {
    const int bytes = bulwark_clipboard_ask();
    if (bytes <= 0 || bytes > kMaxPaste) return {};
    std::string text(static_cast<size_t>(bytes) + 1, '\0');
    bulwark_clipboard_take(text.data(), bytes + 1);
    text.resize(static_cast<size_t>(bytes));
    return text;
}

} // namespace

bool WebHost::ToPagePoint(float x, float y, double& pageX, double& pageY) {
    if (!page || page->renderW < 1 || page->renderH < 1) return false;
    const Letterbox& b = page->box;
    const double fx = b.x + static_cast<double>(x) * b.w / page->renderW;
    const double fy = b.y + static_cast<double>(y) * b.h / page->renderH;
    pageX = page->left + fx * page->cssW / page->fbW;
    pageY = page->top + page->cssH - fy * page->cssH / page->fbH;
    return true;
}

WebFrameTimes WebHost::TakeFrameTimes() {
    WebFrameTimes t = times_;
    if (t.frames > 0) {
        t.workMeanMs /= t.frames;
        t.intervalMeanMs /= t.frames;
    }
    times_ = {};
    return t;
}

int WebHost::Run(const WebOptions& options, std::string* error) {
    framesRun_ = 0;
    static PageState state;
    state.options = options;
    const char* canvas = state.options.canvas.c_str();

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_FALSE; // the game draws into its own framebuffer
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    state.context = emscripten_webgl_create_context(canvas, &attributes);
    if (state.context <= 0) {
        if (error) *error = "this browser offers no WebGL 2";
        return 1;
    }
    emscripten_webgl_make_context_current(state.context);
    GpuContext::Attach();
    page = &state;

    state.target = std::make_unique<RenderTexture>(Screen::width(), Screen::height(), 24, 1);
    state.target->name = "Window";
    Renderer::SetScreenTarget(state.target.get());
    Input::isHandheld = bulwark_coarse_pointer() != 0;
    Haptics::SetMotor(Vibrate);
    Clipboard::Install({[](const std::string& text) { bulwark_clipboard_write(text.c_str()); }, AskForPaste});

    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, OnMouse);
    // Moves and releases are followed on the whole page, so a drag that
    // leaves the canvas still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(canvas, nullptr, EM_TRUE, OnWheel);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    emscripten_set_beforeunload_callback(nullptr, OnBeforeUnload);

    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
