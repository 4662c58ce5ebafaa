// The guides of the tutorial: their first steps, completion by a polled
// condition or a report, advancing, what they store, the touch prompt that
// comes back, the jump to the end in later worlds and damaged saves.
#include "support/EngineFixture.h"

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/EventManager.h"
#include "game/economy/SpinManager.h"
#include "game/guide/ComplexGuideManager.h"
#include "game/guide/GuideManager.h"
#include "game/guide/SpinGuideInfoManager.h"
#include "game/guide/TouchGuideManager.h"
#include "game/save/LocalSave.h"
#include "game/world/WorldManager.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {
// Plays the game's side of a guide. Steps in complete meet their polled condition, and canEnter
// holds back the move to the next step; the tests change both between frames.
template <typename T> struct FakeOwner : IGuideChangeInfoInterface<T> {
    std::set<T> complete;
    bool canEnter = true;
    bool CheckGuideComplete(T guideType) const override { return complete.count(guideType) > 0; }
    bool IsCanEnterNextGuideType(T) const override { return canEnter; }
};

// Can always be shown; the tests use it for its address, to see which part a step's record points
// at.
template <typename T> struct FakePart : IGuidePressInterface<T> {
    bool CanShowGuide(T) const override { return true; }
    Vector3 GetStartPos(T) const override { return Vector3(10, 20, 0); }
};

std::string Stored(const std::string& key) {
    // The marker keeps a key that was never written apart from one holding an empty string.
    return PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key) : "(none)";
}
bool StoredFlag(const std::string& key) {
    // A missing key and a stored 0 both count as not done; tests that care about the difference
    // ask HasKey directly.
    return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key) == 1;
}
} // namespace

class GuideTest : public EngineTest {
protected:
    // One frame of the guides: their check, then the store flush.
    template <typename G> void Frame(G& guide) {
        guide.OnUpdate();
        LocalSave::Instance()->OnUpdate();
    }
    // The main guide, from AddArrow, walked to `step` the way the game would.
    void WalkTo(GuideManager& guide, GuideType step) {
        // Each round satisfies the current step both ways, by polled condition and by report,
        // since some steps accept only one of them; the frame then moves on. The target must not
        // lie behind the current step: the guide stops at End and the loop would not finish.
        while (guide.CurrentGuideType() != step) {
            owner.complete.insert(guide.CurrentGuideType());
            guide.CompleteGuide(guide.CurrentGuideType());
            Frame(guide);
        }
        // Leaves no condition met, so the step reached stays open until the test completes it.
        owner.complete.clear();
    }
    // A fixture member, so it outlives the guides that the test bodies build with its address.
    FakeOwner<GuideType> owner;
};

TEST_F(GuideTest, ANewPlayerStartsEveryGuideAtItsFirstStep) {
    FakeOwner<ComplexGuideType> complexOwner;
    FakeOwner<TouchGuideType> touchOwner;
    FakeOwner<SpinGuideType> spinOwner;
    GuideManager main(&owner);
    ComplexGuideManager merge(&complexOwner);
    TouchGuideManager touch(&touchOwner);
    SpinGuideInfoManager spin(&spinOwner);
    EXPECT_FALSE(main.IsCurrentComplete() || merge.IsCurrentComplete() || touch.IsCurrentComplete() ||
                 spin.IsCurrentComplete());
    EXPECT_FALSE(main.IsEndGuide() || merge.IsEndGuide() || touch.IsEndGuide() || spin.IsEndGuide());
    // Keys become part of the stored names, such as GuideInfo_GuideType_q508 for the main guide,
    // so changing one would lose players' saved progress.
    EXPECT_EQ(main.Key(), "q508");
    EXPECT_EQ(main.CurrentGuideType(), GuideType::AddArrow);
    EXPECT_EQ(merge.Key(), "q508_complex");
    EXPECT_EQ(merge.CurrentGuideType(), ComplexGuideType::Complex);
    EXPECT_EQ(touch.Key(), "q508_touch");
    EXPECT_EQ(touch.CurrentGuideType(), TouchGuideType::TouchPlayMonster);
    EXPECT_EQ(spin.Key(), "spinGuide");
    EXPECT_EQ(spin.CurrentGuideType(), SpinGuideType::StartTurn);
    // How the finger shows each step.
    EXPECT_EQ(main.CurrentGuideData()->GuideMethod, FingerGuideMethod::GuidePress);
    // Records can be asked for steps other than the current one without moving the guide.
    EXPECT_EQ(main.GetGuideData(GuideType::AddHeroArrow)->GuideMethod, FingerGuideMethod::GuideMove);
    EXPECT_EQ(main.GetGuideData(GuideType::ReplaceArrow)->GuideMethod, FingerGuideMethod::GuideMove);
    EXPECT_EQ(main.GetGuideData(GuideType::LevelArrow)->GuideMethod, FingerGuideMethod::GuidePress);
    EXPECT_EQ(merge.CurrentGuideData()->GuideMethod, FingerGuideMethod::GuideMove);
    EXPECT_EQ(touch.CurrentGuideData()->GuideMethod, FingerGuideMethod::GuidePress);
    EXPECT_EQ(spin.CurrentGuideData()->GuideMethod, FingerGuideMethod::GuidePress);
}

