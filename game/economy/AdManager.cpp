#include "game/economy/AdManager.h"

#include "game/economy/AdStandIn.h"

bool AdManager::IsRewardADReady() { return AdStandIn::Instance()->IsRewardAdAvailable(); }

void AdManager::SetRewardADReady(bool available) { AdStandIn::Instance()->SetRewardAdAvailable(available); }

void AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void()>& action, bool showmessage) {
    std::function<void(AdWatchType)> wrapped;
    if (action) wrapped = [&action](AdWatchType) { action(); };
    ShowRewardAd(adWatchType, wrapped, showmessage);
}

void AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void(AdWatchType)>& action, bool) {
    BaseMonBehaviour::PressButtonCount = 0;
    if (action) action(adWatchType);
}

void AdManager::ShowInterstitialAD() {
    BaseMonBehaviour::PressButtonCount = 0;
}
