#pragma once
// A GPU context without a window: EGL on Mesa's surfaceless platform (the
// default display as a fallback), OpenGL ES 3.0, drawing into a framebuffer
// of the requested size that the renderer treats as the screen. This is how
// headless runs take screenshots and tests look at rendered pixels; on a
// machine without a GPU Mesa's software rasteriser does the work.
//
//   Offscreen::Init(750, 1334, &error)   make the context (once) and the
//                                        screen framebuffer; calling it again
//                                        only changes the size
//   Renderer::RenderFrame()              (or Engine::Frame) draws into it
//   Offscreen::ReadPixels(pixels)        reads it back, rows bottom-up
//   Offscreen::Shutdown()                frees everything (the screen size
//                                        goes back to what it was); Init may
//                                        run again
//
// Screen::width/height follow the framebuffer's size while it is the
// screen. While the context is current every Engine::Frame renders. Failures return false with a reason in `error`; nothing throws.
#include "engine/math/Color.h"

#include <string>
#include <vector>

class RenderTexture;

class Offscreen {
public:
    // `samples` > 1 asks for multisampled drawing (clamped to what the
    // context offers).
    static bool Init(int width, int height, std::string* error = nullptr, int samples = 1);
    static bool ReadPixels(std::vector<Color32>& out);
    static void Shutdown();

    static bool available();
    static int width();
    static int height();
    static RenderTexture* target();
    // The GL renderer's name ("llvmpipe (LLVM ...)"), for logs.
    static std::string rendererName();
};
