#pragma once
// The lucky spin's daily count: ten advert spins a day. The count and the
// moment it was last reset are saved; a new calendar day (or a stored day
// that is not today, after a clock change) gives the ten spins back. The
// check runs at start-up and whenever the wheel is opened, so a game left
// running (or in the background) past midnight gets its new spins too.
//
// The spin guide (the new player's free first spin) belongs to the tutorial;
// the wheel window asks it through its own guide hooks (UISpin).
#include "game/core/Singleton.h"
#include "game/save/SaveValues.h"
#include "game/world/IProduceTimeInterface.h"

#include <cstdint>
#include <memory>

class SpinManager : public Singleton<SpinManager> {
public:
    static constexpr int maxCount = 10; // advert spins a day

    // Binds "spinLastResetTickData" and "adPlayCountData", then resets the
    // count when the stored day is not today. Called once at start-up with
    // the gold rate (WorldManager).
    void Init(IProduceTimeInterface* produceTimeInterface);
    // Per frame in battle; the spin guide's check hangs here once it exists.
    void OnUpdate() {}

    // A new day gives the ten spins back (and restamps the reset time).
    // True when it did.
    bool CheckDailyReset();
    // One advert spin used (never below 0).
    void UsePlayCount();

    int AdPlayCountData() const { return adPlayCountData ? adPlayCountData->Data() : 0; }
    int64_t SpinLastResetTickData() const { return spinLastResetTickData ? spinLastResetTickData->Data() : 0; }

    IProduceTimeInterface* ProduceTimeInterface = nullptr;

private:
    std::unique_ptr<SaveIntData> adPlayCountData;
    std::unique_ptr<SaveLongData> spinLastResetTickData;
};
