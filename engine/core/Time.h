#pragma once
// Frame time. The engine sets these once per frame; game code reads them.
// While timeScale is 0, deltaTime is 0 and nothing that waits on game time advances.

struct Time {
    static inline float deltaTime = 0.0f;          // scaled, capped frame delta
    static inline float unscaledDeltaTime = 0.0f;  // real frame delta
    static inline float timeScale = 1.0f;
    static inline float time = 0.0f;               // scaled time since start
    static inline double timeAsDouble = 0.0;
    static inline float unscaledTime = 0.0f;
    static inline double unscaledTimeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f;
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline int frameCount = 0;
    static inline float maximumDeltaTime = 0.3333333f; // cap on a frame's scaled delta
    static inline float fixedDeltaTime = 0.02f;         // the physics step

    // What a fixed-rate clock keeps when its period has passed: the part of
    // this frame that lies beyond the period, so the rate does not round to
    // whole frames and the game plays the same at any step. A clock that ran
    // past its period in earlier frames (it was waiting for something else,
    // such as a target found at the end of the last frame) keeps this whole
    // frame: the new period began when the frame did.
    //     if (clock > period) { clock = Time::CarryOver(clock, period); Fire(); }
    static float CarryOver(float clock, float period) {
        float over = clock - period;
        return over <= 0.0f ? 0.0f : over < deltaTime ? over : deltaTime;
    }

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0.0f;
        timeScale = 1.0f;
        time = unscaledTime = realtimeSinceStartup = 0.0f;
        timeAsDouble = unscaledTimeAsDouble = realtimeSinceStartupAsDouble = 0.0;
        frameCount = 0;
        maximumDeltaTime = 0.3333333f;
        fixedDeltaTime = 0.02f;
    }
};
