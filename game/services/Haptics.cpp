#include "game/services/Haptics.h"

#include "engine/platform/Engine.h"
#include "game/core/SystemManager.h"

namespace {
struct HapticsReset : EngineModule {
    HapticsReset() { Engine::RegisterModule(this); }
    void OnReset() override { GameHaptics::Reset(); }
} hapticsReset;
} // namespace

void GameHaptics::Play(HapticTypes preset) { ++counts_[static_cast<size_t>(preset)]; }
int GameHaptics::Count(HapticTypes preset) { return counts_[static_cast<size_t>(preset)]; }
void GameHaptics::Reset() {
    initialised_ = false;
    counts_.fill(0);
    ratingPrompts_ = 0;
}
