#pragma once
// The battle built from the shipped content the way the start-up builds it:
// the battle scene, the battle screen's canvases, the configuration tables,
// the buffs, the world at a chosen wave, the pools, all eight heroes unlocked
// and armed, the battle windows, world 1's scenery and the battle started.
//
// Shared by the test suites and the benchmarks (the library
// bulwark_test_support), so it knows nothing of GoogleTest or Google
// Benchmark: the caller brings the engine it runs in (fresh, with the
// shipped assets as the resource root, a fixed clock and a seeded random)
// and the way it steps a frame.
#include <functional>
#include <string>

class BattlePlayWaveState;
class WorldComponent;

struct ShippedBattle {
    struct Options {
        int wave = 10;
        // The arrow every hero holds; 0 arms hero n with arrow n + 1, eight
        // different arrows.
        int arrowLevel = 0;
        // The battle screen (UIPlay with UIEffect under it) shown over the
        // field, as the start-up shows it; without it the field alone.
        bool screen = true;
    };

    // Builds the battle, stepping frames with `frame` where the start-up lets
    // frames pass (the pools make their copies in the first). Returns the
    // world's component with its battle started, or null with `why` set.
    static WorldComponent* Start(const Options& options, const std::function<void()>& frame,
                                 std::string& why);

    // The world's component the loader made, or null.
    static WorldComponent* World();
    // The wave being played, or null while it is announced or over.
    static BattlePlayWaveState* PlayWave();
    // Steps frames until the wave is played (after its announcement), at
    // most `maxFrames`; returns the wave's state or null.
    static BattlePlayWaveState* WaitForWave(const std::function<void()>& frame, int maxFrames = 600);
    // Makes the monsters on the field unkillable and harmless, so a battle
    // goes on unchanged as long as a caller looks at it. Call it after every
    // frame: monsters that came in since are changed too.
    static void KeepMonstersAlive();
};
