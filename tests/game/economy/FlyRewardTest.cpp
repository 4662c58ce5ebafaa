// Flying gifts: the manager's clock and choice, the gift's flight, its offer
// and the waiting list of declined offers on the battle screen.
#include "../ui/GameUITest.h"
#include "support/ShippedBattle.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/battle/BuffManager.h"
#include "game/battle/MonsterComponent.h"
#include "game/battle/RampartComponent.h"
#include "game/battle/WorldComponent.h"
#include "game/core/BigNumber.h"
#include "game/core/EventManager.h"
#include "game/economy/FlyGoldMgr.h"
#include "game/pool/BasePoolComponent.h"
#include "game/ui/FlyReward.h"
#include "game/ui/UIEffect.h"
#include "game/ui/UIFlyGoldGif.h"
#include "game/ui/UIFlyReward.h"
#include "game/ui/UIPlay.h"
#include "game/ui/WaitMainFlyComponent.h"
#include "game/world/ClientInfo.h"
#include "game/world/ComplexSeatInfo.h"
#include "game/world/WorldManager.h"

#include <cmath>
#include <map>
#include <set>

using namespace FlyGold;

namespace {
// The fixture passes this list to Init, and draws are made only from it. AddItem and Test are left
// out; the tests that need them set them directly with SetFlyInfo.
const std::vector<FlyRewardType> kOffered = {FlyRewardType::Coin, FlyRewardType::Speed, FlyRewardType::Boost,
                                             FlyRewardType::AutoCollect};
}

// The manager alone, with stand-ins for the base and the rate.
class FlyGoldMgrTest : public EngineTest, public IFlyInterface, public IProduceTimeInterface {
protected:
    // The fixture passes itself to Init twice, once as the source of launch rules and times and
    // once as the source of the production rate. The buff kinds are registered first, since the
    // tests add time to them and the manager's draw depends on which are running.
    void SetUp() override {
        EngineTest::SetUp();
        Buff::BuffManager::Instance()->Init({BuffType::Speed, BuffType::Boost, BuffType::AutoCollect});
        mgr = FlyGoldMgr::Instance();
        mgr->Init(this, this, kOffered);
        // The event carries no argument, so the handler reads the kind back from the manager. That
        // works only because the kind is set before the event goes out. The size of launched is
        // therefore the number of launches.
        EventManager::Instance()->RegisterEvent<>(EventEnum::FlyReward, this, [this] { launched.push_back(mgr->CurrentType()); });
    }
    bool IsFlyStart() const override { return started; }
    // Times are in seconds. For Coin the time stands for production: 1800 s at the default rate of
    // 2 gives the 3600 gold checked further down.
    float GetFlyBuffTime(FlyRewardType type) const override {
        return type == FlyRewardType::Coin ? 1800.0f : type == FlyRewardType::AutoCollect ? 300.0f : 60.0f;
    }
    // A ratio of 0 for every kind must not keep a kind out of the draw: the tests below still
    // expect Coin and AutoCollect to come up.
    float GetFlyRatio(FlyRewardType) const override { return 0.0f; }
    // Asked on each call, so a test can change the rate halfway through and see which results
    // follow it and which stay fixed.
    double ProduceSpeedSec() override { return rate; }

    // Runs frames of `dt` until `seconds` have passed, calling the manager as the battle does.
    void Run(float seconds, float dt = kStep) {
        // Adding 0.5 rounds to the nearest frame count. With frames of 1/7 s, 0.7 s can come out
        // just under 5 frames in floating point, and plain truncation would then run only 4.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) {
            Step(1, dt);
            // Called after the frame has advanced, so the manager sees the time of the frame just
            // run.
            mgr->OnUpdate();
        }
    }

    FlyGoldMgr* mgr = nullptr;
    bool started = true;
    double rate = 2.0;
    // Kinds in order of launch; tests clear it to start a new count.
    std::vector<FlyRewardType> launched;
};

// Three whole intervals pass. The clock itself must stay at 0, not merely hold back the launch:
// time gathered here would otherwise release a gift at the moment the base qualifies.
TEST_F(FlyGoldMgrTest, NoGiftIsEverLaunchedWithoutAnArrowAboveLevelFive) {
    started = false;
    Run(180.0f);
    EXPECT_TRUE(launched.empty());
    EXPECT_FLOAT_EQ(mgr->currentTime, 0.0f);
}

