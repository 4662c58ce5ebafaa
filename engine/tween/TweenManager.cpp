/*
 * Keeps tweens in a pool and moves them on in the tween phase. Update hands each playing top-level
 * tween to Step, which uses up the delay, takes the start values through Startup and lets
 * AdvanceBy turn time into loops. ApplyAt then eases the progress and writes the value; for a
 * sequence, ApplySequence places the children with ChildGoto. User callbacks may end or create
 * tweens along the way, so the steps return false once their tween has ended, and killed slots
 * wait in release_ until the last Busy guard goes.
 */
#include "engine/tween/TweenManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Engine.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EaseManager.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {
// The tween phase of the engine frame, and Engine::Reset.
class TweenModule final : public EngineModule {
public:
    void OnTweens() override { TweenManager::Update(Time::deltaTime, Time::unscaledDeltaTime); }
    void OnReset() override { TweenManager::Reset(); }
};
TweenModule& Module() {
    static TweenModule module;
    return module;
}
const bool registered = (Engine::RegisterModule(&Module()), true);

// Bounds the catch-up in AdvanceBy: a very short loop met by a long frame would otherwise run
// onStepComplete a huge number of times in one step.
constexpr int kMaxLoopsPerStep = 1000;
} // namespace

// While a guard is alive no killed slot is recycled, so a TweenCore reference stays valid across a
// callback that ends its tween. Guards nest and only the outermost flushes, which also keeps
// active_ from shrinking under a loop that indexes it.
TweenManager::Busy::Busy() {
    ++busy_;
}
TweenManager::Busy::~Busy() {
    if (--busy_ == 0) Flush();
}

// ---- slots ----

TweenId TweenManager::Create(TweenKind kind) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(pool_.size());
        // Each core is allocated on its own, so growing pool_ moves only pointers, and a TweenCore
        // reference held across a callback that makes tweens stays valid.
        pool_.push_back(std::make_unique<TweenCore>());
        if (active_.capacity() < 64) active_.reserve(64);
    }
    TweenCore& c = *pool_[index];
    c.index = index;
    c.generation = nextGeneration_++;
    if (nextGeneration_ == 0) nextGeneration_ = 1;
    c.inUse = true;
    c.kind = kind;
    TweenId id{index, c.generation};
    active_.push_back(id);
    return id;
}

// The slot must still hold the generation the id was made with: an id of generation 5 gives null
// once the slot has been handed out again as generation 9.
TweenCore* TweenManager::Get(TweenId id) {
    if (id.generation == 0 || id.index >= pool_.size()) return nullptr;
    TweenCore* c = pool_[id.index].get();
    return c->inUse && !c->killed && c->generation == id.generation ? c : nullptr;
}

// Get for top-level tweens only. A child of a sequence gives null, so Update does not step it
// besides its sequence, and a nested sequence takes no further items.
TweenCore* TweenManager::Live(TweenId id) {
    TweenCore* c = Get(id);
    return c && c->parent < 0 ? c : nullptr;
}

bool TweenManager::Nested(const TweenCore& c, const char* operation) {
    if (c.parent < 0) return false;
    Debug::LogWarning(std::string("[Tween]: ") + operation +
                      " on a tween inside a sequence: the sequence controls it");
    return true;
}

