#pragma once
// The tweening library: values that move from a start to an end over time.
//
//   Tween::Move(t, end, 2)                 world position      Tween::LocalMove(t, end, 2)
//   Tween::Path(t, points, 4)              world path          Tween::LocalPath(t, points, 4)
//   Tween::Rotate(t, euler, 3, mode)       world rotation      Tween::LocalRotate(t, euler, 3, mode)
//   Tween::Scale(t, end, 1)                local scale
//   Tween::To(from, to, 1, setter)         a float, Vector3 or Color handed to `setter` each frame
//   Tween::DelayedCall(2, callback)        a callback after a delay
//   Tween::NewSequence()                   a timeline of tweens (Sequence.h)
//
// and then, chained on the handle (TweenHandle.h): SetEase, SetDelay,
// SetLoops(count, Restart/Yoyo), SetUpdate(unscaled), SetRelative,
// SetAutoKill, SetTarget, OnStart/OnUpdate/OnStepComplete/OnComplete/OnKill;
// Kill(complete), Complete(), Goto(t), Pause/Play/Restart, IsActive/IsPlaying.
//
// Time: tweens move on in the engine frame's tween phase (after
// LateUpdate) by Time::deltaTime, so they stand still while Time::timeScale
// is 0 (SetUpdate(true) for unscaled time). A tween made during a frame
// moves for the first time in that frame's tween phase (or the next
// frame's, when made inside the tween phase); it takes its start values
// (the target's position, rotation, ...) when it starts, after its delay.
// It reaches its end, runs OnComplete and ends in the frame its time
// reaches its duration.
//
// Targets are held weakly: a tween whose transform (or SetTarget object) is
// destroyed ends quietly, without callbacks. Engine::Reset ends every
// tween. Tweens are pooled: a warm pool allocates nothing per frame.
//
// Not offered: tweening materials or UI directly (use To with a setter),
// speed-based durations, punch/shake, playing backwards.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/Tweener.h"

#include <functional>
#include <vector>

class Object;
class Transform;

class Tween {
public:
    // The ease new tweens start with.
    static inline Ease defaultEase = Ease::OutQuad;

    static Tweener Move(Transform* transform, Vector3 endValue, float duration);
    static Tweener LocalMove(Transform* transform, Vector3 endValue, float duration);
    // From the current position through every point of `waypoints`, at
    // constant speed; `resolution` samples per segment measure the curve.
    static Tweener Path(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                        PathType pathType = PathType::CatmullRom, int resolution = 10);
    static Tweener LocalPath(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                             PathType pathType = PathType::CatmullRom, int resolution = 10);
    // `endValue` in Euler degrees (an offset for the AxisAdd modes).
    static Tweener Rotate(Transform* transform, Vector3 endValue, float duration,
                          RotateMode mode = RotateMode::Fast);
    static Tweener LocalRotate(Transform* transform, Vector3 endValue, float duration,
                               RotateMode mode = RotateMode::Fast);
    static Tweener Scale(Transform* transform, Vector3 endValue, float duration);
    static Tweener Scale(Transform* transform, float endValue, float duration);

    static Tweener To(float from, float to, float duration, std::function<void(float)> setter);
    static Tweener To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
    static Tweener To(Color from, Color to, float duration, std::function<void(Color)> setter);
    static Tweener DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    static Sequence NewSequence();

    // Tweens (not those inside sequences) whose transform or target is
    // `target`; a node stands for its transform too. Return how many.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static bool IsTweening(const Object* target);
    static int KillAll(bool complete = false);
    // Tweens alive now, outside sequences (playing, paused or waiting on a delay).
    static int ActiveCount();
};
