// What the simulator writes of the rampart: its share when a wave begins to
// be fought and the lowest share in a fight between two rows.
#include "game/sim/WaveWatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
// One observed moment of a battle. A case is a list of these, fed to the watch in order.
struct Frame {
    BattleState state;
    double health, maxHealth;
};
} // namespace

TEST(WaveWatchTest, ReadsTheRampartAtTheStartOfEachWaveAndAtItsLowest) {
    using S = BattleState;
    struct Case {
        const char* what;
        std::vector<Frame> frames;
        // Both are shares from 0 to 1, not health points: 30 of 50 is 0.6. A watch that has seen
        // no fight reads 1.0 for both.
        double waveStart, lowest;
    };
    const Case cases[] = {
        {"nothing fought yet", {}, 1.0, 1.0},
        {"a wave begins at 30 of 50 and falls to 10",
         {{S::ShowWave, 30, 50}, {S::PlayWave, 30, 50}, {S::PlayWave, 10, 50}, {S::PlayWave, 20, 50}},
         0.6,
         0.2},
        {"the start is the first frame of the fight, not the announcement",
         {{S::ShowWave, 50, 50}, {S::PlayWave, 40, 50}, {S::PlayWave, 45, 50}},
         0.8,
         0.8},
        {"the next wave's start replaces the last one's",
         {{S::PlayWave, 50, 50},
          {S::PlayWave, 20, 50},
          {S::NextWave, 20, 50},
          {S::ShowWave, 25, 50},
          {S::PlayWave, 25, 50}},
         0.5,
         0.4},
        {"a defeat reads 0; the empty rampart before the restart is not a fight",
         {{S::PlayWave, 5, 50}, {S::End, 0, 50}, {S::Init, 0, 50}, {S::ShowWave, 50, 50}},
         0.1,
         0.0},
        {"health between waves does not count", {{S::NextWave, 1, 50}, {S::Init, 0, 50}}, 1.0, 1.0},
        {"a maximum of 0 reads as empty", {{S::PlayWave, 10, 0}}, 0.0, 0.0},
        {"health above the maximum reads as full", {{S::PlayWave, 80, 50}}, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        // A fresh watch per case, so neither the start nor the low mark of one case leaks into the
        // next.
        WaveWatch watch;
        for (const Frame& f : c.frames)
            watch.Observe(f.state, f.health, f.maxHealth);
        // The start is read before the lowest because TakeLowestHealth changes the watch: it
        // restarts the low mark.
        EXPECT_DOUBLE_EQ(watch.WaveStartHealth(), c.waveStart) << c.what;
        EXPECT_DOUBLE_EQ(watch.TakeLowestHealth(), c.lowest) << c.what;
    }
}

TEST(WaveWatchTest, TheLowestStartsAgainAfterEachRow) {
    WaveWatch watch;
    watch.Observe(BattleState::PlayWave, 10, 50);
    watch.Observe(BattleState::PlayWave, 40, 50);
    EXPECT_DOUBLE_EQ(watch.TakeLowestHealth(), 0.2);
    // The mark restarts from the last health seen in the fight, 40 of 50, and not from 1.0, so a
    // rampart that is already damaged never reads as full.
    EXPECT_DOUBLE_EQ(watch.TakeLowestHealth(), 0.8) << "still fighting: the next row starts from now";
    watch.Observe(BattleState::NextWave, 40, 50);
    // NextWave ends the fight but does not wipe the 0.8 still waiting for its row. Only the take
    // after it finds nothing and reads 1.0.
    EXPECT_DOUBLE_EQ(watch.TakeLowestHealth(), 0.8);
    EXPECT_DOUBLE_EQ(watch.TakeLowestHealth(), 1.0) << "no fight since the last row";
}
