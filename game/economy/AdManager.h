#pragma once
// Advert placements: the one place through which the game makes advert
// requests. This build carries no advertising bundle and shows no adverts:
// a rewarded request pays its reward at once, an interstitial request shows
// nothing, and both restart the button-press count. Whether "a rewarded
// advert is available" comes from a setting (default yes), so the advert
// buttons show and pay at once; the texts beside them say that they give
// the reward for free (RewardButtonText).
#include "game/core/SingletonMonoBehavior.h"
#include "game/economy/AdWatchType.h"

#include <functional>

class AdManager : public SingletonMonoBehavior<AdManager> {
public:
    // Whether a rewarded advert is available now: the stand-in setting.
    static bool IsRewardADReady() { return rewardAdAvailable_; }
    // The stand-in's answer (tests and hosts that want the advert buttons hidden).
    static void SetRewardADReady(bool available) { rewardAdAvailable_ = available; }

    // A rewarded request: restarts the press count, then calls `action` at once
    // with the placement, before returning. `showmessage` changes nothing.
    static void ShowRewardAd(AdWatchType adWatchType, const std::function<void()>& action,
                             bool showmessage = true);
    static void ShowRewardAd(AdWatchType adWatchType, const std::function<void(AdWatchType)>& action,
                             bool showmessage = true);
    // Asks for an interstitial advert; restarts the button press count.
    static void ShowInterstitialAD();

    // What an advert button says in this build, so a player knows it pays at
    // once and shows nothing.
    static constexpr const char* RewardButtonText = "Free";

    static int interstitialRequests() { return interstitialRequests_; }
    static int rewardRequests() { return rewardRequests_; }

private:
    static inline bool rewardAdAvailable_ = true;
    static inline int interstitialRequests_ = 0;
    static inline int rewardRequests_ = 0;
    friend struct AdManagerReset;
};
