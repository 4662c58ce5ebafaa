#pragma once
// The pool and clock of the tweening library. Internal: game code uses
// Tween.h. Tweens live in pooled slots (reused once a tween ends, so a warm
// pool allocates nothing per frame) and advance once per frame in the
// engine's tween phase; tweens made during that phase start moving the
// next frame.
//
// Callbacks may do anything, including killing or making tweens: a slot is
// only reused once no library call is running.
#include "engine/tween/TweenCore.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class Object;

class TweenManager {
public:
    static TweenId Create(TweenKind kind);
    // The tween, or nullptr once it has ended (killed, or completed with auto-kill).
    static TweenCore* Get(TweenId id);

    // One frame: every playing top-level tween moves on by the scaled or
    // the unscaled delta.
    static void Update(float deltaTime, float unscaledDeltaTime);

    static void Kill(TweenId id, bool complete);
    static void Complete(TweenId id);
    static void Goto(TweenId id, float to, bool andPlay);
    static void Restart(TweenId id);
    static void SetPlaying(TweenId id, bool playing);

    // Sequences. A tween can join one sequence, before it has started.
    static void Insert(TweenId sequence, float at, TweenId child);
    static void Append(TweenId sequence, TweenId child);
    static void Join(TweenId sequence, TweenId child);
    static void AppendInterval(TweenId sequence, float seconds);
    static void InsertCallback(TweenId sequence, float at, std::function<void()> callback);
    static void AppendCallback(TweenId sequence, std::function<void()> callback);

    // Top-level tweens whose transform or target is `target` (a node means
    // its transform too).
    static int KillTarget(const Object* target, bool complete);
    static int CompleteTarget(const Object* target);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete);
    static int ActiveCount();
    // Slots made so far (benchmarks check the pool stops growing).
    static size_t PoolSize();

    // Engine::Reset: every tween ends at once, without callbacks.
    static void Reset();

private:
    struct Busy {
        Busy();
        ~Busy();
    };
    static TweenCore* Live(TweenId id);
    static bool Nested(const TweenCore& c, const char* operation);
    static void Step(TweenCore& c, float delta);
    static void AdvanceBy(TweenCore& c, float delta);
    static void Finish(TweenCore& c, int lastLoop);
    static bool Startup(TweenCore& c);
    static bool ApplyAt(TweenCore& c, int loopIndex, float position);
    static bool ApplySequence(TweenCore& c, int loopIndex, float time);
    static bool ChildGoto(TweenCore& child, float time);
    static void KillCore(TweenCore& c, bool callOnKill);
    static void Flush();
    static void Recycle(TweenCore& c);
    static bool Matches(const TweenCore& c, const Object* target, const Object* targetTransform);
    static void BuildPath(TweenCore& c);
    static Vector3 PathPoint(const TweenCore& c, float progress);
    static Vector3 PathSegment(const TweenCore& c, size_t segment, float u);
    static float Eased(const TweenCore& c, float x);
    template <typename F, typename... Args>
    static bool Invoke(TweenCore& c, F TweenCore::*member, Args... args);

    static inline std::vector<std::unique_ptr<TweenCore>> pool_;
    static inline std::vector<uint32_t> free_;
    static inline std::vector<TweenId> active_;   // top-level tweens in the order they were made
    static inline std::vector<uint32_t> release_; // killed slots waiting for nothing to run
    static inline int busy_ = 0;
    static inline uint32_t nextGeneration_ = 1;
};
