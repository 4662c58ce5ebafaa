#pragma once
// Plays the game headless in this process with the AutoPlayer, from a fresh
// save in memory, for a stretch of game time at a fixed step: the balance
// simulator's and the step tests' way of playing hours in seconds. Nothing
// is drawn (no GPU context is made, and particles age without moving), so a
// large step is a time warp. The frames that carry the player's presses and
// releases are TapStep long whatever the step, so a tap costs the game as
// little time as on a screen and a window it opens is ready for the next tap
// as soon.
//
// The player looks at the game (Look: the report's keys it needs) whenever
// its last move has been played; `onSample` sees the same at every multiple
// of `sampleEverySeconds` of game time (and at the end), with the player's
// own count of defeats. The result holds the full report at the end.
//
// Run builds the game on an engine it resets first and tears down at the end,
// like the headless host's process does.
#include "game/sim/AutoPlayer.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <string>

struct PlaySessionOptions {
    double seconds = 600.0;    // game time to play
    double dt = 1.0 / 60.0;    // seconds per frame
    int seed = 0;              // the random generator's seed
    std::string assets;        // the asset folder (Resources' root)
    int64_t startTicks = 0;    // the wall clock at the start (0: the real time now)
    AutoPlayer::Diligence diligence;
    double sampleEverySeconds = 0.0; // 0: no samples but the last
    std::function<void(const nlohmann::json& report, const AutoPlayer& player)> onSample;
    std::function<void()> beforeStart; // on the fresh engine, before the game starts (a starting save)
    std::function<void()> onFrame;     // before every frame, once the game runs (what a sample cannot see)
    bool play = true;                  // false: the player only watches
};

struct PlaySessionResult {
    bool started = false;  // false: the game could not start (the log says why)
    nlohmann::json report; // the last report
    int defeats = 0;
    long long frames = 0;
    int moveErrors = 0;    // moves the game could not play (a node not there), skipped
    std::string firstMoveError;
};

class PlaySession {
public:
    // The length of a frame that carries one of the player's presses or
    // releases, at any coarser step.
    static constexpr double TapStep = 1.0 / 60.0;

    static PlaySessionResult Run(const PlaySessionOptions& options);
    // What the player reads: the report's keys it uses (time, windows shown,
    // wave, gold, diamonds, free stock, the next arrow level's price, seats,
    // heroes), read straight from the managers, without the full report's
    // scene searches.
    static nlohmann::json Look(long long frames);
};
