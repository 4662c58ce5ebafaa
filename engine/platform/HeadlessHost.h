#pragma once
// Runs the engine without a window at a fixed step. The wall clock starts at
// the real time and then advances with the run's own (unscaled) time, so the
// same command gives the same game.
#include <functional>

struct HeadlessOptions {
    int frames = 60;
    double dt = 1.0 / 60.0;
    // Frame i's step when set (a replay of a window's frames); else dt.
    std::function<double(int frame)> frameDt;
};

class HeadlessHost {
public:
    // Calls `beforeFrame(i)` before frame i (scripts inject input there); it
    // returns false to stop early.
    static int Run(const HeadlessOptions& options, const std::function<bool(int)>& beforeFrame = {});
    static int framesRun() { return framesRun_; }

private:
    static inline int framesRun_ = 0;
};