// A field added to TweenCore needs its reset here too, or its value carries over to the next tween
// in the slot. Clearing the callbacks also destroys whatever they captured.
void TweenManager::Recycle(TweenCore& c) {
    uint32_t index = c.index;
    // Field by field, so the vectors keep their capacity for the next tween.
    c.inUse = c.killed = c.started = c.complete = c.unscaled = c.relative = false;
    c.hasTransform = c.hasTarget = false;
    c.playing = c.autoKill = true;
    c.kind = TweenKind::Float;
    c.parent = -1;
    c.transform.Reset();
    c.target.Reset();
    c.duration = c.delay = c.delayElapsed = c.position = 0.0f;
    c.loops = 1;
    c.completedLoops = 0;
    c.loopType = LoopType::Restart;
    c.ease = Ease::OutQuad;
    c.overshoot = EaseManager::kDefaultOvershoot;
    c.period = 0.0f;
    c.customEase = nullptr;
    c.startVector = c.endVector = c.changeVector = Vector3();
    c.startRotation = c.endRotation = Quaternion::identity();
    c.rotateMode = RotateMode::Fast;
    c.startFloat = c.endFloat = 0.0f;
    c.startColor = c.endColor = Color();
    c.setFloat = nullptr;
    c.setVector = nullptr;
    c.setColor = nullptr;
    c.pathType = PathType::CatmullRom;
    c.resolution = 10;
    c.waypoints.clear();
    c.points.clear();
    c.lengths.clear();
    c.onStart = c.onUpdate = c.onStepComplete = c.onComplete = c.onKill = nullptr;
    c.items.clear();
    c.callbacks.clear();
    c.lastInsert = c.seqTime = 0.0f;
    c.seqLoop = -1;
    c.seqStartPending = true;
    c.index = index;
    c.generation = 0;
}

void TweenManager::Flush() {
    if (release_.empty()) return;
    for (size_t i = 0; i < release_.size(); ++i) {
        Recycle(*pool_[release_[i]]);
        free_.push_back(release_[i]);
    }
    release_.clear();
    active_.erase(
        std::remove_if(active_.begin(), active_.end(), [](TweenId id) { return Live(id) == nullptr; }),
        active_.end());
}

// killed is set before any callback runs, so killing the same tween again from onKill returns at
// once and the slot enters release_ a single time. Children die with their sequence, without their
// own onKill.
void TweenManager::KillCore(TweenCore& c, bool callOnKill) {
    if (c.killed || !c.inUse) return;
    Busy busy;
    c.killed = true;
    c.playing = false;
    release_.push_back(c.index);
    for (const SequenceItem& item : c.items)
        if (TweenCore* child = Get(item.child)) KillCore(*child, false);
    if (callOnKill && c.onKill) {
        std::function<void()> f = std::move(c.onKill);
        c.onKill = nullptr;
        f();
    }
}

// Runs one callback and tells whether the tween outlived it; an empty callback only reports
// whether the tween is alive. The member is empty while its callback runs, so a Goto made inside
// onUpdate does not call onUpdate again. Afterwards it is put back, unless the callback set a
// replacement.
template <typename F, typename... Args>
bool TweenManager::Invoke(TweenCore& c, F TweenCore::*member, Args... args) {
    if (!(c.*member)) return !c.killed;
    uint32_t generation = c.generation;
    // Moved out while it runs: the callback may end this tween.
    F f = std::move(c.*member);
    c.*member = nullptr;
    f(args...);
    bool alive = c.inUse && c.generation == generation && !c.killed;
    if (c.inUse && c.generation == generation && !(c.*member)) c.*member = std::move(f);
    return alive;
}

// ---- time ----

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    Busy busy;
    // Tweens made while this runs start moving next frame.
    size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        TweenCore* c = Live(active_[i]);
        if (!c) continue;
        if ((c->hasTransform && !c->transform) || (c->hasTarget && !c->target)) {
            KillCore(*c, false); // the target is gone: end quietly
            continue;
        }
        if (!c->playing) continue;
        Step(*c, c->unscaled ? unscaledDeltaTime : deltaTime);
    }
}

// The step that ends the delay plays the remainder: with delay 0.5, 0.4 elapsed and delta 0.25,
// elapsed reaches 0.65 and 0.15 goes on to AdvanceBy. A delta of 0 does nothing, not even
// callbacks.
void TweenManager::Step(TweenCore& c, float delta) {
    if (!(delta > 0.0f)) return;
    if (c.delayElapsed < c.delay) {
        c.delayElapsed += delta;
        if (c.delayElapsed < c.delay) return;
        delta = c.delayElapsed - c.delay;
        c.delayElapsed = c.delay;
    }
    if (!c.started && !Startup(c)) return;
    AdvanceBy(c, delta);
}