TEST_F(GuideTest, APolledStepIsDoneInOneFrameAndAdvancesInTheNext) {
    GuideManager guide(&owner);
    std::vector<GuideType> announced;
    // Its address serves only as the listener's identity for registering and unregistering.
    int key = 0;
    EventManager::Instance()->RegisterEvent<GuideType>(EventEnum::GuideInfoChange, &key,
                                                        [&](GuideType t) { announced.push_back(t); });
    Frame(guide);
    EXPECT_FALSE(guide.IsCurrentComplete()) << "nothing on the board yet";
    owner.complete.insert(GuideType::AddArrow);
    Frame(guide);
    // Completing and advancing take separate frames: this update sets and stores the flag, and the
    // step itself is still AddArrow.
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::AddArrow);
    EXPECT_TRUE(guide.IsCurrentComplete());
    EXPECT_TRUE(StoredFlag("GuideInfo_GuideType_AddArrow_q508"));
    owner.canEnter = false;
    Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::AddArrow) << "waits until the owner lets it go on";
    owner.canEnter = true;
    Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::AddHeroArrow);
    EXPECT_FALSE(guide.IsCurrentComplete());
    EXPECT_EQ(Stored("GuideInfo_GuideType_q508"), "AddHeroArrow");
    // Four frames ran but there are two announcements, one for each step, so neither the idle
    // frame nor the waiting one repeats any.
    EXPECT_EQ(announced, (std::vector<GuideType>{GuideType::AddArrow, GuideType::AddHeroArrow}));
    // The handler holds a reference to announced, so it has to leave the bus before this function
    // returns.
    EventManager::Instance()->UnRegisterEvent(EventEnum::GuideInfoChange, &key);
}

TEST_F(GuideTest, AHeroSlotClickedTooEarlyMustBeClickedAgainAtItsStep) {
    GuideManager guide(&owner);
    // AddArrow is current, so this report is for a step three places ahead and must be dropped
    // without storing a flag.
    guide.CompleteGuide(GuideType::LevelUpHero); // the player taps a hero slot at once
    Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::AddArrow);
    EXPECT_FALSE(guide.IsCurrentComplete());
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideInfo_GuideType_LevelUpHero_q508"));
    WalkTo(guide, GuideType::LevelUpHero);
    // Nothing reports the step during these frames; a remembered early click would complete it and
    // carry the guide on to LevelRampart.
    for (int i = 0; i < 3; ++i)
        Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::LevelUpHero);
    EXPECT_FALSE(guide.IsCurrentComplete()) << "the early click does not count";
    guide.CompleteGuide(GuideType::LevelUpHero);
    // A report takes effect at once, without waiting for an update; only advancing needs the frame
    // below.
    EXPECT_TRUE(guide.IsCurrentComplete());
    Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::LevelRampart);
}

TEST_F(GuideTest, AStepDoneJustBeforeQuittingAdvancesOnTheFirstUpdate) {
    {
        GuideManager guide(&owner);
        WalkTo(guide, GuideType::LevelRampart);
        guide.CompleteGuide(GuideType::LevelRampart);
        // The game quits before the next frame's flush: the values write
        // themselves as they go.
    }
    // Built from the saved values alone. The owner's set is empty after WalkTo, so the done flag
    // can only have come from storage.
    GuideManager guide(&owner);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::LevelRampart);
    EXPECT_TRUE(guide.IsCurrentComplete());
    Frame(guide);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::LevelArrow);
    EXPECT_FALSE(guide.IsCurrentComplete());
}

TEST_F(GuideTest, TheMainGuideEndsAndItsEndFlagIsNeverWritten) {
    GuideManager guide(&owner);
    WalkTo(guide, GuideType::End);
    EXPECT_TRUE(guide.IsEndGuide());
    EXPECT_EQ(Stored("GuideInfo_GuideType_q508"), "End");
    // Every step before End leaves its flag behind when the guide moves on, under keys like
    // GuideInfo_GuideType_AddArrow_q508.
    for (GuideType step : {GuideType::AddArrow, GuideType::AddHeroArrow, GuideType::ReplaceArrow,
                           GuideType::LevelUpHero, GuideType::LevelRampart, GuideType::LevelArrow})
        EXPECT_TRUE(StoredFlag(GuideData<GuideType>::StoreKey(step, "q508"))) << EnumName(step);
    // End is offered completion both ways, polled and reported, and must refuse both.
    owner.complete.insert(GuideType::End);
    guide.CompleteGuide(GuideType::End);
    for (int i = 0; i < 3; ++i)
        Frame(guide);
    EXPECT_FALSE(guide.IsCurrentComplete());
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideInfo_GuideType_End_q508"));
    EXPECT_TRUE(guide.IsEndGuide());
}