TEST_F(FlyGoldMgrTest, AGiftEveryMinuteOfBattleWithoutOneInFlightAtAnyFrameLength) {
    // The long frame checks that the clock adds up elapsed time and does not count frames. At 1/7
    // s, 59 s is 413 frames and 1.2 s rounds to 8, so the launch is expected by frame 421, at
    // about 60.14 s.
    for (float dt : {1.0f / 60.0f, 1.0f / 7.0f}) {
        launched.clear();
        // Both rounds share one manager, and the first ends with a gift in flight. Clock and
        // flight are reset so that the second round starts from the same state.
        mgr->currentTime = 0.0f;
        mgr->SetIsFly(false);
        Run(59.0f, dt);
        EXPECT_TRUE(launched.empty()) << dt;
        Run(1.2f, dt);
        ASSERT_EQ(launched.size(), 1u) << dt;
        EXPECT_TRUE(mgr->IsFly());
        // Two further intervals pass in flight. None of that time may count towards the next gift,
        // which is why 59.5 s after the landing there is still only one launch.
        Run(120.0f, dt);
        EXPECT_EQ(launched.size(), 1u) << dt << ": nothing while one is in flight";
        mgr->SetIsFly(false); // it flew away
        Run(59.5f, dt);
        EXPECT_EQ(launched.size(), 1u) << dt;
        Run(0.7f, dt);
        EXPECT_EQ(launched.size(), 2u) << dt;
    }
}

TEST_F(FlyGoldMgrTest, RunningBuffsAndAZeroRateAreNeverDrawn) {
    // No frames run in this test, so an hour of buff time cannot run out during the draws.
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::Boost, 3600);
    Buff::BuffManager::Instance()->AddBuffTime(BuffType::Speed, 3600);
    std::set<FlyRewardType> seen;
    for (int i = 0; i < 200; ++i) {
        // A launch is refused while a gift is in flight. Without this reset only the first draw
        // would count, and the set would hold a single kind.
        mgr->SetIsFly(false);
        mgr->RandomShowFlyReward();
        seen.insert(mgr->CurrentType());
    }
    // Comparing whole sets checks both directions: no running buff was drawn, and each remaining
    // kind came up at least once in the 200 draws.
    EXPECT_EQ(seen, (std::set<FlyRewardType>{FlyRewardType::Coin, FlyRewardType::AutoCollect}));

    // At a rate of 0 a Coin gift would be worth 1800 x 0 = 0 gold, so Coin drops out too and
    // AutoCollect is the only kind left.
    rate = 0;
    seen.clear();
    for (int i = 0; i < 50; ++i) {
        mgr->SetIsFly(false);
        mgr->RandomShowFlyReward();
        seen.insert(mgr->CurrentType());
    }
    EXPECT_EQ(seen, (std::set<FlyRewardType>{FlyRewardType::AutoCollect}));
}

TEST_F(FlyGoldMgrTest, WithNothingToOfferTheDrawWaitsAndRetriesEveryFrame) {
    // The zero rate rules out Coin and the running buffs rule out the other three. The buffs get
    // 100 s, so they are still running when the draw falls due after 60 s.
    rate = 0;
    for (BuffType b : {BuffType::Boost, BuffType::Speed, BuffType::AutoCollect})
        Buff::BuffManager::Instance()->AddBuffTime(b, 100);
    Run(61.0f);
    EXPECT_TRUE(launched.empty());
    EXPECT_FALSE(mgr->IsFly());
    // Only Coin becomes available again, which makes the outcome of the random draw certain.
    rate = 2.0;
    // Two frames are enough only if the clock stayed due after the failed draw. Had it restarted,
    // the next try would be a minute away.
    Run(2 * kStep);
    EXPECT_EQ(launched, std::vector<FlyRewardType>{FlyRewardType::Coin}) << "the next frame, not a minute later";
}

