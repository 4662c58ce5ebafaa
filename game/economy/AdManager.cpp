/*
 * Static calls that put every availability and cooldown question to AdStandIn; the rewarded path
 * checks the cooldown, starts it, then pays.
 */
#include "game/economy/AdManager.h"

#include "engine/core/Format.h"
#include "game/core/LogClass.h"
#include "game/economy/AdStandIn.h"

bool AdManager::IsRewardADReady() { return AdStandIn::Instance()->IsRewardAdAvailable(); }

bool AdManager::IsRewardADReady(AdWatchType placement) {
    return AdStandIn::Instance()->IsRewardAdAvailable(placement);
}

int AdManager::SecondsUntilRewardAD(AdWatchType placement) {
    return AdStandIn::Instance()->SecondsUntilAvailable(placement);
}

std::string AdManager::RewardButtonLabel(AdWatchType placement) {
    const int left = SecondsUntilRewardAD(placement);
    if (left <= 0) return RewardButtonText;
    // Two digits for the seconds: 65 left reads 1:05.
    return Format("{0} in {1}:{2:D2}", std::string(RewardButtonText), left / 60, left % 60);
}

void AdManager::SetRewardADReady(bool available) { AdStandIn::Instance()->SetRewardAdAvailable(available); }

bool AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void()>& action, bool showmessage) {
    std::function<void(AdWatchType)> wrapped;
    // Capturing by reference holds because the other overload calls the wrapper before it returns.
    // An empty action stays empty, yet the cooldown still starts and the result is true.
    if (action) wrapped = [&action](AdWatchType) { action(); };
    return ShowRewardAd(adWatchType, wrapped, showmessage);
}

bool AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void(AdWatchType)>& action, bool) {
    BaseMonBehaviour::PressButtonCount = 0;
    AdStandIn* standIn = AdStandIn::Instance();
    if (standIn->SecondsUntilAvailable(adWatchType) > 0) {
        LogClass::WarnLog("广告冷却中:" + EnumName(adWatchType), "AdManager");
        return false;
    }
    // Started before the action runs, so an action that requests the same placement again is
    // refused while it cools down.
    standIn->StartCooldown(adWatchType);
    if (action) action(adWatchType);
    return true;
}

void AdManager::ShowInterstitialAD() {
    BaseMonBehaviour::PressButtonCount = 0;
}
