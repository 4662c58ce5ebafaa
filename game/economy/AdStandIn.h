#pragma once
// What stands in for the publisher's advertising bundle in this build. It
// shows no adverts: a rewarded request pays at once (AdManager). The one
// question the game puts to the bundle, whether a rewarded advert is
// available now, is answered from a setting kept in the save under
// "isRewardAdAvailable" (default yes; `bulwark --adverts yes|no` changes it),
// so the screens' "no advert now" branches can be played and tested.
//
// Real adverts are scarce, and so are the stand-in's free rewards: after a
// reward of a placement, that placement is not available again for
// CooldownSeconds of wall-clock time. The moment it is back is kept in the
// save under "adCooldownEnd_" + the placement's name (ticks of the local
// clock), so a restart does not bring it back early. A saved moment further
// ahead than one cooldown (a clock set back, an edited save) is read as one
// cooldown from now. The wheel's spins have no cooldown: the wheel keeps its
// own count of advert spins a day (SpinManager).
#include "game/core/Singleton.h"
#include "game/economy/AdWatchType.h"
#include "game/save/SaveValues.h"

#include <map>
#include <memory>

class AdStandIn : public Singleton<AdStandIn> {
public:
    static constexpr const char* SaveKey = "isRewardAdAvailable";
    static constexpr const char* CooldownKeyPrefix = "adCooldownEnd_";
    // Three minutes: a few waves of play between two free rewards of a kind,
    // so gold stays the way forward and a free reward is a treat.
    static constexpr int CooldownSeconds = 180;

    AdStandIn();

    // The saved setting alone, for any placement.
    bool IsRewardAdAvailable() const { return isRewardAdAvailable->Data(); }
    // The setting and the placement's cooldown.
    bool IsRewardAdAvailable(AdWatchType placement);
    // Stores the setting; it is written with the next frame's flush.
    void SetRewardAdAvailable(bool available) { isRewardAdAvailable->SetValue(available); }

    // Whole seconds until `placement` is back (rounded up); 0 when it is.
    int SecondsUntilAvailable(AdWatchType placement);
    // Whether `placement` cools down after a reward (every one but the wheel's).
    static bool HasCooldown(AdWatchType placement) { return placement != AdWatchType::TurnTable; }
    // Starts the placement's cooldown from now.
    void StartCooldown(AdWatchType placement);

private:
    SaveLongData& CooldownEnd(AdWatchType placement);

    std::unique_ptr<SaveBoolData> isRewardAdAvailable;
    std::map<AdWatchType, std::unique_ptr<SaveLongData>> cooldownEnds;
};