// Crosses as many loop ends as delta covers. With duration 1, 3 loops and position 0.75, a delta
// of 0.5 gives 1.25: one loop is counted, onStepComplete runs, and the value is then applied at
// 0.25 of loop 1.
void TweenManager::AdvanceBy(TweenCore& c, float delta) {
    c.position += delta;
    int guard = 0;
    while (c.position >= c.duration) {
        if (c.loops >= 0 && c.completedLoops + 1 >= c.loops) {
            Finish(c, c.completedLoops);
            return;
        }
        // A sequence plays out the rest of the loop (its callbacks) first.
        if (c.kind == TweenKind::Sequence && !ApplyAt(c, c.completedLoops, c.duration)) return;
        c.completedLoops++;
        // Subtracting a duration of 0 would never leave this loop, so a zero-length tween counts
        // one loop per step. At the loop limit, fmod drops the whole loops still left and keeps
        // the remainder.
        if (c.duration <= 0.0f || ++guard >= kMaxLoopsPerStep) {
            c.position = c.duration > 0.0f ? std::fmod(c.position, c.duration) : 0.0f;
            Invoke(c, &TweenCore::onStepComplete);
            if (c.duration <= 0.0f) return;
            break;
        }
        c.position -= c.duration;
        if (!Invoke(c, &TweenCore::onStepComplete)) return;
    }
    if (!ApplyAt(c, c.completedLoops, c.position)) return;
    Invoke(c, &TweenCore::onUpdate);
}

// Applies the end of lastLoop, which under Yoyo can be the start value: with 4 loops lastLoop is
// 3, an odd loop, so progress 1 is mirrored to 0. Each callback may end the tween, and then the
// rest is skipped.
void TweenManager::Finish(TweenCore& c, int lastLoop) {
    if (lastLoop < 0) lastLoop = 0;
    c.completedLoops = lastLoop + 1;
    c.position = c.duration;
    if (!ApplyAt(c, lastLoop, c.duration)) return;
    if (!Invoke(c, &TweenCore::onUpdate)) return;
    if (!Invoke(c, &TweenCore::onStepComplete)) return;
    c.complete = true;
    c.playing = false;
    if (!Invoke(c, &TweenCore::onComplete)) return;
    if (c.autoKill && c.parent < 0) KillCore(c, true);
}

// ---- values ----

bool TweenManager::Startup(TweenCore& c) {
    // Restart does not clear this, so start values are taken once, and a relative end value is
    // offset once instead of again on each replay.
    c.started = true;
    Transform* t = c.transform.get();
    switch (c.kind) {
    case TweenKind::Move:
    case TweenKind::LocalMove:
    case TweenKind::Scale:
        if (t) {
            c.startVector = c.kind == TweenKind::Move        ? t->position()
                            : c.kind == TweenKind::LocalMove ? t->localPosition
                                                             : t->localScale;
            if (c.relative) c.endVector += c.startVector;
            c.changeVector = c.endVector - c.startVector;
        }
        break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate:
        if (t) {
            Quaternion q = c.kind == TweenKind::Rotate ? t->rotation() : t->localRotation;
            c.startRotation = q;
            c.startVector = q.eulerAngles();
            switch (c.rotateMode) {
            case RotateMode::Fast:
                c.endRotation = Quaternion::Euler(c.relative ? c.startVector + c.endVector : c.endVector);
                break;
            case RotateMode::FastBeyond360:
                c.changeVector = c.relative ? c.endVector : c.endVector - c.startVector;
                break;
            case RotateMode::WorldAxisAdd:
            case RotateMode::LocalAxisAdd:
                c.changeVector = c.endVector;
                break;
            }
        }
        break;
    case TweenKind::Path:
    case TweenKind::LocalPath:
        if (t) {
            Vector3 start = c.kind == TweenKind::Path ? t->position() : t->localPosition;
            // Relative waypoints are offsets from the start position, not from one another: a
            // start of 5 with waypoints 1 and 3 gives the points 5, 6 and 8.
            c.points.clear();
            c.points.push_back(start);
            for (const Vector3& w : c.waypoints)
                c.points.push_back(c.relative ? start + w : w);
            BuildPath(c);
        }
        break;
    case TweenKind::Float:
        if (c.relative) c.endFloat += c.startFloat;
        break;
    case TweenKind::Vector:
        if (c.relative) c.endVector += c.startVector;
        break;
    case TweenKind::Color:
    case TweenKind::Call:
    case TweenKind::Sequence:
        break;
    }
    return Invoke(c, &TweenCore::onStart);
}

