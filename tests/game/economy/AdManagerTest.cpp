#include "support/EngineFixture.h"

#include "game/core/BaseMonBehaviour.h"
#include "game/economy/AdManager.h"

#include <vector>

namespace {
class AdTest : public EngineTest {};
} // namespace

TEST_F(AdTest, RewardedRequestPaysOnceWithItsPlacementBeforeReturning) {
    std::vector<AdWatchType> paid;
    BaseMonBehaviour::PressButtonCount = 7;
    AdManager::ShowRewardAd(
        AdWatchType::UpGrade, [&](AdWatchType t) { paid.push_back(t); }, true);
    EXPECT_EQ(paid, (std::vector<AdWatchType>{AdWatchType::UpGrade}));
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);

    int plain = 0;
    AdManager::ShowRewardAd(
        AdWatchType::AddItem, [&] { ++plain; }, true);
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(AdManager::rewardRequests(), 2);
}

TEST_F(AdTest, RequestWithoutActionOnlyRestartsThePressCount) {
    BaseMonBehaviour::PressButtonCount = 12;
    AdManager::ShowRewardAd(AdWatchType::Offline, std::function<void()>{}, true);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
    BaseMonBehaviour::PressButtonCount = 12;
    AdManager::ShowRewardAd(AdWatchType::Offline, std::function<void(AdWatchType)>{}, false);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
    EXPECT_EQ(AdManager::interstitialRequests(), 0);
}

TEST_F(AdTest, AfterAnyRequestTwentyOneMorePressesAskForTheNextInterstitial) {
    for (int kind = 0; kind < 2; ++kind) {
        BaseMonBehaviour::PressButtonCount = 15;
        if (kind == 0)
            AdManager::ShowRewardAd(AdWatchType::TurnTable, [] {});
        else
            AdManager::ShowInterstitialAD();
        int before = AdManager::interstitialRequests();
        for (int i = 0; i < 20; ++i)
            BaseMonBehaviour::AddPressButtonCount();
        EXPECT_EQ(AdManager::interstitialRequests(), before) << kind;
        BaseMonBehaviour::AddPressButtonCount();
        EXPECT_EQ(AdManager::interstitialRequests(), before + 1) << kind;
        EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
    }
}

TEST_F(AdTest, AvailabilityComesFromTheSettingAndDefaultsToYes) {
    EXPECT_TRUE(AdManager::IsRewardADReady());
    AdManager::SetRewardADReady(false);
    EXPECT_FALSE(AdManager::IsRewardADReady());
    Engine::Reset();
    EXPECT_TRUE(AdManager::IsRewardADReady());
}
