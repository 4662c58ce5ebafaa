/*
 * Drives the frame-rate watchdog with simulated frames and checks when it lowers the render
 * resolution. The watchdog keeps recent frame rates in a ring and runs its own clock. Once
 * isStartCheck is set and that clock has passed ten seconds, an average below 22 reduces a window
 * wider than 720 to that width and ends the check. The tests either step through real durations or
 * write the clock and samples directly.
 */
#include "support/EngineFixture.h"

#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "game/core/ResolutionManager.h"

namespace {
class ResolutionManagerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The tests change the host window size, so the values found at the start are kept and put
        // back in TearDown.
        hostW = Screen::hostWidth();
        hostH = Screen::hostHeight();
    }
    void TearDown() override {
        Screen::SetHostSize(hostW, hostH);
        EngineTest::TearDown();
    }
    int hostW = 0, hostH = 0;
};
} // namespace

TEST_F(ResolutionManagerTest, SamplesTheFrameRateEveryHalfSecondIntoARing) {
    ResolutionManager* watchdog = ResolutionManager::Instance();
    StepSeconds(0.6f, 1.0f / 30.0f);
    EXPECT_NEAR(watchdog->FPS(), 30.0f, 2.5f);
    EXPECT_EQ(watchdog->fpsIndex, 1);
    // A sample falls on the first frame past the half second, about 0.53 s at this rate, so the
    // 4.6 s in total hold eight samples and not nine. The index therefore returns to 0.
    StepSeconds(4.0f, 1.0f / 30.0f);
    EXPECT_EQ(watchdog->fpsIndex, 0) << "eight samples wrap the ring";
}

TEST_F(ResolutionManagerTest, ASlowGameLowersTheResolutionOnceAfterTenSeconds) {
    struct Case {
        int width, height;
        int expectedWidth, expectedHeight;
    };
    // For the first case the share is 720 / 1080 = 2/3, and 2340 * 2/3 = 1560. Windows of 720 or
    // less keep their size, yet the check still ends and the fixed step still changes.
    for (auto c : {Case{1080, 2340, 720, 1560}, Case{720, 1280, 720, 1280}, Case{640, 1136, 640, 1136}}) {
        // Each case needs a fresh watchdog with its clock at the start, so the instance is fetched
        // again after the reset.
        Engine::Reset();
        Screen::SetHostSize(c.width, c.height);
        ResolutionManager* watchdog = ResolutionManager::Instance();
        watchdog->isStartCheck = true;
        StepSeconds(9.9f, 0.1f); // 10 frames a second
        EXPECT_EQ(Screen::width(), c.width) << "not before ten seconds";
        StepSeconds(0.3f, 0.1f);
        EXPECT_FALSE(watchdog->isStartCheck) << c.width;
        EXPECT_EQ(Time::fixedDeltaTime, 0.04f) << c.width;
        EXPECT_EQ(Screen::width(), c.expectedWidth) << c.width;
        EXPECT_EQ(Screen::height(), c.expectedHeight) << c.width;
    }
}

TEST_F(ResolutionManagerTest, AnAverageOfExactlyTwentyTwoIsGood) {
    Screen::SetHostSize(1080, 2340);
    ResolutionManager* watchdog = ResolutionManager::Instance();
    // Puts the clock past the ten-second limit at once, so the samples written below decide the
    // outcome.
    watchdog->currentTime = 11;
    for (float& sample : watchdog->fpsArray)
        sample = 22.0f;
    watchdog->f_LastInterval = 1e9f; // no new sample
    watchdog->isStartCheck = true;
    Step(3);
    EXPECT_TRUE(watchdog->isStartCheck) << "the check goes on";
    EXPECT_EQ(Screen::width(), 1080);
    // One lower sample is enough: (7 * 22 + 21.9) / 8 = 21.9875, which is under 22.
    watchdog->fpsArray[0] = 21.9f;
    Step();
    EXPECT_FALSE(watchdog->isStartCheck);
    EXPECT_EQ(Screen::width(), 720);
}

TEST_F(ResolutionManagerTest, AFastGameKeepsItsResolution) {
    Screen::SetHostSize(1080, 2340);
    ResolutionManager* watchdog = ResolutionManager::Instance();
    watchdog->isStartCheck = true;
    // Well past ten seconds the flag is still set, so a good average does not end the watch; a
    // later slowdown can still lower the resolution.
    StepSeconds(15.0f);
    EXPECT_TRUE(watchdog->isStartCheck);
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
}

TEST_F(ResolutionManagerTest, ALongStartUpChecksOnTheFirstFrameOfTheBattle) {
    Screen::SetHostSize(1080, 2340);
    ResolutionManager* watchdog = ResolutionManager::Instance();
    // Clock and samples run on while isStartCheck is false, but nothing acts on them. That is why
    // a single frame suffices once the flag is set.
    StepSeconds(12.0f, 0.1f);
    EXPECT_GT(watchdog->currentTime, 10.0f);
    EXPECT_EQ(Screen::width(), 1080);
    watchdog->isStartCheck = true;
    Step(1, 0.1f);
    EXPECT_EQ(Screen::width(), 720);
}

// The lowered resolution is a share of the window, not a frozen size: a
// window resized afterwards renders at the same share of its new size.
TEST_F(ResolutionManagerTest, TheLoweredResolutionFollowsALaterResize) {
    Screen::SetHostSize(1080, 2340);
    ResolutionManager* watchdog = ResolutionManager::Instance();
    watchdog->currentTime = 11;
    watchdog->isStartCheck = true;
    Step();
    ASSERT_EQ(Screen::width(), 720);
    ASSERT_EQ(Screen::height(), 1560);
    // The share stays 2/3: 1440 gives 960, and 2560 gives 1706.67, rounded to 1707. The smaller
    // window below gives 360 by 780, so 720 is no lower bound after the share is set.
    Screen::SetHostSize(1440, 2560);
    EXPECT_EQ(Screen::width(), 960);
    EXPECT_EQ(Screen::height(), 1707);
    Screen::SetHostSize(540, 1170);
    EXPECT_EQ(Screen::width(), 360);
    EXPECT_EQ(Screen::height(), 780);
}