float TweenManager::Eased(const TweenCore& c, float x) {
    if (c.customEase) return c.customEase(x);
    return EaseManager::Evaluate(c.ease, x, c.overshoot, c.period);
}

// Odd Yoyo loops are mirrored before easing, so the way back retraces the way out: a quarter into
// loop 1 gives x = 0.75. A duration of 0 counts as full progress, which avoids the division.
// Returns false when a callback ended the tween.
bool TweenManager::ApplyAt(TweenCore& c, int loopIndex, float position) {
    float x = c.duration > 0.0f ? position / c.duration : 1.0f;
    x = std::clamp(x, 0.0f, 1.0f);
    if (c.loopType == LoopType::Yoyo && loopIndex % 2 == 1) x = 1.0f - x;
    float e = Eased(c, x);
    // The eased progress is clamped for sequences, since back and elastic eases overshoot and
    // would ask for a time outside the timeline.
    if (c.kind == TweenKind::Sequence)
        return ApplySequence(c, loopIndex, std::clamp(e, 0.0f, 1.0f) * c.duration);

    Transform* t = c.transform.get();
    switch (c.kind) {
    case TweenKind::Move:
        if (t) t->SetPosition(c.startVector + c.changeVector * e);
        break;
    case TweenKind::LocalMove:
        if (t) t->localPosition = c.startVector + c.changeVector * e;
        break;
    case TweenKind::Scale:
        if (t) t->localScale = c.startVector + c.changeVector * e;
        break;
    case TweenKind::Rotate:
    case TweenKind::LocalRotate: {
        if (!t) break;
        Quaternion q;
        switch (c.rotateMode) {
        case RotateMode::Fast:
            q = Quaternion::SlerpUnclamped(c.startRotation, c.endRotation, e);
            break;
        case RotateMode::FastBeyond360:
            q = Quaternion::Euler(c.startVector + c.changeVector * e);
            break;
        case RotateMode::LocalAxisAdd:
            q = c.startRotation * Quaternion::Euler(c.changeVector * e);
            break;
        case RotateMode::WorldAxisAdd:
            if (c.kind == TweenKind::Rotate) {
                q = Quaternion::Euler(c.changeVector * e) * c.startRotation;
            } else {
                // About world axes, expressed in the parent's space.
                Transform* p = t->parent();
                Quaternion parent = p ? p->rotation() : Quaternion::identity();
                // World rotation is parent * local, so this value yields Euler * parent *
                // startRotation: the added turn is applied last, about the world axes.
                // Inverse(parent) brings the result back into local space.
                q = Quaternion::Inverse(parent) * Quaternion::Euler(c.changeVector * e) * parent *
                    c.startRotation;
            }
            break;
        }
        if (c.kind == TweenKind::Rotate)
            t->SetRotation(q);
        else
            t->localRotation = q;
        break;
    }
    case TweenKind::Path:
        if (t) t->SetPosition(PathPoint(c, e));
        break;
    case TweenKind::LocalPath:
        if (t) t->localPosition = PathPoint(c, e);
        break;
    case TweenKind::Float:
        return Invoke(c, &TweenCore::setFloat, c.startFloat + (c.endFloat - c.startFloat) * e);
    case TweenKind::Vector:
        return Invoke(c, &TweenCore::setVector, Vector3::LerpUnclamped(c.startVector, c.endVector, e));
    case TweenKind::Color: {
        const Color& a = c.startColor;
        const Color& b = c.endColor;
        return Invoke(c, &TweenCore::setColor,
                      Color(a.r + (b.r - a.r) * e, a.g + (b.g - a.g) * e, a.b + (b.b - a.b) * e,
                            a.a + (b.a - a.a) * e));
    }
    case TweenKind::Call:
    case TweenKind::Sequence:
        break;
    }
    return true;
}

