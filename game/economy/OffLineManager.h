#pragma once
// Offline earnings: while the game is closed or in the background the base
// keeps "producing" gold, and a player who comes back after more than a
// minute is offered what it made, capped at five minutes of production.
//
// The last moment the game was seen running is saved ("SaveLastLoginTime",
// local-clock ticks) every 2 seconds of game time by a routine that the
// first check starts; a background pause stops the routine with the rest of
// the game, so the saved moment stays at (at most 2 s before) the moment the
// game went away. The check runs when the battle starts and on every return
// to the foreground; the first check of a run compares with the moment saved
// by the previous run.
//
//   away 61 s at 2.5 gold/s  -> the window offers 152
//   away 3 h  at 2.5 gold/s  -> 750 (capped at 300 s)
//   away 60 s, a clock set back, a first start, a rate of 0 -> no window
#include "engine/routine/Routine.h"
#include "game/core/Singleton.h"
#include "game/economy/IOfflineInterface.h"
#include "game/save/SaveValues.h"
#include "game/world/IProduceTimeInterface.h"

#include <cstdint>
#include <memory>

namespace Offline {

class OffLineManager : public Singleton<OffLineManager> {
public:
    // The most time away, in seconds, that earns gold.
    static constexpr int64_t MAXOFFLINETIME = 300;
    // An absence must be longer than this, in seconds, to be offered anything.
    static constexpr int64_t MINOFFLINETIME = 60;
    static constexpr float REFRESHTIME = 2.0f;

    // Binds the saved moment and listens for returns to the foreground.
    OffLineManager();

    void Init(IOfflineInterface* offlineInterface, IProduceTimeInterface* produceTimeInterface);

    // Offers the window when the absence and the rate allow it, then makes
    // sure the clock refresh runs.
    void CheckOfflineInfo();
    // Whole seconds since the saved moment (truncated toward zero); 0 when
    // nothing was ever saved; negative when the clock was set back.
    int64_t GetOfflineTime() const;
    void OnSwitchForeground();

    // Whether an absence of `seconds` at `rate` gold per second is offered.
    static bool CanOffer(int64_t seconds, double rate);
    // The gold offered for `seconds` away at `rate` gold per second:
    // floor(rate x min(seconds, 300)), the minimum taken in single precision.
    // 0 for an absence of 0 seconds or less.
    static double OfflineGold(double rate, int64_t seconds);

    std::unique_ptr<SaveLongData> SaveLastLoginTime;
    RoutineHandle startTime; // the running clock refresh
    IOfflineInterface* OfflineInterface = nullptr;
    IProduceTimeInterface* ProduceTimeInterface = nullptr;

private:
    Routine RefreshNowTime();
};

} // namespace Offline
