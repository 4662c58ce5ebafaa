/*
 * A static module registers itself at start-up so that an engine reset puts the four colours back.
 */
#include "engine/render/RenderSettings.h"

#include "engine/platform/Engine.h"

namespace {
struct RenderSettingsReset : EngineModule {
    RenderSettingsReset() { Engine::RegisterModule(this); }
    void OnReset() override { RenderSettings::Reset(); }
} renderSettingsReset;
} // namespace

// Keep these values equal to the header's initialisers, or a reset differs from a fresh start.
void RenderSettings::Reset() {
    ambientLight = Color(0.42f, 0.44f, 0.5f, 1.0f);
    skyColor = Color(0.36f, 0.62f, 0.92f, 1.0f);
    horizonColor = Color(0.78f, 0.88f, 0.97f, 1.0f);
    groundColor = Color(0.55f, 0.6f, 0.5f, 1.0f);
}
