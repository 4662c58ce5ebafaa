#pragma once
// Pictures of the game as PNG files.
//   WritePng(path, w, h, pixels)  pixels rows bottom-up (as GL reads them);
//                                 the file gets the top row first
//   Capture(path, w, h)           renders the current scene once into the
//                                 offscreen framebuffer at w x h, 4x
//                                 multisampled (making the EGL context when
//                                 there is none), and writes it. The app calls
//                                 it at the end of a headless run; for the UI
//                                 to be laid out for that size, give the
//                                 screen that size before the run
//                                 (Screen::SetHostSize(w, h)).
// Both return false with the reason in `error`.
#include "engine/math/Color.h"

#include <string>
#include <vector>

class Screenshot {
public:
    static bool WritePng(const std::string& path, int width, int height, const std::vector<Color32>& pixels,
                         std::string* error = nullptr);
    static bool Capture(const std::string& path, int width = 750, int height = 1334,
                        std::string* error = nullptr);
};