TEST_F(FlyGoldMgrTest, ACoinGiftsGoldIsFixedWhenItIsChosen) {
    rate = 2.0;
    // SetFlyInfo launches a chosen kind directly, without the clock or the draw.
    mgr->SetFlyInfo(FlyRewardType::Coin);
    EXPECT_DOUBLE_EQ(mgr->FreeGold(), 3600.0);
    rate = 50.0;
    // Working the gold out again at the new rate would give 1800 x 50 = 90000. The player must be
    // paid the amount fixed at launch.
    EXPECT_DOUBLE_EQ(mgr->FreeGold(), 3600.0);
    mgr->SetIsFly(false);
    mgr->SetFlyInfo(FlyRewardType::Speed);
    // A gift of another kind clears the gold, so an amount left from an earlier Coin gift cannot
    // be paid with it.
    EXPECT_DOUBLE_EQ(mgr->FreeGold(), 0.0);
    mgr->SetFlyInfo(FlyRewardType::Coin);
    EXPECT_EQ(mgr->CurrentType(), FlyRewardType::Speed) << "no launch while one is in flight";
}

TEST_F(FlyGoldMgrTest, DeclinedOffersWaitFifteenSecondsOrEndWhenTaken) {
    std::vector<std::shared_ptr<WaitMainFlyInfo>> announced;
    // The event hands over a shared pointer. Keeping it lets the test read an entry's time left
    // even after the manager has dropped the entry from its list.
    EventManager::Instance()->RegisterEvent<std::shared_ptr<WaitMainFlyInfo>>(
        EventEnum::AddWaitMainFlyInfo, this, [&](std::shared_ptr<WaitMainFlyInfo> info) { announced.push_back(info); });
    mgr->SetIsFly(true); // keep the gift clock out of the way
    mgr->AddWaitMainType(FlyRewardType::Coin, 3600);
    mgr->AddWaitMainType(FlyRewardType::Speed);
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_DOUBLE_EQ(announced[0]->reward, 3600.0);
    EXPECT_FLOAT_EQ(announced[0]->leftTime(), 15.0f);
    Run(5.0f);
    EXPECT_NEAR(announced[0]->leftTime(), 10.0f, 0.02f);
    EXPECT_TRUE(mgr->HasWaitMainType(FlyRewardType::Speed));
    // Taking an offer sets its time left to 0, and the kind counts as no longer waiting at once.
    // The list is checked only after another frame, when the update has removed the entry.
    mgr->GetFlyType(FlyRewardType::Speed);
    EXPECT_FLOAT_EQ(announced[1]->leftTime(), 0.0f);
    EXPECT_FALSE(mgr->HasWaitMainType(FlyRewardType::Speed));
    Run(kStep);
    EXPECT_EQ(mgr->WaitMainFlyInfoList.size(), 1u);
    // With the 5 s and the single frame before, this comes to just over 15.1 s, so the Coin entry
    // runs out by itself.
    Run(10.1f);
    EXPECT_TRUE(mgr->WaitMainFlyInfoList.empty());
}

