#include "game/economy/AdManager.h"

#include "engine/platform/Engine.h"

struct AdManagerReset : EngineModule {
    AdManagerReset() { Engine::RegisterModule(this); }
    void OnReset() override {
        AdManager::interstitialRequests_ = 0;
        AdManager::rewardRequests_ = 0;
        AdManager::rewardAdAvailable_ = true;
    }
};
namespace {
AdManagerReset adManagerReset;
}

void AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void()>& action, bool showmessage) {
    std::function<void(AdWatchType)> wrapped;
    if (action) wrapped = [&action](AdWatchType) { action(); };
    ShowRewardAd(adWatchType, wrapped, showmessage);
}

void AdManager::ShowRewardAd(AdWatchType adWatchType, const std::function<void(AdWatchType)>& action, bool) {
    BaseMonBehaviour::PressButtonCount = 0;
    ++rewardRequests_;
    if (action) action(adWatchType);
}

void AdManager::ShowInterstitialAD() {
    BaseMonBehaviour::PressButtonCount = 0;
    ++interstitialRequests_;
}
