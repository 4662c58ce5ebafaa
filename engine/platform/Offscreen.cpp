/*
 * One EGL context and one render target, held in state shared by the whole process, take the place
 * of a window. Init builds the context on its first call, then creates or resizes the target and
 * hands it to Renderer and its size to Screen. ReadPixels and the getters only look at that state.
 * Shutdown takes the pieces down, the context last, and also runs from a process exit hook.
 */
#include "engine/platform/Offscreen.h"

#include "engine/platform/Screen.h"
#include "engine/render/GL.h"
#include "engine/render/GpuContext.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct EglState {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE; // a 1x1 pbuffer where surfaceless contexts are not offered
    std::unique_ptr<RenderTexture> target;
    int hostW = 0, hostH = 0; // the screen size before the offscreen framebuffer became the screen
};

// Init reaches this before it registers the exit hook, so the state is built first and still
// exists when the hook calls Shutdown.
EglState& E() {
    static EglState state;
    return state;
}

// eglGetError hands out the last call's error and clears it, so call this straight after the call
// that failed. Code 0x3009 from eglMakeCurrent reads "eglMakeCurrent failed (EGL error 0x3009)".
std::string EglError(const char* what) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string(what) + " failed (EGL error " + code + ")";
}

// Pads both the list and the name with spaces so that only whole names match:
// "EGL_KHR_surfaceless" is not found in a list that holds just "EGL_KHR_surfaceless_context". A
// null list holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

// Tries the surfaceless platform first and falls through to the default display when the
// extension, the entry point or the initialisation fails. A display returned from here is already
// initialised.
EGLDisplay OpenDisplay() {
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            EGLDisplay d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
        }
    }
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (d != EGL_NO_DISPLAY && eglInitialize(d, nullptr, nullptr)) return d;
    return EGL_NO_DISPLAY;
}

// Fills the shared state step by step and leaves what it has made in place on failure; Init then
// calls DestroyContext to remove it.
bool CreateContext(std::string* error) {
    EglState& e = E();
    e.display = OpenDisplay();
    if (e.display == EGL_NO_DISPLAY) {
        if (error) *error = EglError("opening an EGL display");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        if (error) *error = EglError("eglBindAPI(OpenGL ES)");
        return false;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                    EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    if (!eglChooseConfig(e.display, configAttribs, &config, 1, &count)) count = 0;
    const char* ext = eglQueryString(e.display, EGL_EXTENSIONS);
    bool surfaceless = HasExtension(ext, "EGL_KHR_surfaceless_context");
    // Without a matching config a context can still be made if the display allows contexts with no
    // config; count stays 0 and marks that case below.
    if (count == 0 && !HasExtension(ext, "EGL_KHR_no_config_context")) {
        if (error) *error = "no EGL configuration offers OpenGL ES 3";
        return false;
    }
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    e.context = eglCreateContext(e.display, count ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttribs);
    if (e.context == EGL_NO_CONTEXT) {
        if (error) *error = EglError("creating an OpenGL ES 3.0 context");
        return false;
    }
    if (!surfaceless) {
        // A pbuffer needs a config, so with neither a config nor surfaceless contexts there is
        // nothing to make the context current on.
        if (count == 0) {
            if (error) *error = "the EGL display offers neither surfaceless contexts nor pbuffers";
            return false;
        }
        const EGLint pbufferAttribs[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
        e.surface = eglCreatePbufferSurface(e.display, config, pbufferAttribs);
        if (e.surface == EGL_NO_SURFACE) {
            if (error) *error = EglError("creating a pbuffer");
            return false;
        }
    }
    if (!eglMakeCurrent(e.display, e.surface, e.surface, e.context)) {
        if (error) *error = EglError("eglMakeCurrent");
        return false;
    }
    GpuContext::Attach();
    return true;
}

void DestroyContext() {
    EglState& e = E();
    if (e.display == EGL_NO_DISPLAY) return;
    // EGL puts off destroying a context or surface that is current, so both are released first.
    eglMakeCurrent(e.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (e.surface != EGL_NO_SURFACE) eglDestroySurface(e.display, e.surface);
    if (e.context != EGL_NO_CONTEXT) eglDestroyContext(e.display, e.context);
    // The display stays initialised for the rest of the process (the next
    // Init opens the same one): terminating it unloads the driver, which costs
    // a reload for every offscreen run and leaves the driver's own allocations
    // unreachable, so that leak checkers report them.
    e.display = EGL_NO_DISPLAY;
    e.context = EGL_NO_CONTEXT;
    e.surface = EGL_NO_SURFACE;
}
} // namespace

bool Offscreen::Init(int w, int h, std::string* error, int samples) {
    if (w < 1 || h < 1 || w > 16384 || h > 16384) {
        if (error) *error = "bad offscreen size " + std::to_string(w) + "x" + std::to_string(h);
        return false;
    }
    EglState& e = E();
    if (e.context == EGL_NO_CONTEXT) {
        if (!CreateContext(error)) {
            DestroyContext();
            return false;
        }
        // Let the context go before the program's statics (meshes, textures)
        // are destroyed, so none of them calls into a driver being torn down.
        // The renderer's state is made first so that it outlives the hook
        // (statics made after atexit registration are destroyed before it runs).
        static bool exitHook = false;
        if (!exitHook) {
            exitHook = true;
            (void)Renderer::screenTarget();
            std::atexit([] { Offscreen::Shutdown(); });
        }
    } else if (!GpuContext::current()) {
        eglMakeCurrent(e.display, e.surface, e.surface, e.context);
        GpuContext::Attach();
    }
    if (!e.target) {
        // Noted only when the target is made: on a later Init this would read the offscreen size,
        // and Shutdown could not restore the host's.
        e.hostW = Screen::hostWidth();
        e.hostH = Screen::hostHeight();
        e.target = std::make_unique<RenderTexture>(w, h, 24, samples);
        e.target->name = "Offscreen";
    } else {
        e.target->SetSize(w, h);
        e.target->antiAliasing = samples;
    }
    if (!e.target->Create()) {
        if (error) *error = "cannot make a " + std::to_string(w) + "x" + std::to_string(h) + " framebuffer";
        return false;
    }
    Screen::SetHostSize(w, h);
    Renderer::SetScreenTarget(e.target.get());
    return true;
}

bool Offscreen::ReadPixels(std::vector<Color32>& out) {
    EglState& e = E();
    if (!e.target || !GpuContext::current()) return false;
    return e.target->ReadPixels(out);
}

// Does nothing without a context, so the exit hook may follow an explicit call.
void Offscreen::Shutdown() {
    EglState& e = E();
    if (e.context == EGL_NO_CONTEXT) return;
    if (Renderer::screenTarget() == e.target.get()) Renderer::SetScreenTarget(nullptr);
    // GL objects have to go while their context exists, so the renderer's objects and the target
    // are freed before Detach and DestroyContext.
    Renderer::ReleaseGpuObjects();
    if (e.target) Screen::SetHostSize(e.hostW, e.hostH);
    e.target.reset();
    GpuContext::Detach();
    DestroyContext();
}

bool Offscreen::available() { return E().context != EGL_NO_CONTEXT && GpuContext::current(); }
int Offscreen::width() { return E().target ? E().target->width() : 0; }
int Offscreen::height() { return E().target ? E().target->height() : 0; }
RenderTexture* Offscreen::target() { return E().target.get(); }

std::string Offscreen::rendererName() {
    if (!available()) return {};
    const auto* s = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return s ? s : "";
}
