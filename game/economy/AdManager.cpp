#include "game/economy/AdManager.h"

#include "engine/platform/Engine.h"

struct AdManagerReset : EngineModule {
    AdManagerReset() { Engine::RegisterModule(this); }
    void OnReset() override { AdManager::interstitialRequests_ = 0; }
};
namespace {
AdManagerReset adManagerReset;
}

void AdManager::ShowInterstitialAD() {
    BaseMonBehaviour::PressButtonCount = 0;
    ++interstitialRequests_;
}
