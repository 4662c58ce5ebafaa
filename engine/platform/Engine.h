#pragma once
// The engine's frame. Every host (window, web page, headless) calls
// Engine::Frame once per frame and never blocks inside it:
//   poll input -> pending Starts -> Updates -> routines -> LateUpdates
//   -> tweens -> render -> deferred destroys -> scene load -> store commit
#include <functional>
#include <vector>

// An engine service that takes part in the frame (input, tweens, renderer, ...).
class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInput() {}
    virtual void OnTweens() {}
    virtual void OnRender() {}
    virtual void OnEndOfFrame() {}
    // Engine::Reset: forget everything (tests run many engines in one process).
    virtual void OnReset() {}
};

class Engine {
public:
    // Advances one frame by `realDeltaSeconds` of real time.
    static void Frame(double realDeltaSeconds);
    // Destroys every node, routine and pending work, resets time, the store
    // (memory), random and layers, and runs the reset hooks.
    static void Reset();
    // What Reset does to the scene and its services (every node, routine and
    // pending work destroyed, the reset hooks and the modules' resets run,
    // the time scale back at 1), but the store stays open and the clocks
    // keep running: the game can then be built again on the same save (after
    // the save was replaced). Call between frames or from an end-of-frame
    // step (EngineModule::OnEndOfFrame), never from a component.
    static void Unload();

    // The end of the process, for hosts that exit right after it (with
    // std::_Exit, no static destructors): what the world outside the process
    // sees happens as in Reset — every node is torn down (its components
    // hear OnDisable and OnDestroy), the reset hooks run (the game's
    // singletons write what they still hold), the store is committed and
    // closed — but nothing is freed: thousands of nodes and every loaded
    // asset go back with the process's memory, which is most of the cost of
    // quitting. Nothing of the engine may be used after it.
    static void Shutdown();

    static void RegisterModule(EngineModule* module);
    static void UnregisterModule(EngineModule* module);
    // Runs once at the next Reset (game singletons register their teardown here).
    static void AtReset(std::function<void()> hook);

    // The application goes to the background (true) or comes back (false):
    // every live component hears OnApplicationPause.
    static void SetApplicationPause(bool paused);
    static bool applicationPaused();

    static void Quit() { quitRequested_ = true; }
    static bool quitRequested() { return quitRequested_; }

private:
    static inline std::vector<EngineModule*> modules_;
    static inline std::vector<std::function<void()>> resetHooks_;
    static inline bool paused_ = false;
    static inline bool quitRequested_ = false;
};
