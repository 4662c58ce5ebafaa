/*
 * Counts each haptic preset and rating prompt in static state before passing it to the platform
 * layer, and clears those counts when the engine resets.
 */
#include "game/services/Haptics.h"

#include "engine/platform/Engine.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/RatingPrompt.h"
#include "game/core/SystemManager.h"

namespace {
// Registers itself during static initialisation, so no other code has to call Reset.
struct HapticsReset : EngineModule {
    HapticsReset() { Engine::RegisterModule(this); }
    void OnReset() override { GameHaptics::Reset(); }
} hapticsReset;
} // namespace

void GameHaptics::Play(HapticTypes preset) {
    // The preset's value is the index, so it must stay below the eight entries of counts_.
    ++counts_[static_cast<size_t>(preset)];
    // The engine's device haptics know three presets; the rest map to the nearest.
    switch (preset) {
    case HapticTypes::Selection: Haptics::Selection(); break;
    case HapticTypes::HeavyImpact:
    case HapticTypes::Failure: Haptics::HeavyImpact(); break;
    default: Haptics::LightImpact(); break;
    }
}
int GameHaptics::Count(HapticTypes preset) { return counts_[static_cast<size_t>(preset)]; }
void GameHaptics::ShowRatingPrompt() {
    ++ratingPrompts_;
    RatingPrompt::Show();
}

void GameHaptics::Reset() {
    initialised_ = false;
    counts_.fill(0);
    ratingPrompts_ = 0;
}
