#pragma once
// Scene-wide render settings: the ambient light every lit surface gets, and
// the colours of the sky cameras with Skybox clear flags draw (a gradient
// from the horizon up to the zenith, and down to the ground colour).
// Engine::Reset restores the defaults.
#include "engine/math/Color.h"

class RenderSettings {
public:
    static inline Color ambientLight = Color(0.42f, 0.44f, 0.5f, 1.0f);
    static inline Color skyColor = Color(0.36f, 0.62f, 0.92f, 1.0f);
    static inline Color horizonColor = Color(0.78f, 0.88f, 0.97f, 1.0f);
    static inline Color groundColor = Color(0.55f, 0.6f, 0.5f, 1.0f);

    static void Reset();
};
