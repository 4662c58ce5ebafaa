/*
 * Update first closes a frame-rate sample once its interval has run out, then either adds to
 * currentTime or judges the ring's average. CheckResolutionRatio clears isStartCheck, which sends
 * Update back to the adding branch.
 */
#include "game/core/ResolutionManager.h"

#include "engine/assets/TypeRegistrar.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"

REGISTER_COMPONENT(ResolutionManager);

void ResolutionManager::Awake() {
    SingletonMonoBehavior::Awake();
    Log("now ResolutionRatio width:{0} height:{1}", Screen::width(), Screen::height());
}

void ResolutionManager::Update() {
    ++i_Frames;
    float now = Time::realtimeSinceStartup;
    if (now > f_LastInterval + f_UpdateInterval) {
        // Divides by the time that really passed, not the nominal interval: 30 frames in 0.6 s
        // give 50.
        f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
        i_Frames = 0;
        f_LastInterval = now;
        fpsArray[fpsIndex] = f_Fps;
        fpsIndex = (fpsIndex + 1) % fpsArrayLen;
    }
    if (isStartCheck && currentTime > 10.0f) {
        float sum = 0;
        for (float sample : fpsArray)
            sum += sample;
        // One slow sample is not enough: seven at 30 and one at 5 average 26.9.
        if (sum / static_cast<float>(fpsArrayLen) >= static_cast<float>(standardFPS)) return;
        CheckResolutionRatio();
    } else {
        currentTime += Time::deltaTime;
    }
}

void ResolutionManager::CheckResolutionRatio() {
    isStartCheck = false;
    Time::fixedDeltaTime = 0.04f;
    int w = Screen::width();
    int h = Screen::height();
    float r = static_cast<float>(w) / static_cast<float>(kTargetWidth);
    // The check is already used up here, so a narrow screen gets only the slower physics step.
    if (w <= kTargetWidth) return;
    int reduced = static_cast<int>((1.0f / r) * static_cast<float>(h));
    if (reduced >= h) return;
    Log("reduce ResolutionRatio width:{0} height:{1}", kTargetWidth, reduced);
    // Kept as a share of the screen, so a window resized later renders at
    // the same share of its new size.
    Screen::SetResolutionScale(1.0f / r);
}
