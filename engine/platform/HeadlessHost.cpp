/*
 * Frames run back to back on a fixed clock, and each step is added only after its frame, so a
 * frame sees the time at its start.
 */
#include "engine/platform/HeadlessHost.h"

#include "engine/core/Clock.h"
#include "engine/platform/Engine.h"

int HeadlessHost::Run(const HeadlessOptions& options, const std::function<bool(int)>& beforeFrame) {
    if (!Clock::IsFixed()) Clock::SetFixed(Clock::SystemTicks());
    framesRun_ = 0;
    for (int i = 0; i < options.frames && !Engine::quitRequested(); ++i) {
        if (beforeFrame && !beforeFrame(i)) break;
        const double dt = options.frameDt ? options.frameDt(i) : options.dt;
        Engine::Frame(dt);
        Clock::AdvanceSeconds(dt);
        ++framesRun_;
    }
    return framesRun_;
}
