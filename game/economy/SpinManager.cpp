/*
 * Binds the saved spin count and reset moment, refills the count when the stored day is over, and
 * drives the spin guide each frame. Init has to come first: until then the count methods change
 * nothing and OnUpdate has no guide to run.
 */
#include "game/economy/SpinManager.h"

#include "engine/core/Clock.h"
#include "game/core/ComTool.h"
#include "game/guide/SpinGuideInfoManager.h"

SpinManager::SpinManager() = default;
SpinManager::~SpinManager() = default;

void SpinManager::OnUpdate() {
    if (guideManager) guideManager->OnUpdate();
}

void SpinManager::Init(IProduceTimeInterface* produceTimeInterface) {
    ProduceTimeInterface = produceTimeInterface;
    // A repeated Init keeps the existing guide, so pointers handed out by SpinGuide() stay valid.
    if (!guideManager) guideManager = std::make_unique<SpinGuideInfoManager>(this);
    // 0: the spins were never reset; otherwise the moment of the last reset.
    spinLastResetTickData = std::make_unique<SaveLongData>("spinLastResetTickData", int64_t{0},
                                                           SaveRange<int64_t>{DateTime::MinTicks, DateTime::MaxTicks});
    // A stored count outside 0..10 cannot come from play: it is brought back into range.
    adPlayCountData = std::make_unique<SaveIntData>("adPlayCountData", maxCount, SaveRange<int>{0, maxCount});
    // Must follow both bindings, since the check returns false while either value is missing.
    CheckDailyReset();
}

bool SpinManager::CheckDailyReset() {
    if (!adPlayCountData || !spinLastResetTickData) return false;
    if (!ComTool::IsNeedReset(spinLastResetTickData->Data())) return false;
    adPlayCountData->SetValue(maxCount);
    // Without this stamp the next check would find the old day again and refill the spins each
    // time.
    spinLastResetTickData->SetValue(Clock::NowTicks());
    return true;
}

void SpinManager::UsePlayCount() {
    if (!adPlayCountData) return;
    adPlayCountData->SetValue(adPlayCountData->Data() > 0 ? adPlayCountData->Data() - 1 : 0);
}
