#pragma once
// Advert placements. The publisher's advertising bundle is not part of this
// build: its stand-in answers from a setting whether a rewarded advert is
// available, and an interstitial request only restarts the press count.
#include "game/core/SingletonMonoBehavior.h"

class AdManager : public SingletonMonoBehavior<AdManager> {
public:
    // Asks for an interstitial advert; restarts the button press count.
    static void ShowInterstitialAD();
    static int interstitialRequests() { return interstitialRequests_; }

private:
    static inline int interstitialRequests_ = 0;
    friend struct AdManagerReset;
};
