/*
 * Drives a frame through fixed phases: clocks, input, starts, updates, routines, late updates,
 * tweens, rendering, then destroys, scene loading and end-of-frame work. Teardown has several
 * depths: Unload clears the scene and runs the reset hooks and modules, Reset adds the clock,
 * preferences, random seed and flags, and Shutdown runs the hooks but not the modules' OnReset.
 * Modules stay registered through all of these, whereas hooks are used up.
 */
#include "engine/platform/Engine.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Replay.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/storage/PlayerPrefs.h"

#include <algorithm>

void Engine::Frame(double realDeltaSeconds) {
    if (realDeltaSeconds < 0) realDeltaSeconds = 0;
    Time::frameCount++;
    Time::unscaledDeltaTime = static_cast<float>(realDeltaSeconds);
    // The running totals are kept in double and the floats copied from them, so small frame steps
    // are not lost in a long session.
    Time::unscaledTimeAsDouble += realDeltaSeconds;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartupAsDouble += realDeltaSeconds;
    Time::realtimeSinceStartup = static_cast<float>(Time::realtimeSinceStartupAsDouble);
    // A long stall advances game time by no more than the cap: with a cap of 0.1 and timeScale 1,
    // a 0.5 second stall moves time by 0.1 and unscaledTime by 0.5.
    float capped = std::min(static_cast<float>(realDeltaSeconds), Time::maximumDeltaTime);
    Time::deltaTime = capped * Time::timeScale;
    Time::timeAsDouble += Time::deltaTime;
    Time::time = static_cast<float>(Time::timeAsDouble);

    // Looping by index stays valid if a module registers another one during the call; an iterator
    // might not.
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnInput();
    SceneRuntime::RunStarts();
    SceneRuntime::RunUpdates();
    RoutineScheduler::ResumeAll();
    SceneRuntime::RunLateUpdates();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnTweens();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnRender();
    SceneRuntime::ProcessDestroys();
    Scene::ProcessPendingLoad();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnEndOfFrame();
    PlayerPrefs::Tick(Time::realtimeSinceStartupAsDouble);
}

void Engine::Unload() {
    Scene::Clear();
    SceneRuntime::ProcessDestroys();
    SceneRuntime::Reset();
    RoutineScheduler::Reset();
    Scene::SetLoader({});
    // Hooks run newest first: later singletons may lean on earlier ones.
    auto hooks = std::move(resetHooks_);
    // The hooks were moved out first, so one that calls AtReset adds to the fresh list for the
    // next teardown instead of disturbing this loop.
    resetHooks_.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    for (size_t i = 0; i < modules_.size(); ++i) modules_[i]->OnReset();
    Time::timeScale = 1.0f;
}

void Engine::Reset() {
    Unload();
    Time::Reset();
    PlayerPrefs::Close();
    // Must come before DeleteAll, so that the deletion works on the memory store.
    PlayerPrefs::UseMemory();
    PlayerPrefs::DeleteAll();
    Random::InitState(0);
    LayerMask::Reset();
    paused_ = false;
    quitRequested_ = false;
}

void Engine::Shutdown() {
    Scene::Abandon();
    auto hooks = std::move(resetHooks_);
    resetHooks_.clear();
    for (auto it = hooks.rbegin(); it != hooks.rend(); ++it) (*it)();
    PlayerPrefs::Close();
    quitRequested_ = true;
}

// Registering twice has no effect, and modules are called in registration order. Only the pointer
// is kept, so a module must stay alive until it is unregistered.
void Engine::RegisterModule(EngineModule* module) {
    if (std::find(modules_.begin(), modules_.end(), module) == modules_.end()) modules_.push_back(module);
}

void Engine::UnregisterModule(EngineModule* module) {
    modules_.erase(std::remove(modules_.begin(), modules_.end(), module), modules_.end());
}

void Engine::AtReset(std::function<void()> hook) { resetHooks_.push_back(std::move(hook)); }

void Engine::SetApplicationPause(bool paused) {
    // Repeated calls stop here, so replays and scene objects hear only of real changes.
    if (paused_ == paused) return;
    paused_ = paused;
    Replay::NotePause(paused);
    for (Scene* s : {Scene::Active(), Scene::Persistent()}) {
        for (size_t i = 0; i < s->roots().size(); ++i) s->roots()[i]->SendApplicationPause(paused);
    }
    // Handheld systems may end a paused app without further notice, so this can be the last chance
    // to save.
    if (paused) PlayerPrefs::Save();
}

bool Engine::applicationPaused() { return paused_; }