// ---- paths ----

Vector3 TweenManager::PathSegment(const TweenCore& c, size_t s, float u) {
    // Needs s + 1 < points.size(). The curve gives p1 at u = 0 and p2 at u = 1, while p0 and p3
    // shape the bend between. A missing neighbour is mirrored: p1 = 0 and p2 = 2 give p0 = -2.
    const std::vector<Vector3>& p = c.points;
    const Vector3& p1 = p[s];
    const Vector3& p2 = p[s + 1];
    if (c.pathType == PathType::Linear) return Vector3::LerpUnclamped(p1, p2, u);
    // Uniform Catmull-Rom; the ends continue straight on.
    Vector3 p0 = s > 0 ? p[s - 1] : p1 + (p1 - p2);
    Vector3 p3 = s + 2 < p.size() ? p[s + 2] : p2 + (p2 - p1);
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

// Records the distance walked at each sample: a leading 0, then res entries per segment, so the
// interval after entry k lies in segment k / res. Straight segments need one sample each: points
// at 0, 1 and 4 give lengths 0, 1, 4.
void TweenManager::BuildPath(TweenCore& c) {
    c.lengths.clear();
    c.lengths.push_back(0.0f);
    if (c.points.size() < 2) return;
    int res = c.pathType == PathType::Linear ? 1 : std::max(1, c.resolution);
    Vector3 previous = c.points[0];
    float walked = 0.0f;
    for (size_t s = 0; s + 1 < c.points.size(); ++s) {
        for (int k = 1; k <= res; ++k) {
            Vector3 here = k == res ? c.points[s + 1] : PathSegment(c, s, static_cast<float>(k) / res);
            walked += Vector3::Distance(previous, here);
            c.lengths.push_back(walked);
            previous = here;
        }
    }
}

Vector3 TweenManager::PathPoint(const TweenCore& c, float progress) {
    const std::vector<Vector3>& p = c.points;
    if (p.empty()) return {};
    // Overshooting eases stop at the ends of the path, as there is no curve beyond them.
    if (p.size() == 1 || progress >= 1.0f) return p.back();
    if (progress <= 0.0f) return p.front();
    float total = c.lengths.back();
    if (total <= 0.0f) return p.back();
    // Constant speed: walk `progress` of the length along the sampled curve.
    float d = progress * total;
    // Finds the interval that holds d. With lengths 0, 1, 4 and progress 0.5, d is 2, upper_bound
    // gives index 2, k becomes 1 and f = (2 - 1) / 3, a third of the way through the second
    // segment. The clamp keeps k + 1 inside lengths if rounding brings d up to the total.
    size_t k =
        static_cast<size_t>(std::upper_bound(c.lengths.begin(), c.lengths.end(), d) - c.lengths.begin());
    k = std::clamp<size_t>(k, 1, c.lengths.size() - 1) - 1;
    float span = c.lengths[k + 1] - c.lengths[k];
    float f = span > 0.0f ? (d - c.lengths[k]) / span : 0.0f;
    // Must equal the res of BuildPath, or k would map to the wrong segment.
    int res = c.pathType == PathType::Linear ? 1 : std::max(1, c.resolution);
    size_t segment = k / static_cast<size_t>(res);
    float u = (static_cast<float>(k % static_cast<size_t>(res)) + f) / static_cast<float>(res);
    if (segment >= p.size() - 1) return p.back();
    return PathSegment(c, segment, u);
}

// ---- sequences ----

bool TweenManager::ChildGoto(TweenCore& child, float time) {
    // time runs from the item's start across all loops of the child: 2 loops of 1 second at 1.25
    // give loop 1, position 0.25. A child reached for the first time takes its start values here,
    // so it continues from where earlier tweens left the object.
    if (!child.started && !Startup(child)) return false;
    float full = child.duration * static_cast<float>(child.loops);
    int loop;
    float position;
    if (time >= full) {
        loop = child.loops - 1;
        position = child.duration;
    } else {
        loop = child.duration > 0.0f ? static_cast<int>(time / child.duration) : 0;
        position = time - static_cast<float>(loop) * child.duration;
    }
    child.completedLoops = time >= full ? child.loops : loop;
    child.position = position;
    if (!ApplyAt(child, loop, position)) return false;
    if (!Invoke(child, &TweenCore::onUpdate)) return false;
    if (time >= full) {
        // onComplete runs once when the end is reached; moving back before the end clears the
        // flag, so the next pass runs it again.
        if (!child.complete) {
            child.complete = true;
            return Invoke(child, &TweenCore::onComplete);
        }
    } else {
        child.complete = false;
    }
    return true;
}

// Moves the timeline from seqTime to time, taking along the children it touches on the way. They
// and the callbacks run user code that may end the sequence, hence the repeated alive checks.
bool TweenManager::ApplySequence(TweenCore& c, int loopIndex, float time) {
    uint32_t generation = c.generation;
    auto alive = [&] { return c.inUse && !c.killed && c.generation == generation; };
    if (c.seqLoop != loopIndex) {
        if (c.seqLoop >= 0 && c.loopType == LoopType::Restart) {
            // Rewind every child reached, last first, so the earliest start values win.
            for (size_t k = c.items.size(); k-- > 0;) {
                SequenceItem item = c.items[k];
                if (item.callback >= 0 || item.start > c.seqTime) continue;
                TweenCore* child = Get(item.child);
                if (child && !ChildGoto(*child, 0.0f)) return false;
                if (!alive()) return false;
            }
            c.seqTime = 0.0f;
            c.seqStartPending = true;
        }
        c.seqLoop = loopIndex;
    }
    float previous = c.seqTime;
    if (time >= previous) {
        bool inclusive = c.seqStartPending;
        c.seqStartPending = false;
        // Items stay in the order they were added, which need not be time order, so one that
        // starts later is skipped and does not end the loop.
        for (size_t k = 0; k < c.items.size(); ++k) {
            SequenceItem item = c.items[k];
            if (item.start > time) continue;
            if (item.callback >= 0) {
                // A callback at 0.5 runs when the timeline goes from 0.4 to 0.5, and not again
                // from 0.5 to 0.6. The first forward step also includes its starting point, or a
                // callback at 0 would be missed.
                bool crossed = item.start > previous || (inclusive && item.start == previous);
                if (!crossed || item.callback >= static_cast<int>(c.callbacks.size())) continue;
                // Called in place: a started sequence's callbacks never change.
                if (c.callbacks[item.callback]) c.callbacks[item.callback]();
            } else if (item.end >= previous) {
                // The min below lands a child exactly on its end when the step jumps past it, so
                // its onComplete runs even if the whole child fits into one frame.
                TweenCore* child = Get(item.child);
                if (child && !ChildGoto(*child, std::min(time - item.start, item.end - item.start))) {
                    if (!alive()) return false;
                }
            }
            if (!alive()) return false;
        }
    } else {
        // Backwards, children are visited last added first, so where two change the same property
        // the earlier one writes last. Callbacks are not run, and the clamp puts a child that is
        // passed completely back on its start value.
        for (size_t k = c.items.size(); k-- > 0;) {
            SequenceItem item = c.items[k];
            if (item.callback >= 0 || item.start > previous || item.end < time) continue;
            TweenCore* child = Get(item.child);
            if (child) ChildGoto(*child, std::clamp(time - item.start, 0.0f, item.end - item.start));
            if (!alive()) return false;
        }
    }
    c.seqTime = time;
    return true;
}

// The child's delay begins at the given time. Appending a tween with delay 0.5 and 2 loops of 1
// second to a 2 second sequence gives start 2.5 and end 4.5, and the sequence grows to 4.5.
// lastInsert becomes 2, so a joined tween counts its own delay from there.
void TweenManager::Insert(TweenId sequence, float at, TweenId childId) {
    TweenCore* s = Live(sequence);
    TweenCore* child = Get(childId);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (!child || child == s) {
        Debug::LogWarning("[Tween]: a sequence can only take a live tween");
        return;
    }
    if (s->started) {
        Debug::LogWarning("[Tween]: a sequence cannot change once it has started");
        return;
    }
    if (child->parent >= 0 || child->started) {
        Debug::LogWarning("[Tween]: a tween joins a sequence before it starts, and only one sequence");
        return;
    }
    // The item needs a finite end, which an endless child would not have.
    if (child->loops < 0) {
        Debug::LogWarning("[Tween]: a tween that loops forever plays once inside a sequence");
        child->loops = 1;
    }
    at = std::max(0.0f, at);
    child->parent = static_cast<int>(s->index);
    child->playing = true;
    SequenceItem item;
    item.start = at + child->delay;
    item.end = item.start + child->duration * static_cast<float>(child->loops);
    item.child = childId;
    child->delay = child->delayElapsed = 0.0f;
    s->items.push_back(item);
    s->duration = std::max(s->duration, item.end);
    s->lastInsert = at;
}

void TweenManager::Append(TweenId sequence, TweenId child) {
    if (TweenCore* s = Live(sequence)) Insert(sequence, s->duration, child);
}

void TweenManager::Join(TweenId sequence, TweenId child) {
    if (TweenCore* s = Live(sequence)) Insert(sequence, s->lastInsert, child);
}

void TweenManager::AppendInterval(TweenId sequence, float seconds) {
    TweenCore* s = Live(sequence);
    if (!s || s->kind != TweenKind::Sequence || s->started) return;
    // lastInsert is left alone: a Join after the interval still lines up with the last tween
    // added.
    s->duration += std::max(0.0f, seconds);
}

void TweenManager::InsertCallback(TweenId sequence, float at, std::function<void()> callback) {
    TweenCore* s = Live(sequence);
    if (!s || s->kind != TweenKind::Sequence) return;
    if (s->started) {
        Debug::LogWarning("[Tween]: a sequence cannot change once it has started");
        return;
    }
    SequenceItem item;
    item.start = item.end = std::max(0.0f, at);
    item.callback = static_cast<int>(s->callbacks.size());
    s->callbacks.push_back(std::move(callback));
    s->items.push_back(item);
    s->duration = std::max(s->duration, item.start);
}

void TweenManager::AppendCallback(TweenId sequence, std::function<void()> callback) {
    if (TweenCore* s = Live(sequence)) InsertCallback(sequence, s->duration, std::move(callback));
}

// ---- control ----

void TweenManager::Kill(TweenId id, bool complete) {
    TweenCore* c = Get(id);
    if (!c || Nested(*c, "Kill")) return;
    Busy busy;
    // Complete may already have killed the tween through auto-kill, so the id is looked up again
    // and onKill does not run twice. The guard above keeps the slot from being reused in between.
    if (complete && !c->complete) Complete(id);
    if (TweenCore* still = Get(id)) KillCore(*still, true);
}

void TweenManager::Complete(TweenId id) {
    TweenCore* c = Get(id);
    if (!c || Nested(*c, "Complete") || c->complete) return;
    Busy busy;
    c->delayElapsed = c->delay;
    if (!c->started && !Startup(*c)) return;
    // A tween that loops forever completes the loop it is in.
    Finish(*c, c->loops < 0 ? c->completedLoops : c->loops - 1);
}

// The time counts across loops: with duration 2 and 3 loops, 5 means loop 2 at position 1, while 6
// or more finishes the tween. On the way that does not finish it, playing is set last, so andPlay
// overrides a Pause or Play made by the callbacks.
void TweenManager::Goto(TweenId id, float to, bool andPlay) {
    TweenCore* c = Get(id);
    if (!c || Nested(*c, "Goto")) return;
    Busy busy;
    c->delayElapsed = c->delay;
    if (!c->started && !Startup(*c)) return;
    to = std::max(0.0f, to);
    if (c->loops >= 0 && to >= c->duration * static_cast<float>(c->loops)) {
        if (c->complete) return;
        Finish(*c, c->loops - 1);
        return;
    }
    int loop = c->duration > 0.0f ? static_cast<int>(to / c->duration) : 0;
    c->completedLoops = loop;
    c->position = to - static_cast<float>(loop) * c->duration;
    c->complete = false;
    if (!ApplyAt(*c, loop, c->position)) return;
    if (!Invoke(*c, &TweenCore::onUpdate)) return;
    c->playing = andPlay;
}

// Start values are kept, so a started tween replays from where it first began, not from where the
// object is now.
void TweenManager::Restart(TweenId id) {
    TweenCore* c = Get(id);
    if (!c || Nested(*c, "Restart")) return;
    Busy busy;
    c->completedLoops = 0;
    c->position = 0.0f;
    c->delayElapsed = 0.0f;
    c->complete = false;
    c->playing = true;
    if (c->started) {
        if (!ApplyAt(*c, 0, 0.0f)) return;
        // Set after ApplyAt, whose forward branch clears it, so that callbacks at time 0 run on
        // the next forward step.
        c->seqStartPending = true;
    }
}

void TweenManager::SetPlaying(TweenId id, bool playing) {
    TweenCore* c = Get(id);
    if (!c || Nested(*c, playing ? "Play" : "Pause")) return;
    if (playing && c->complete) return;
    c->playing = playing;
}

// ---- by target ----

bool TweenManager::Matches(const TweenCore& c, const Object* target, const Object* targetTransform) {
    const Object* t = c.transform.get();
    const Object* o = c.target.get();
    return (t && (t == target || t == targetTransform)) || (o && (o == target || o == targetTransform));
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    if (!target) return 0;
    Busy busy;
    const Node* node = dynamic_cast<const Node*>(target);
    const Object* transform = node ? node->transform : nullptr;
    int count = 0;
    // The size is read on each pass because callbacks run by Kill can add tweens. The guard above
    // holds back Flush, which would shift the entries.
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenId id = active_[i];
        TweenCore* c = Live(id);
        if (!c || !Matches(*c, target, transform)) continue;
        Kill(id, complete);
        count++;
    }
    return count;
}

