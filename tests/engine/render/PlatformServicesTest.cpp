// The desktop's stand-ins for device services (haptics, rating prompt) and
// the screen's render resolution.
#include "engine/platform/Haptics.h"
#include "engine/platform/RatingPrompt.h"
#include "engine/platform/Screen.h"
#include "support/EngineFixture.h"

namespace {

// Checks that haptic and rating calls are counted one by one, and that a requested render
// resolution takes over from the host window's size until it is cancelled or the engine is reset.
// The state is global, so the tests rely on Engine::Reset to clear the counts and the request.
class PlatformServices : public EngineTest {};

TEST_F(PlatformServices, HapticPresetsAreCountedApartAndResetWithTheEngine) {
    // The counts 1, 2 and 3 differ, so a call booked under another preset shows up as a wrong
    // number.
    Haptics::Selection();
    Haptics::LightImpact();
    Haptics::LightImpact();
    Haptics::HeavyImpact();
    Haptics::HeavyImpact();
    Haptics::HeavyImpact();
    RatingPrompt::Show();
    EXPECT_EQ(Haptics::selectionCount(), 1);
    EXPECT_EQ(Haptics::lightImpactCount(), 2);
    EXPECT_EQ(Haptics::heavyImpactCount(), 3);
    EXPECT_EQ(RatingPrompt::shownCount(), 1);
    Engine::Reset();
    EXPECT_EQ(Haptics::selectionCount() + Haptics::lightImpactCount() + Haptics::heavyImpactCount(), 0);
    EXPECT_EQ(RatingPrompt::shownCount(), 0);
}

TEST_F(PlatformServices, ScreenFollowsTheHostUnlessAResolutionIsAskedFor) {
    // The host size outlives Engine::Reset, so it is saved here and put back at the end. Otherwise
    // 450 x 800 would carry over into later tests.
    int oldW = Screen::hostWidth(), oldH = Screen::hostHeight();
    Screen::SetHostSize(450, 800);
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 800);
    Screen::SetResolution(750, 1334);
    EXPECT_EQ(Screen::width(), 750);
    EXPECT_EQ(Screen::height(), 1334);
    Screen::SetHostSize(0, 0); // a minimised window: keep the last size
    EXPECT_EQ(Screen::hostWidth(), 450);
    Engine::Reset();
    EXPECT_EQ(Screen::width(), 450) << "the request is forgotten, the host size stays";
    Screen::SetResolution(640, 480);
    Screen::SetResolution(0, 0);
    EXPECT_EQ(Screen::width(), 450) << "a zero size cancels the request";
    Screen::SetHostSize(oldW, oldH);
}

} // namespace
