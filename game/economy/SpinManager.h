#pragma once
// The lucky spin's daily count: ten advert spins a day. The count and the
// moment it was last reset are saved; a new calendar day (or a stored day
// that is not today, after a clock change) gives the ten spins back. The
// check runs at start-up and whenever the wheel is opened, so a game left
// running (or in the background) past midnight gets its new spins too.
//
// It also owns the spin guide (the new player's free first spin): the guide
// never completes on a polled condition (the free spin completes it) and may
// always move on; the wheel window answers where its finger points (UISpin).
#include "game/core/Singleton.h"
#include "game/economy/SpinGuideType.h"
#include "game/guide/IGuideInterface.h"
#include "game/save/SaveValues.h"
#include "game/world/IProduceTimeInterface.h"

#include <cstdint>
#include <memory>

class SpinGuideInfoManager;

class SpinManager : public Singleton<SpinManager>, public IGuideChangeInfoInterface<SpinGuideType> {
public:
    static constexpr int maxCount = 10; // advert spins a day

    // Binds "spinLastResetTickData" and "adPlayCountData", then resets the
    // count when the stored day is not today. Called once at start-up with
    // the gold rate (WorldManager), and creates the spin guide.
    void Init(IProduceTimeInterface* produceTimeInterface);
    // Per frame in battle: the spin guide's check.
    void OnUpdate();

    // The spin guide (none before Init).
    SpinGuideInfoManager* SpinGuide() const { return guideManager.get(); }
    bool CheckGuideComplete(SpinGuideType) const override { return false; }
    bool IsCanEnterNextGuideType(SpinGuideType) const override { return true; }

    SpinManager();
    ~SpinManager() override;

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
    std::unique_ptr<SpinGuideInfoManager> guideManager;
};
