#include "game/economy/SpinManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "game/core/ComTool.h"

void SpinManager::Init(IProduceTimeInterface* produceTimeInterface) {
    ProduceTimeInterface = produceTimeInterface;
    spinLastResetTickData = std::make_unique<SaveLongData>("spinLastResetTickData", int64_t{0});
    adPlayCountData = std::make_unique<SaveIntData>("adPlayCountData", maxCount);
    // A stored count outside 0..10 cannot come from play: keep the player's
    // day but bring the count back into range.
    const int stored = adPlayCountData->Data();
    if (stored < 0 || stored > maxCount) {
        WarnLog(Format("adPlayCountData {0} is out of range 0..{1}; it is clamped", stored, maxCount));
        adPlayCountData->SetValue(stored < 0 ? 0 : maxCount);
    }
    CheckDailyReset();
}

bool SpinManager::CheckDailyReset() {
    if (!adPlayCountData || !spinLastResetTickData) return false;
    if (!ComTool::IsNeedReset(spinLastResetTickData->Data())) return false;
    adPlayCountData->SetValue(maxCount);
    spinLastResetTickData->SetValue(Clock::NowTicks());
    return true;
}

void SpinManager::UsePlayCount() {
    if (!adPlayCountData) return;
    adPlayCountData->SetValue(adPlayCountData->Data() > 0 ? adPlayCountData->Data() - 1 : 0);
}