TEST_F(GuideTest, TheTouchPromptReturnsTwoSecondsAfterEachTapUntilWaveThree) {
    WorldManager* world = WorldManager::Instance(); // wave 1: the guide may not end yet
    TouchGuideManager guide(world);
    // Adding 0.5 rounds to the nearest frame count, so a quotient just under a whole number does
    // not lose a frame: at 60 steps a second 1.9 s makes 114. Time moves first and the guide is
    // updated after it.
    auto frames = [&](float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kStep + 0.5f); i < n; ++i) {
            Step();
            Frame(guide);
        }
    };
    auto tap = [&] {
        // The timer is zeroed along with the report, so the two seconds run from this tap and not
        // from an earlier one.
        guide.currentTime = 0.0f;
        guide.CompleteGuide(TouchGuideType::TouchPlayMonster);
    };
    tap();
    frames(1.9f);
    EXPECT_TRUE(guide.IsCurrentComplete()) << "hidden just after the tap";
    // 1.9 + 0.2 = 2.1 s since the tap, just past the limit.
    frames(0.2f);
    EXPECT_FALSE(guide.IsCurrentComplete()) << "back 2 s after the tap";
    EXPECT_EQ(guide.CurrentGuideType(), TouchGuideType::TouchPlayMonster);
    frames(1.0f);
    tap();
    frames(1.0f);
    EXPECT_TRUE(guide.IsCurrentComplete()) << "each tap starts the 2 s again";
    world->SetCurrentWave(2);
    // 1.0 + 1.5 = 2.5 s after the second tap, so the prompt is back, and wave 2 is not enough to
    // complete the step.
    frames(1.5f);
    EXPECT_FALSE(guide.IsCurrentComplete());
    world->SetCurrentWave(3);
    // The completion rule is the same as for other steps: one frame marks it done and the next
    // reaches End.
    Frame(guide);
    EXPECT_TRUE(guide.IsCurrentComplete()) << "wave 3 completes the step on its own";
    Frame(guide);
    EXPECT_TRUE(guide.IsEndGuide());
    EXPECT_EQ(Stored("GuideInfo_GuideType_q508_touch"), "End");
}

TEST_F(GuideTest, LaterWorldsShowTheEndStepsWithoutStoringThem) {
    WorldManager* world = WorldManager::Instance();
    // Stored before the guide is constructed, because the constructor reads its step from here.
    PlayerPrefs::SetString("GuideInfo_GuideType_q508", "ReplaceArrow");
    FakeOwner<ComplexGuideType> complexOwner;
    GuideManager main(&owner);
    ComplexGuideManager merge(&complexOwner);
    TouchGuideManager touch(world);
    owner.complete.insert(GuideType::ReplaceArrow);
    complexOwner.complete.insert(ComplexGuideType::Complex);
    world->SetCurrentWave(100);
    Frame(main);
    EXPECT_TRUE(main.IsCurrentComplete()) << "wave 100 is still the first world";
    // Takes back the completion from the wave 100 frame. Left in place, its flag would still be
    // stored and the check on ReplaceArrow's flag below would say nothing about wave 101.
    main.CurrentGuideData()->SetComplete(false);
    owner.complete.clear();
    complexOwner.complete.clear();

    world->SetCurrentWave(101);
    // Repeated frames show that the jump is stable: the guides neither leave End nor store it on a
    // later update.
    for (int i = 0; i < 3; ++i) {
        Frame(main);
        Frame(merge);
        Frame(touch);
        EXPECT_TRUE(main.IsEndGuide());
        EXPECT_TRUE(merge.IsEndGuide());
        EXPECT_TRUE(touch.IsEndGuide());
    }
    // The shown step and the stored one differ on purpose here, so code that needs the saved
    // progress must not take it from CurrentGuideType.
    EXPECT_EQ(main.StoredGuideType(), GuideType::ReplaceArrow);
    EXPECT_EQ(Stored("GuideInfo_GuideType_q508"), "ReplaceArrow");
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideInfo_GuideType_q508_complex"));
    EXPECT_FALSE(PlayerPrefs::HasKey("GuideInfo_GuideType_q508_touch"));
    EXPECT_FALSE(StoredFlag("GuideInfo_GuideType_ReplaceArrow_q508"));
    // A later start in that world reads the stored steps again.
    GuideManager again(&owner);
    // The wave is still 101, yet a new guide starts at ReplaceArrow: the jump to End happens in an
    // update, not in the constructor.
    EXPECT_EQ(again.CurrentGuideType(), GuideType::ReplaceArrow);
}

