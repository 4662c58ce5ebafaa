#pragma once
// How a host shows the game's picture: the renderer draws into a render
// target of Screen's size; the host scales that picture to fit its
// framebuffer (window, canvas), keeping its shape, on black. Pointer
// positions go the other way, from framebuffer pixels into render pixels.
#include "engine/math/Vector.h"

class RenderTexture;

// Where the picture goes in the framebuffer (pixels, origin bottom-left).
struct Letterbox {
    int x = 0, y = 0, w = 1, h = 1;
};

class Presenter {
public:
    // The picture's width in a framebuffer of fbW x fbH: no wider than
    // maxAspect (width / height; 0: any shape) allows.
    static int PictureWidth(int fbW, int fbH, float maxAspect);
    // The largest box of the picture's shape (w x h) that fits, centred.
    static Letterbox Fit(int fbW, int fbH, int w, int h);
    // A framebuffer point (origin bottom-left) in render pixels.
    static Vector2 ToRenderPixels(float fx, float fy, const Letterbox& box, int renderW, int renderH);
    // Clears the default framebuffer to black and draws target into box.
    static void Present(RenderTexture& target, int fbW, int fbH, const Letterbox& box);
};
