/*
 * Builds tweens: a factory takes a pool slot from TweenManager, fills in its TweenCore and returns
 * a handle for chaining options. Transform tweens store only their end here, because TweenManager
 * reads the start values when the tween starts; the To tweens get both ends up front. The
 * by-target calls pass straight on to TweenManager.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>

namespace {
// The ease is copied from defaultEase now, so changing defaultEase later leaves existing tweens
// alone. A negative duration becomes 0, which finishes a single-loop tween on its first step after
// the delay.
TweenCore* Make(TweenKind kind, float duration, TweenId& id) {
    id = TweenManager::Create(kind);
    TweenCore* c = TweenManager::Get(id);
    c->duration = std::max(0.0f, duration);
    c->ease = Tween::defaultEase;
    return c;
}

// A null transform gives a handle with generation 0, for which TweenManager::Get returns null.
// That is why the callers look the core up again before writing to it.
Tweener MakeTransformTween(TweenKind kind, Transform* transform, float duration, const char* what) {
    if (!transform) {
        Debug::LogWarning(std::string("[Tween]: ") + what + " without a transform: nothing to tween");
        return Tweener();
    }
    TweenId id;
    TweenCore* c = Make(kind, duration, id);
    c->transform = transform;
    // Lets Update read a null transform as a destroyed one; the To tweens leave this false and run
    // without a transform.
    c->hasTransform = true;
    return Tweener(id);
}
} // namespace

Tweener Tween::Move(Transform* transform, Vector3 endValue, float duration) {
    Tweener t = MakeTransformTween(TweenKind::Move, transform, duration, "Move");
    if (TweenCore* c = TweenManager::Get(t.id())) c->endVector = endValue;
    return t;
}

Tweener Tween::LocalMove(Transform* transform, Vector3 endValue, float duration) {
    Tweener t = MakeTransformTween(TweenKind::LocalMove, transform, duration, "LocalMove");
    if (TweenCore* c = TweenManager::Get(t.id())) c->endVector = endValue;
    return t;
}

// Stores the waypoints only. Startup puts the start position in front of them and measures the
// curve, so the path begins wherever the transform is once the delay is over.
static Tweener MakePath(TweenKind kind, Transform* transform, const std::vector<Vector3>& waypoints,
                        float duration, PathType pathType, int resolution) {
    Tweener t = MakeTransformTween(kind, transform, duration, "Path");
    if (TweenCore* c = TweenManager::Get(t.id())) {
        c->waypoints.assign(waypoints.begin(), waypoints.end());
        c->pathType = pathType;
        c->resolution = std::max(1, resolution);
    }
    return t;
}

Tweener Tween::Path(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                    PathType pathType, int resolution) {
    return MakePath(TweenKind::Path, transform, waypoints, duration, pathType, resolution);
}

Tweener Tween::LocalPath(Transform* transform, const std::vector<Vector3>& waypoints, float duration,
                         PathType pathType, int resolution) {
    return MakePath(TweenKind::LocalPath, transform, waypoints, duration, pathType, resolution);
}

Tweener Tween::Rotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
    Tweener t = MakeTransformTween(TweenKind::Rotate, transform, duration, "Rotate");
    if (TweenCore* c = TweenManager::Get(t.id())) {
        // Kept as raw Euler angles: a quaternion made from (0, 0, 720) would lose the two turns
        // that FastBeyond360 needs.
        c->endVector = endValue;
        c->rotateMode = mode;
    }
    return t;
}

Tweener Tween::LocalRotate(Transform* transform, Vector3 endValue, float duration, RotateMode mode) {
    Tweener t = MakeTransformTween(TweenKind::LocalRotate, transform, duration, "LocalRotate");
    if (TweenCore* c = TweenManager::Get(t.id())) {
        c->endVector = endValue;
        c->rotateMode = mode;
    }
    return t;
}

Tweener Tween::Scale(Transform* transform, Vector3 endValue, float duration) {
    Tweener t = MakeTransformTween(TweenKind::Scale, transform, duration, "Scale");
    if (TweenCore* c = TweenManager::Get(t.id())) c->endVector = endValue;
    return t;
}

Tweener Tween::Scale(Transform* transform, float endValue, float duration) {
    return Scale(transform, Vector3(endValue, endValue, endValue), duration);
}

// Without a transform, only SetTarget ties this tween to an object's lifetime. Otherwise the
// setter is called until the tween ends, so whatever it refers to must live that long.
Tweener Tween::To(float from, float to, float duration, std::function<void(float)> setter) {
    TweenId id;
    TweenCore* c = Make(TweenKind::Float, duration, id);
    c->startFloat = from;
    c->endFloat = to;
    c->setFloat = std::move(setter);
    return Tweener(id);
}

Tweener Tween::To(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    TweenId id;
    TweenCore* c = Make(TweenKind::Vector, duration, id);
    c->startVector = from;
    c->endVector = to;
    c->setVector = std::move(setter);
    return Tweener(id);
}

Tweener Tween::To(Color from, Color to, float duration, std::function<void(Color)> setter) {
    TweenId id;
    TweenCore* c = Make(TweenKind::Color, duration, id);
    c->startColor = from;
    c->endColor = to;
    c->setColor = std::move(setter);
    return Tweener(id);
}

// A zero-length tween whose only effect is its onComplete. With delay 2, the step that reaches 2
// seconds finds position >= duration and finishes; with delay 0 that is the first step, not this
// call. Chaining OnComplete replaces the callback.
Tweener Tween::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    TweenId id;
    TweenCore* c = Make(TweenKind::Call, 0.0f, id);
    c->delay = std::max(0.0f, delay);
    c->unscaled = unscaled;
    c->ease = Ease::Linear;
    c->onComplete = std::move(callback);
    return Tweener(id);
}

Sequence Tween::NewSequence() {
    TweenId id;
    TweenCore* c = Make(TweenKind::Sequence, 0.0f, id);
    c->ease = Ease::Linear;
    return Sequence(id);
}

int Tween::Kill(const Object* target, bool complete) {
    return TweenManager::KillTarget(target, complete);
}
int Tween::Complete(const Object* target) {
    return TweenManager::CompleteTarget(target);
}
bool Tween::IsTweening(const Object* target) {
    return TweenManager::IsTweening(target);
}
int Tween::KillAll(bool complete) {
    return TweenManager::KillAll(complete);
}
int Tween::ActiveCount() {
    return TweenManager::ActiveCount();
}