// The whole battle screen with a base that owns a level-6 arrow.
class FlyRewardGameTest : public BattleUITest {
protected:
    // Level 6 lets the real base start the gift clock, which needs an arrow above level 5. The
    // arrow is added before any test runs frames, so the first minute counts in full.
    void SetUp() override {
        BattleUITest::SetUp();
        base = WorldManager::Instance()->GetClientInfo();
        base->posInfoList[0]->AddArrow(6);
        mgr = FlyGoldMgr::Instance();
        gif = UI::Instance()->GetForm<UIFlyGoldGif>(true);
        // A fatal assertion in SetUp makes GoogleTest skip the test body, so the tests can use
        // these pointers without checking them again.
        ASSERT_NE(gif, nullptr);
        gift = gif->flyReward.get();
        ASSERT_NE(gift, nullptr);
        waiting = FindObjectOfType<WaitMainFlyComponent>(true);
        ASSERT_NE(waiting, nullptr);
    }
    // Skips the minute's wait and the random choice. The call has no effect while another gift is
    // in flight, so the previous one must have ended first. The frame afterwards lets the screen
    // react.
    void Launch(FlyRewardType type) {
        mgr->SetFlyInfo(type);
        Step();
    }
    bool GiftShown() const { return gift->node->activeInHierarchy(); }
    UIFlyReward* Offer() { return UI::Instance()->GetForm<UIFlyReward>(true); }
    bool OfferShown() { return UI::Instance()->IsShown<UIFlyReward>(); }
    // Taps the gift the way a player does: the visible look's button.
    void TapGift() {
        // The gift has two looks, of which one is active at a time. Pressing the button of the
        // active one exercises the real tap wiring instead of opening the offer directly.
        Node* look = gift->nd_Gold->activeSelf() ? gift->nd_Gold.get() : gift->nd_Gift.get();
        look->GetComponent<Button>()->Press();
        Step();
    }
    // Each kind has its own panel within the same form. Any kind other than the first three falls
    // through to the AutoCollect panel, so AddItem and Test must not be passed here.
    std::string MoneyText(FlyRewardType type) {
        Node* panel = type == FlyRewardType::Coin ? Offer()->Coin.get() : type == FlyRewardType::Speed ? Offer()->Speed.get()
                      : type == FlyRewardType::Boost ? Offer()->Boost.get() : Offer()->AutoCollect.get();
        return panel->Find("lb_money")->GetComponent<Text>()->text;
    }
    double BuffLeft(BuffType type) {
        auto* info = Buff::BuffManager::Instance()->GetBuffInfoByType(type);
        // Both times are in ticks. The cast comes before the division, so the result keeps its
        // fraction; integer division would turn 59.9 s into 59 and miss the 0.1 s tolerance of the
        // caller.
        return static_cast<double>(info->BuffEndTime() - Clock::NowTicks()) / DateTime::TicksPerSecond;
    }

    ClientInfo* base = nullptr;
    FlyGoldMgr* mgr = nullptr;
    UIFlyGoldGif* gif = nullptr;
    FlyReward* gift = nullptr;
    WaitMainFlyComponent* waiting = nullptr;
};

TEST_F(FlyRewardGameTest, AGiftEntersWithinAMinuteHoversAndFliesAwayAfterThirtySeconds) {
    EXPECT_FALSE(GiftShown());
    StepSeconds(59.0f);
    EXPECT_FALSE(GiftShown());
    StepSeconds(1.2f);
    ASSERT_TRUE(GiftShown());
    // The manager draws the kind at random here, so the expected look follows from what was drawn.
    const bool gold = mgr->CurrentType() == FlyRewardType::Coin;
    EXPECT_EQ(gift->nd_Gold->activeSelf(), gold);
    EXPECT_EQ(gift->nd_Gift->activeSelf(), !gold);
    EXPECT_GT(gift->transform->localPosition.x, 300.0f) << "it enters from the side";
    // Hovering: 2 s to enter, then 4 s along a path to the mirrored target,
    // where it rests 3 s before the next path.
    auto stepTo = [&](float sinceEntry) {
        while (Time::time < gift->startTime + sinceEntry) Step();
    };
    // 6.1 s after entry the gift has just reached its target and is 0.1 s into its rest, which
    // lasts until 2 + 7 = 9 s.
    stepTo(2.0f + 4.0f + 0.1f);
    // dir carries the side of the flight: it mirrors the target's x and leaves y alone.
    const Vector3 target(gift->repePos.x * static_cast<float>(gift->dir), gift->repePos.y, 0.0f);
    const Vector3 atTarget = gift->transform->localPosition;
    EXPECT_LT((atTarget - target).magnitude(), 1.0f) << atTarget.x << ", " << atTarget.y;
    // The target must come from the gift's own list of positions. The x values are compared
    // without their sign because the target may be mirrored, the y values with it.
    bool aTarget = false;
    for (const Vector3& p : gift->posList) aTarget |= std::fabs(std::fabs(p.x) - std::fabs(target.x)) < 1e-3f && std::fabs(p.y - target.y) < 1e-3f;
    EXPECT_TRUE(aTarget);
    stepTo(2.0f + 7.0f - 0.1f);
    EXPECT_LT((gift->transform->localPosition - atTarget).magnitude(), 1e-3f) << "resting";
    // 11 s after entry is 2 s into the next 4 s path, far enough for the distance to tell moving
    // from resting.
    stepTo(2.0f + 7.0f + 2.0f);
    EXPECT_GT((gift->transform->localPosition - atTarget).magnitude(), 50.0f) << "on its way to the next target";
    stepTo(30.5f);
    // After 30 s the gift is marked for leaving but still counts as in flight until it is off the
    // screen, so the next minute has not begun.
    EXPECT_TRUE(gift->isRecycle);
    EXPECT_TRUE(mgr->IsFly());
    StepSeconds(2.1f);
    EXPECT_FALSE(GiftShown());
    EXPECT_FALSE(mgr->IsFly());
    EXPECT_FALSE(OfferShown());
    // The next one comes a minute later.
    StepSeconds(59.0f);
    // The count runs from the end of the flight, not from the launch; otherwise half of the minute
    // would already have passed by then.
    EXPECT_FALSE(GiftShown());
    StepSeconds(1.2f);
    EXPECT_TRUE(GiftShown());
}

