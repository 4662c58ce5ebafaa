#pragma once
// The state of one tween or sequence, as the pool keeps it. Internal to the
// tweening library: game code holds Tweener and Sequence handles.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/scene/Object.h"
#include "engine/tween/TweenEnums.h"

#include <cstdint>
#include <functional>
#include <vector>

class Transform;

// A tween's slot in the pool and the generation that slot had when the
// tween was made: a handle whose tween has ended reads as inactive even
// once the slot holds another tween.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0: no tween
    bool operator==(const TweenId& o) const = default;
};

enum class TweenKind : uint8_t {
    Move,
    LocalMove,
    Rotate,
    LocalRotate,
    Scale,
    Path,
    LocalPath,
    Float,
    Vector,
    Color,
    Call,
    Sequence,
};

struct SequenceItem {
    float start = 0.0f; // seconds into the sequence
    float end = 0.0f;
    TweenId child;     // a tween, or none for a callback
    int callback = -1; // index into TweenCore::callbacks
};

struct TweenCore {
    uint32_t index = 0; // its slot in the pool
    uint32_t generation = 0;
    bool inUse = false;
    bool killed = false; // ended; the slot is released once nothing runs
    bool playing = true;
    bool started = false; // start values taken
    bool complete = false;
    bool unscaled = false;
    bool autoKill = true;
    bool relative = false;
    bool hasTransform = false; // a destroyed transform or target ends the tween
    bool hasTarget = false;
    TweenKind kind = TweenKind::Float;
    int parent = -1; // the pool index of the sequence holding it

    Ref<Transform> transform;
    Ref<Object> target;

    float duration = 0.0f;
    float delay = 0.0f;
    float delayElapsed = 0.0f;
    float position = 0.0f; // seconds into the current loop
    int loops = 1;         // -1: forever
    int completedLoops = 0;
    LoopType loopType = LoopType::Restart;

    Ease ease = Ease::OutQuad;
    float overshoot = 1.70158f;
    float period = 0.0f;
    std::function<float(float)> customEase;

    // Values: start and end (or change) of whatever is tweened.
    Vector3 startVector, endVector, changeVector;
    Quaternion startRotation, endRotation;
    RotateMode rotateMode = RotateMode::Fast;
    float startFloat = 0.0f, endFloat = 0.0f;
    Color startColor, endColor;
    std::function<void(float)> setFloat;
    std::function<void(Vector3)> setVector;
    std::function<void(Color)> setColor;

    // Paths: the points (the start first), and the length walked at each sample.
    PathType pathType = PathType::CatmullRom;
    int resolution = 10;
    std::vector<Vector3> waypoints;
    std::vector<Vector3> points;
    std::vector<float> lengths;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Sequences.
    std::vector<SequenceItem> items;
    std::vector<std::function<void()>> callbacks;
    float lastInsert = 0.0f; // where Join puts the next tween
    float seqTime = 0.0f;    // the timeline position last applied
    int seqLoop = -1;        // the loop that position belongs to (-1: none yet)
    bool seqStartPending = true;
};
