/*
 * Plain arithmetic places the picture and maps pointers back through the same Letterbox, and
 * Present blits the target into that box on the default framebuffer.
 */
#include "engine/platform/Presenter.h"

#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"

#include <algorithm>

// A height of 1080 at 0.75 gives 810, or fbW where that is narrower.
int Presenter::PictureWidth(int fbW, int fbH, float maxAspect) {
    if (maxAspect <= 0.0f || fbH < 1) return fbW;
    return std::clamp(static_cast<int>(static_cast<float>(fbH) * maxAspect + 0.5f), 1, std::max(1, fbW));
}

// The tighter axis sets the scale: 750x1334 in 1920x1080 gives about 0.8096, so a 607x1080 box at
// x 656, y 0. A bad size returns the default 1x1 box, which keeps ToRenderPixels from dividing by
// zero.
Letterbox Presenter::Fit(int fbW, int fbH, int w, int h) {
    Letterbox b;
    if (fbW < 1 || fbH < 1 || w < 1 || h < 1) return b;
    double scale = std::min(static_cast<double>(fbW) / w, static_cast<double>(fbH) / h);
    b.w = std::max(1, static_cast<int>(w * scale + 0.5));
    b.h = std::max(1, static_cast<int>(h * scale + 0.5));
    b.x = (fbW - b.w) / 2;
    b.y = (fbH - b.h) / 2;
    return b;
}

// Points on the black bars come out below 0 or beyond the render size; they are not clamped.
Vector2 Presenter::ToRenderPixels(float fx, float fy, const Letterbox& box, int renderW, int renderH) {
    return {(fx - static_cast<float>(box.x)) * static_cast<float>(renderW) / static_cast<float>(box.w),
            (fy - static_cast<float>(box.y)) * static_cast<float>(renderH) / static_cast<float>(box.h)};
}

void Presenter::Present(RenderTexture& target, int fbW, int fbH, const Letterbox& box) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A scissor left on would limit both the clear and the blit.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, fbW, fbH);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!target.IsCreated()) return;
    const int w = target.width(), h = target.height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.DrawFramebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    const bool same = box.w == w && box.h == h;
    glBlitFramebuffer(0, 0, w, h, box.x, box.y, box.x + box.w, box.y + box.h, GL_COLOR_BUFFER_BIT,
                      same ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