TEST_F(FlyRewardGameTest, TakingACoinGiftPaysItsGoldWithABurst) {
    Launch(FlyRewardType::Coin);
    const double gold = mgr->FreeGold();
    ASSERT_GT(gold, 0);
    TapGift();
    EXPECT_FALSE(GiftShown());
    ASSERT_TRUE(OfferShown());
    EXPECT_TRUE(Offer()->Coin->activeSelf());
    EXPECT_FALSE(Offer()->Speed->activeSelf());
    EXPECT_EQ(MoneyText(FlyRewardType::Coin), MathSelf::BigNumber(gold).ToValue(false));
    // Longer than the minute between gifts. The open offer still counts as a flight and holds the
    // clock; only closing it lets the count begin.
    StepSeconds(70.0f);
    EXPECT_FALSE(GiftShown()) << "no gift while its offer is open";
    // Read just before the presses, so whatever happened to the balance during those 70 s stays
    // out of the sum.
    const double before = base->Gold();
    Offer()->OnClick("btnAD");
    Offer()->OnClick("btnAD"); // a second press while it closes
    // No frame has run since the presses, so the gold is paid on the press itself and not when the
    // window has finished closing.
    EXPECT_DOUBLE_EQ(base->Gold(), before + gold);
    // Ten pieces are out of the pool, which is a single burst.
    EXPECT_EQ(UI::Instance()->GetForm<UIEffect>(true)->goldEffect->flyPool->GetList.size(), 10u);
    StepSeconds(0.5f);
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(mgr->IsFly()) << "the count to the next gift starts";
}

TEST_F(FlyRewardGameTest, TakingABuffGiftStartsTheBuffForItsTime) {
    struct Case {
        FlyRewardType type;
        BuffType buff;
        const char* text;
        double seconds;
    };
    for (auto c : {Case{FlyRewardType::Speed, BuffType::Speed, "60s", 60}, Case{FlyRewardType::Boost, BuffType::Boost, "60s", 60},
                   Case{FlyRewardType::AutoCollect, BuffType::AutoCollect, "300s", 300}}) {
        Launch(c.type);
        TapGift();
        ASSERT_TRUE(OfferShown()) << EnumName(c.type);
        EXPECT_EQ(MoneyText(c.type), c.text);
        // Opening the offer must not start the buff; only the button does.
        EXPECT_FALSE(Buff::BuffManager::Instance()->CheckBuffIsActive(c.buff));
        Offer()->OnClick("btnAD");
        EXPECT_TRUE(Buff::BuffManager::Instance()->CheckBuffIsActive(c.buff));
        EXPECT_NEAR(BuffLeft(c.buff), c.seconds, 0.1) << EnumName(c.type);
        // Lets the window finish closing, which also ends the flight. Without it the next round's
        // Launch would be refused.
        StepSeconds(0.5f);
        EXPECT_FALSE(OfferShown());
    }
}

