/*
 * Measures how long the game was away, asks for the offline window when that gap earns something,
 * and keeps the saved moment fresh while the game runs. A check reads the gap first and makes sure
 * the refresh routine runs last. No gold is added here: the window is handed the seconds, and
 * OfflineGold turns seconds and a rate into an amount.
 */
#include "game/economy/OffLineManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "game/core/CoDelegator.h"

#include <algorithm>
#include <cmath>

namespace Offline {

OffLineManager::OffLineManager() {
    SaveLastLoginTime = std::make_unique<SaveLongData>("SaveLastLoginTime", int64_t{0},
                                                       SaveRange<int64_t>{0, DateTime::MaxTicks});
    RegEvent<>(EventEnum::SwitchForeground, [this] { OnSwitchForeground(); });
}

void OffLineManager::Init(IOfflineInterface* offlineInterface, IProduceTimeInterface* produceTimeInterface) {
    OfflineInterface = offlineInterface;
    ProduceTimeInterface = produceTimeInterface;
}

int64_t OffLineManager::GetOfflineTime() const {
    const int64_t saved = SaveLastLoginTime->Data();
    // 0 is "never seen" (a moment outside the calendar read from a damaged
    // store is repaired to it when it is read).
    if (saved <= 0) return 0;
    // Integer division drops the fraction: 60.9 s away counts as 60, which CanOffer refuses
    // because it needs more than 60.
    return (Clock::NowTicks() - saved) / DateTime::TicksPerSecond;
}

bool OffLineManager::CanOffer(int64_t seconds, double rate) {
    return seconds > MINOFFLINETIME && rate > 0.0;
}

double OffLineManager::OfflineGold(double rate, int64_t seconds) {
    // Written as !(rate > 0.0) so that a NaN rate also gives 0; rate <= 0.0 would let it through.
    if (seconds <= 0 || !(rate > 0.0)) return 0.0;
    const float capped = std::min(static_cast<float>(seconds), static_cast<float>(MAXOFFLINETIME));
    return std::floor(rate * capped);
}

void OffLineManager::CheckOfflineInfo() {
    const int64_t t = GetOfflineTime();
    Log(Format("offlineTime:{0}", t));
    const double rate = ProduceTimeInterface ? ProduceTimeInterface->ProduceSpeedSec() : 0.0;
    if (CanOffer(t, rate) && OfflineInterface) OfflineInterface->ShowUIOffice(t);
    // Each return to the foreground comes through here, so the handle is tested first to keep a
    // second refresh loop from starting.
    if (!CoDelegator::IsRunning(startTime)) startTime = CoDelegator::Coroutine(RefreshNowTime(), "RefreshNowTime");
}

void OffLineManager::OnSwitchForeground() {
    CheckOfflineInfo();
}

Routine OffLineManager::RefreshNowTime() {
    while (true) {
        // The wait precedes the write, so the moment left by the previous run is not overwritten
        // as soon as the routine starts.
        co_await WaitForSeconds(REFRESHTIME);
        SaveLastLoginTime->SetValue(Clock::NowTicks());
    }
}

} // namespace Offline
