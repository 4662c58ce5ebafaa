// The game plays the same at any step: ten minutes of play by the same
// player from a fresh save, at 60, 30, 10 and 4 frames a second (the
// balance simulator's time warp), end in about the same wave with about the
// same gold earned.
//
// What is accepted: at 30 frames a second one wave in fifty, at 10 and at 4
// frames a second one wave in ten, and a tenth of the gold earned (every
// rise of the gold counts, whatever the player spent it on: the upgrades
// bought say less, as a player who saves for the level of its arrows buys
// them in lumps). Every clock of the game carries what a frame takes past
// it, a ready hero shoots in the frame it gets its target, an arrow loosed
// inside a frame has flown the rest of it, a timed state hands the rest of
// its last frame to the next, and the player's taps take frames of a
// sixtieth (a window it opens is ready for its next tap as soon at any
// step); but a hit still lands at the end of the frame it falls in, so a
// coarse step may play a slightly slower game.
#include "game/ui/StagedAssets.h"

#include "engine/core/Clock.h"
#include "game/sim/PlaySession.h"
#include "game/world/ClientInfo.h"
#include "game/world/WorldManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
struct Outcome {
    int wave = 0;
    double earned = 0; // gold earned: every rise of the gold
};

Outcome Play(double dt) {
    PlaySessionOptions options;
    options.seconds = 600.0;
    options.dt = dt;
    options.seed = 7;
    options.assets = StagedAssets::Root();
    options.startTicks = DateTime::FromDate(2026, 3, 1, 12).ticks;
    double earned = 0, last = 0;
    options.onFrame = [&] {
        const ClientInfo* client = WorldManager::Current() ? WorldManager::Current()->ClientInfo() : nullptr;
        if (!client) return;
        earned += std::max(0.0, client->Gold() - last);
        last = client->Gold();
    };
    const PlaySessionResult run = PlaySession::Run(options);
    EXPECT_TRUE(run.started);
    EXPECT_EQ(run.moveErrors, 0) << "step " << dt << ": " << run.firstMoveError;
    Outcome outcome;
    if (!run.report["wave"].is_number()) return outcome;
    outcome.wave = run.report["wave"];
    outcome.earned = earned;
    return outcome;
}
} // namespace

TEST(PlaySessionTest, TenMinutesOfPlayEndAlikeAtAnyStep) {
    const Outcome reference = Play(1.0 / 60.0);
    ASSERT_GE(reference.wave, 20) << "ten minutes take a steady player well past wave 20";
    ASSERT_GT(reference.earned, 1000.0) << "and earn it thousands of gold";
    struct Case {
        double dt;
        double waveShare; // of the reference's waves
    };
    for (auto [dt, waveShare] : {Case{1.0 / 30.0, 0.02}, {0.1, 0.1}, {0.25, 0.1}}) {
        const Outcome run = Play(dt);
        EXPECT_NEAR(run.wave, reference.wave, std::ceil(waveShare * reference.wave)) << "step " << dt;
        EXPECT_NEAR(run.earned, reference.earned, 0.1 * reference.earned) << "step " << dt;
    }
}
