/*
 * Checks that a rewarded request pays its callback inside the call, that each kind of advert
 * request restarts the shared button-press count, and that availability is a saved setting. The
 * count is a static of BaseMonBehaviour, so the tests set it to a nonzero value first to make a
 * restart visible. The last test checks how advert wording is filled into button texts.
 */
#include "support/EngineFixture.h"

#include "game/core/BaseMonBehaviour.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/economy/AdManager.h"
#include "game/economy/AdRewardText.h"
#include "game/economy/AdStandIn.h"
#include "game/save/LocalSave.h"

#include <string>

#include <vector>

namespace {
class AdTest : public EngineTest {};
} // namespace

TEST_F(AdTest, RewardedRequestPaysOnceWithItsPlacementBeforeReturning) {
    std::vector<AdWatchType> paid;
    BaseMonBehaviour::PressButtonCount = 7;
    AdManager::ShowRewardAd(
        AdWatchType::UpGrade, [&](AdWatchType t) { paid.push_back(t); }, true);
    // Read directly after the call with no frame between. One element means one payment, and its
    // value shows that the placement was handed through.
    EXPECT_EQ(paid, (std::vector<AdWatchType>{AdWatchType::UpGrade}));
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);

    int plain = 0;
    // A callback without parameters selects the other overload, which pays the same way but passes
    // no placement.
    AdManager::ShowRewardAd(
        AdWatchType::AddItem, [&] { ++plain; }, true);
    EXPECT_EQ(plain, 1);
}

TEST_F(AdTest, RequestWithoutActionOnlyRestartsThePressCount) {
    BaseMonBehaviour::PressButtonCount = 12;
    // Calling an empty std::function throws, so the request has to test it first. The typed empty
    // objects pick one overload each.
    AdManager::ShowRewardAd(AdWatchType::Offline, std::function<void()>{}, true);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
    BaseMonBehaviour::PressButtonCount = 12;
    AdManager::ShowRewardAd(AdWatchType::Offline, std::function<void(AdWatchType)>{}, false);
    EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0);
}

TEST_F(AdTest, AfterAnyRequestTwentyOneMorePressesAskForTheNextInterstitial) {
    for (int kind = 0; kind < 2; ++kind) {
        // Starting from 15 matters: without the restart, twenty more presses would pass the limit
        // on the way and not end at exactly 20.
        BaseMonBehaviour::PressButtonCount = 15;
        if (kind == 0)
            AdManager::ShowRewardAd(AdWatchType::TurnTable, [] {});
        else
            AdManager::ShowInterstitialAD();
        EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0) << kind;
        // The 21st press asks for an interstitial, which restarts the count.
        for (int i = 0; i < 20; ++i)
            BaseMonBehaviour::AddPressButtonCount();
        EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 20) << kind;
        BaseMonBehaviour::AddPressButtonCount();
        EXPECT_EQ(BaseMonBehaviour::PressButtonCount, 0) << kind;
    }
}

TEST_F(AdTest, AvailabilityIsASavedSettingThatDefaultsToYes) {
    EXPECT_TRUE(AdManager::IsRewardADReady());
    AdManager::SetRewardADReady(false);
    EXPECT_FALSE(AdManager::IsRewardADReady());
    LocalSave::Instance()->OnUpdate(); // the frame's flush
    // The fallback of -1 shows that a 0 was really written and not just assumed.
    EXPECT_EQ(PlayerPrefs::GetInt(AdStandIn::SaveKey, -1), 0);

    // A later run reads it back from the save.
    Engine::Reset();
    // The reset ends the first run, and the 0 is then written straight to the store, so the answer
    // below must be read from there.
    PlayerPrefs::SetInt(AdStandIn::SaveKey, 0);
    EXPECT_FALSE(AdManager::IsRewardADReady());
    AdManager::SetRewardADReady(true);
    LocalSave::Instance()->OnUpdate();
    EXPECT_EQ(PlayerPrefs::GetInt(AdStandIn::SaveKey, -1), 1);
}

TEST_F(AdTest, AdvertWordsComeFromTheStandIn) {
    struct Case {
        const char* format;
        std::string text;
    };
    const std::string button = AdManager::RewardButtonText, notice = AdManager::RewardNoticeText;
    // {0} stands for the button wording and {1} for the notice; other text, including the line
    // break, passes through unchanged.
    for (const auto& [format, text] : {Case{"{0}", button}, {"RETRY\n{0}", "RETRY\n" + button}, {"{1}", notice}})
        EXPECT_EQ(AdRewardText::Compose(format), text) << format;
    // Leaving out the first letter makes the search match both "Watch" and "watch".
    EXPECT_EQ(button.find("atch"), std::string::npos) << "nothing is watched";
    EXPECT_NE(notice.find("no advert"), std::string::npos);
}