int TweenManager::CompleteTarget(const Object* target) {
    if (!target) return 0;
    Busy busy;
    const Node* node = dynamic_cast<const Node*>(target);
    const Object* transform = node ? node->transform : nullptr;
    int count = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenId id = active_[i];
        TweenCore* c = Live(id);
        // Tweens that are complete but kept by SetAutoKill(false) are neither run nor counted.
        if (!c || c->complete || !Matches(*c, target, transform)) continue;
        Complete(id);
        count++;
    }
    return count;
}

bool TweenManager::IsTweening(const Object* target) {
    if (!target) return false;
    const Node* node = dynamic_cast<const Node*>(target);
    const Object* transform = node ? node->transform : nullptr;
    for (TweenId id : active_) {
        TweenCore* c = Live(id);
        // Paused and completed tweens do not count here, although ActiveCount includes them.
        if (c && c->playing && !c->complete && Matches(*c, target, transform)) return true;
    }
    return false;
}

int TweenManager::KillAll(bool complete) {
    Busy busy;
    int count = 0;
    for (size_t i = 0; i < active_.size(); ++i) {
        TweenId id = active_[i];
        if (!Live(id)) continue;
        Kill(id, complete);
        count++;
    }
    return count;
}

int TweenManager::ActiveCount() {
    int count = 0;
    for (TweenId id : active_)
        if (Live(id)) count++;
    return count;
}

size_t TweenManager::PoolSize() {
    return pool_.size();
}

// Ends the tweens without running callbacks, children included. Slots already killed are skipped
// because they wait in release_, and listing one twice would hand the same slot to two tweens.
// Inside a callback, recycling waits for the outer guard.
void TweenManager::Reset() {
    Busy busy;
    for (auto& c : pool_)
        if (c->inUse && !c->killed) {
            c->killed = true;
            release_.push_back(c->index);
        }
    Tween::defaultEase = Ease::OutQuad;
}
