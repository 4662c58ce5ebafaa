/*
 * One static module, registered during static initialisation, clears both the haptic counts and
 * the rating prompt's count when the engine resets.
 */
#include "engine/platform/Haptics.h"

#include "engine/platform/Engine.h"
#include "engine/platform/RatingPrompt.h"

namespace {
struct HapticsReset : EngineModule {
    HapticsReset() { Engine::RegisterModule(this); }
    void OnReset() override {
        Haptics::ResetCounts();
        RatingPrompt::ResetCount();
    }
} hapticsReset;
} // namespace

void Haptics::ResetCounts() { selectionCount_ = lightImpactCount_ = heavyImpactCount_ = 0; }
