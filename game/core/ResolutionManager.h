#pragma once
// The frame-rate watchdog. It samples the frame rate every half second of
// real time into a ring of the last 8 samples. From the frame on which the
// battle has started (isStartCheck) and more than 10 seconds of game time
// have gone by, it checks the ring's average every frame; the first time the
// average is below 22 frames per second it lowers the render resolution to
// 720 pixels wide (keeping the aspect ratio; on the desktop the window keeps
// its size) and slows the physics step to 0.04 s. It acts at most once. The
// lowered resolution is kept as a share of the screen (720 / width), so a
// window resized afterwards renders at the same share of its new size.
//
// It lives on the root node of the first scene, so it measures from the
// application's start: a start-up longer than ten seconds checks on the
// battle's first frame.
#include "game/core/SingletonMonoBehavior.h"

class ResolutionManager : public SingletonMonoBehavior<ResolutionManager> {
public:
    static constexpr int fpsArrayLen = 8;
    static constexpr int standardFPS = 22;
    static constexpr int kTargetWidth = 720;

    float f_UpdateInterval = 0.5f; // seconds of real time per sample
    float f_LastInterval = 0;      // real time at the end of the last sample
    int i_Frames = 0;              // frames counted in the current sample
    float f_Fps = 0;               // the last sample
    float fpsArray[fpsArrayLen] = {};
    int fpsIndex = 0;          // where the next sample goes
    bool isStartCheck = false; // set when the battle starts; cleared once the check acted
    float currentTime = 0;     // game time accumulated while not checking

    float FPS() const { return f_Fps; }

    void Awake() override;
    void Update() override;
    // Lowers the resolution once (see above).
    void CheckResolutionRatio();
};