TEST_F(FlyRewardGameTest, DecliningPutsTheOfferOnTheWaitingListOnceWithItsCountdown) {
    Launch(FlyRewardType::Boost);
    TapGift();
    Offer()->OnClick("btnClose");
    StepSeconds(0.3f);
    EXPECT_FALSE(OfferShown());
    ASSERT_EQ(waiting->flyNodeList.size(), 1u);
    WaitMainFlyComponent_Child* entry = waiting->flyNodeList[0].get();
    EXPECT_EQ(entry->lb_name->text, "Boost");
    // About 14.7 s are left and the label shows whole seconds rounded down, hence 14; a second
    // later 13.7 shows as 13.
    EXPECT_EQ(entry->lb_leftTime->text, "14s");
    StepSeconds(1.0f);
    EXPECT_EQ(entry->lb_leftTime->text, "13s");
    EXPECT_TRUE(entry->rectTransform->anchoredPosition == Vector2(0, 0)) << "in its slot after 0.7 s";

    // The same kind declined again while it waits adds no second entry.
    mgr->SetIsFly(false);
    Launch(FlyRewardType::Boost);
    TapGift();
    Offer()->OnClick("btnClose");
    Step();
    EXPECT_EQ(waiting->flyNodeList.size(), 1u);
    EXPECT_EQ(mgr->WaitMainFlyInfoList.size(), 1u);

    // 0.3 + 1.0 + 13.8 s is 15.1 s after the first decline. The second decline came about 1.3 s
    // in, so had it restarted the countdown, the entry would still be here.
    StepSeconds(13.8f);
    EXPECT_TRUE(waiting->flyNodeList.empty()) << "gone after 15 s";
    EXPECT_TRUE(mgr->WaitMainFlyInfoList.empty());
}

TEST_F(FlyRewardGameTest, AWaitingEntryCoversNoneOfTheRoad) {
    Launch(FlyRewardType::Coin);
    TapGift();
    Offer()->OnClick("btnClose");
    // Past the 0.7 s the entry takes to slide in, so it is measured in its resting slot.
    StepSeconds(1.0f);
    ASSERT_EQ(waiting->flyNodeList.size(), 1u);
    RectTransform* entry = waiting->flyNodeList[0]->rectTransform.get();
    Canvas* canvas = waiting->GetComponentInParent<Canvas>();
    ASSERT_TRUE(entry && canvas);
    WorldComponent* world = ShippedBattle::World();
    ASSERT_TRUE(world && world->MonsterParent && world->rampart);
    // The road: every lane a monster may walk, from where it comes in to the
    // wall, the height of a monster above it; looked at in the window and on
    // the reference screen.
    for (auto [w, h] : {std::pair{450, 800}, std::pair{750, 1334}}) {
        // The layout and the camera's projection depend on the window size, so frames run after
        // the change before anything is measured.
        Screen::SetResolution(w, h);
        Step(2);
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        const Vector3 wall = world->rampart->CurrentPos();
        int covered = 0;
        std::string first;
        // Samples a grid over the road: lanes 1 unit apart, steps of 5% of the way, and heights 0
        // and 2 for a monster's foot and top.
        for (float z = -MonsterComponent::SpawnSpread; z <= MonsterComponent::SpawnSpread; z += 1.0f)
            for (float t = 0.0f; t <= 1.0f; t += 0.05f)
                for (float y : {0.0f, 2.0f}) {
                    const Vector3 spawn =
                        world->MonsterParent->transform->TransformPoint(Vector3(0.0f, y, z));
                    // Only x moves towards the wall; height and lane stay those of the spawn
                    // point, so each sample path runs straight along its lane.
                    const Vector3 s =
                        cam->WorldToScreenPoint(Vector3::Lerp(spawn, Vector3(wall.x, spawn.y, spawn.z), t));
                    if (!RectTransformUtility::RectangleContainsScreenPoint(entry, Vector2(s.x, s.y),
                                                                            canvas->eventCamera()))
                        continue;
                    // Counts all the hits but describes only the first, so a failure names one
                    // place to look at instead of printing every sample.
                    if (covered++ == 0)
                        first = "lane z " + std::to_string(z) + ", " + std::to_string(t) +
                                " of the way to the wall";
                }
        EXPECT_EQ(covered, 0) << w << "x" << h << ", first " << first;
    }
}