TEST_F(GuideTest, ADamagedStoredStepStartsTheGuideAgain) {
    // Three kinds of unusable value; the 7 shows that a bare number is not taken for a step's
    // position.
    for (const char* stored : {"None", "Bogus", "7"}) {
        PlayerPrefs::SetString("GuideInfo_GuideType_q508", stored);
        // Set up before the guide, since the warning comes while the constructor reads the saved
        // step.
        LogCapture log;
        GuideManager guide(&owner);
        EXPECT_EQ(guide.CurrentGuideType(), GuideType::AddArrow) << stored;
        EXPECT_TRUE(log.Contains("GuideInfo_GuideType_q508")) << stored << ": the warning names the key";
    }
    // A valid name is accepted right after the bad ones, so the fallback applies to that one
    // reading only.
    PlayerPrefs::SetString("GuideInfo_GuideType_q508", "LevelArrow");
    GuideManager guide(&owner);
    EXPECT_EQ(guide.CurrentGuideType(), GuideType::LevelArrow);
}

TEST_F(GuideTest, MarkingADoneStepAgainWarnsAndKeepsTheFlag) {
    GuideManager guide(&owner);
    guide.SetComplete();
    // Starts after the first SetComplete, so the warning found can only come from the second.
    LogCapture log;
    guide.SetComplete();
    EXPECT_TRUE(log.Contains("[GuideData]:this guideType is complete"));
    EXPECT_TRUE(guide.IsCurrentComplete());
}

TEST_F(GuideTest, TheFirstRegistrationOfAStepStaysAndLateOnesReachTheCurrentRecord) {
    GuideManager guide(&owner);
    FakePart<GuideType> board, other;
    EXPECT_EQ(guide.CurrentGuideData()->GuideInterface, nullptr);
    guide.SetGuideInterfaceInfo(GuideType::AddArrow, &board);
    // Ignored, because the step already has a part; the first pointer stays until it is removed.
    guide.SetGuideInterfaceInfo(GuideType::AddArrow, &other);
    guide.SetGuideInterfaceInfo(GuideType::AddHeroArrow, &board);
    EXPECT_EQ(guide.CurrentGuideData()->GuideInterface, &board) << "patched after the record was built";
    EXPECT_EQ(guide.GetGuideData(GuideType::AddArrow)->GuideInterface, &board) << "the first stays";
    EXPECT_EQ(guide.GetGuideData(GuideType::LevelRampart)->GuideInterface, nullptr);
    // Removal goes by the part's address and clears both steps it was registered for. The part
    // refused earlier does not take its place.
    guide.RemoveGuideInterfaceInfo(&board);
    EXPECT_EQ(guide.CurrentGuideData()->GuideInterface, nullptr) << "a part that went away is forgotten";
    EXPECT_EQ(guide.GetGuideData(GuideType::AddHeroArrow)->GuideInterface, nullptr);
    // The merge guide gives its part to Complex only.
    FakeOwner<ComplexGuideType> complexOwner;
    FakePart<ComplexGuideType> mergeBoard;
    ComplexGuideManager merge(&complexOwner);
    // Registering for End is accepted without effect, so its record keeps a null part.
    merge.SetGuideInterfaceInfo(ComplexGuideType::End, &mergeBoard);
    EXPECT_EQ(merge.GetGuideData(ComplexGuideType::End)->GuideInterface, nullptr);
}


TEST_F(GuideTest, TheSpinGuideWaitsForTheFreeSpinAndThenEnds) {
    // The spin guide belongs to SpinManager, so it is reached through the manager and not built
    // here, with the world manager passed to Init.
    SpinManager::Instance()->Init(WorldManager::Instance());
    SpinGuideInfoManager* guide = SpinManager::Instance()->SpinGuide();
    ASSERT_NE(guide, nullptr);
    for (int i = 0; i < 5; ++i) {
        SpinManager::Instance()->OnUpdate();
        LocalSave::Instance()->OnUpdate();
    }
    EXPECT_EQ(guide->CurrentGuideType(), SpinGuideType::StartTurn) << "no polled condition completes it";
    EXPECT_FALSE(guide->IsCurrentComplete());
    guide->CompleteGuide(SpinGuideType::StartTurn); // the free spin, as the wheel reports it
    // Advances directly, without an update in between; the report has to come first so that
    // StartTurn is stored as done before the step changes.
    guide->SetNextGuide();
    LocalSave::Instance()->OnUpdate();
    EXPECT_TRUE(guide->IsEndGuide());
    EXPECT_EQ(Stored("GuideInfo_GuideType_spinGuide"), "End");
    EXPECT_TRUE(StoredFlag("GuideInfo_GuideType_StartTurn_spinGuide"));
}
