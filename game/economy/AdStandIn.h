#pragma once
// What stands in for the publisher's advertising bundle in this build. It
// shows no adverts: a rewarded request pays at once (AdManager). The one
// question the game puts to the bundle, whether a rewarded advert is
// available now, is answered from a setting kept in the save under
// "isRewardAdAvailable" (default yes; `bulwark --adverts yes|no` changes it),
// so the screens' "no advert now" branches can be played and tested.
//
// Every answer goes through IsRewardAdAvailable(): a rule such as a cooldown
// after each rewarded request belongs there, next to the setting, and
// AdManager's callers need not change.
#include "game/core/Singleton.h"
#include "game/save/SaveValues.h"

#include <memory>

class AdStandIn : public Singleton<AdStandIn> {
public:
    static constexpr const char* SaveKey = "isRewardAdAvailable";

    AdStandIn();

    bool IsRewardAdAvailable() const { return isRewardAdAvailable->Data(); }
    // Stores the setting; it is written with the next frame's flush.
    void SetRewardAdAvailable(bool available) { isRewardAdAvailable->SetValue(available); }

private:
    std::unique_ptr<SaveBoolData> isRewardAdAvailable;
};