TEST_F(FlyRewardGameTest, AWaitingEntryReopensItsOwnOfferAndTakingItRemovesTheEntry) {
    Launch(FlyRewardType::Coin);
    const double gold = mgr->FreeGold();
    TapGift();
    Offer()->OnClick("btnClose");
    StepSeconds(0.5f);
    // A Speed gift flies meanwhile; the waiting Coin offer still pays its own gold.
    Launch(FlyRewardType::Speed);
    ASSERT_EQ(waiting->flyNodeList.size(), 1u);
    waiting->flyNodeList[0]->OnClick("entry");
    ASSERT_TRUE(OfferShown());
    // The manager's current kind is now Speed, whose gold is 0. The panel and the amount must
    // therefore come from the waiting entry and not from the gift in flight.
    EXPECT_TRUE(Offer()->Coin->activeSelf());
    EXPECT_EQ(MoneyText(FlyRewardType::Coin), MathSelf::BigNumber(gold).ToValue(false));
    const double before = base->Gold();
    Offer()->OnClick("btnAD");
    EXPECT_DOUBLE_EQ(base->Gold(), before + gold);
    // Two frames are enough because a taken entry is removed directly, without the slide-out of
    // one that runs out.
    Step(2);
    EXPECT_TRUE(waiting->flyNodeList.empty()) << "the entry went at once";
    StepSeconds(0.5f);
    EXPECT_TRUE(GiftShown()) << "the Speed gift kept flying";
    // Closing a gift's own offer ends the flight, but an offer reopened from the waiting list must
    // leave the flight of the other gift alone.
    EXPECT_TRUE(mgr->IsFly());
}

TEST_F(FlyRewardGameTest, ThreeDeclinedOffersStackAndMoveUpWhenTheOldestGoes) {
    // Marks a gift as in flight, so the clock launches none during the 15 s of this test.
    mgr->SetIsFly(true);
    mgr->AddWaitMainType(FlyRewardType::Coin, 100);
    StepSeconds(1.0f);
    mgr->AddWaitMainType(FlyRewardType::Speed);
    StepSeconds(1.0f);
    mgr->AddWaitMainType(FlyRewardType::AutoCollect);
    StepSeconds(1.0f);
    ASSERT_EQ(waiting->flyNodeList.size(), 3u);
    // Slots are 120 units apart going down, with the oldest entry on top: 0, -120 and -240.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(waiting->flyNodeList[static_cast<size_t>(i)]->rectTransform->anchoredPosition == Vector2(0, -120.0f * i)) << i;
    EXPECT_EQ(waiting->flyNodeList[2]->lb_name->text, "Auto");
    // The oldest slides out sideways in its last 0.2 s.
    StepSeconds(11.9f);
    // The oldest is now 14.9 s old, so 0.1 s is left and it is halfway through its slide.
    EXPECT_GT(waiting->flyNodeList[0]->rectTransform->anchoredPosition.x, 0.0f);
    StepSeconds(0.2f);
    // At 15.1 s the oldest is gone, while the other two are 14.1 and 13.1 s old and stay.
    ASSERT_EQ(waiting->flyNodeList.size(), 2u);
    EXPECT_EQ(waiting->flyNodeList[0]->lb_name->text, "Speed");
    EXPECT_TRUE(waiting->flyNodeList[0]->rectTransform->anchoredPosition == Vector2(0, 0)) << "moved up at once";
    EXPECT_TRUE(waiting->flyNodeList[1]->rectTransform->anchoredPosition == Vector2(0, -120));
}

TEST_F(FlyRewardGameTest, AKindWithoutAPanelIsReportedAndTheDeveloperGiftOpensNothing) {
    // Created before the tap, so that it catches the message logged when the offer opens.
    LogCapture log;
    Launch(FlyRewardType::AddItem);
    EXPECT_TRUE(gift->nd_Gift->activeSelf());
    TapGift();
    EXPECT_TRUE(log.Contains("not find currentType:AddItem"));
    // The form opens even though no panel matches the kind, so it has to be closed for the flight
    // to end and the clock to run again.
    Offer()->CloseForm();
    StepSeconds(0.5f);
    EXPECT_FALSE(mgr->IsFly());
    Launch(FlyRewardType::Test);
    EXPECT_TRUE(gift->nd_Gold->activeSelf());
    // Tapping this kind ends the flight without an offer. Were the flight left set, no further
    // gift could launch.
    TapGift();
    EXPECT_FALSE(OfferShown());
    EXPECT_FALSE(mgr->IsFly()) << "the count goes on";
}

