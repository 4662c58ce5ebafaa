#pragma once
// Advert placements: the one place through which the game makes advert
// requests. This build carries no advertising bundle and shows no adverts:
// a rewarded request pays its reward at once, an interstitial request shows
// nothing, and both restart the button-press count. Whether "a rewarded
// advert is available" is the stand-in's saved setting (AdStandIn, default
// yes): while it says no, the screens that offer an advert only when one is
// available hide their advert buttons. The advert buttons' texts come from
// RewardButtonText and the notes beside them from RewardNoticeText (through
// AdRewardText on the template), so no screen promises an advert to watch.
// Each placement pays at most once per cooldown (AdStandIn): a request for a
// placement that is not back is refused, its action is not called, and its
// button says when it is back ("FREE in 2:41").
#include "game/core/SingletonMonoBehavior.h"
#include "game/economy/AdWatchType.h"

#include <functional>
#include <string>

class AdManager : public SingletonMonoBehavior<AdManager> {
public:
    // Whether a rewarded advert is available now: the stand-in's answer.
    static bool IsRewardADReady();
    // The same, and `placement` is not cooling down from its last reward.
    static bool IsRewardADReady(AdWatchType placement);
    // Whole seconds until `placement` pays again; 0 when it does now.
    static int SecondsUntilRewardAD(AdWatchType placement);
    // The button text for `placement`: RewardButtonText while it pays, and
    // "FREE in M:SS" while it is cooling down.
    static std::string RewardButtonLabel(AdWatchType placement);
    // Changes the stand-in's saved setting.
    static void SetRewardADReady(bool available);

    // A rewarded request: restarts the press count, then, unless the placement
    // is cooling down, starts its cooldown and calls `action` at once with the
    // placement, before returning. Returns whether the reward was given.
    // `showmessage` changes nothing.
    static bool ShowRewardAd(AdWatchType adWatchType, const std::function<void()>& action,
                             bool showmessage = true);
    static bool ShowRewardAd(AdWatchType adWatchType, const std::function<void(AdWatchType)>& action,
                             bool showmessage = true);
    // Asks for an interstitial advert; restarts the button press count.
    static void ShowInterstitialAD();

    // What an advert button says in this build, and the line that explains
    // it where a window has room: the reward is given, nothing is watched.
    static constexpr const char* RewardButtonText = "FREE";
    static constexpr const char* RewardNoticeText = "Free — no advert in this version";
};
