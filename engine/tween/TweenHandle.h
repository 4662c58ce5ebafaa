#pragma once
// Handles to tweens and sequences. A handle is a small value: copy it, keep
// it, test it. Once its tween has ended (killed, or completed and
// auto-killed) the handle reads as inactive and every call on it does
// nothing, even after the pool has reused the tween's slot.
//
// Options chain and return the handle:
//   Tween::LocalMove(t, target, 2).SetEase(Ease::InOutQuad).OnComplete([this] { RepeMove(); });
// Options take effect before the tween starts (delay, loops, relative,
// start values); eases and callbacks can change at any time.
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenEnums.h"

#include <functional>

class Object;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : id_(id) {}

    TweenId id() const { return id_; }
    // The tween exists: it has not been killed nor completed with auto-kill.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Active, not paused and not complete (a delay counts as playing).
    bool IsPlaying() const;
    bool IsComplete() const;
    // Seconds of one loop, or of all loops (infinity when it loops forever); without the delay.
    float Duration(bool includeLoops = true) const;
    // Seconds played (of the current loop, or of all loops), without the delay.
    float Elapsed(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Ends the tween; with `complete`, first sends it to its end (OnComplete runs).
    void Kill(bool complete = false) const;
    // Sends the tween to its end now: OnUpdate, OnComplete, then it ends
    // (unless auto-kill is off). A tween that loops forever completes the loop it is in.
    void Complete() const;
    // Puts the tween at `to` seconds (across loops, without the delay) and
    // keeps it playing (`andPlay`) or pauses it there. A time at or past the
    // end completes it.
    void Goto(float to, bool andPlay = false) const;
    // Back to the start (and its delay), playing.
    void Restart() const;

protected:
    TweenCore* core() const;
    void SetPlaying(bool playing) const;
    TweenId id_;
};

template <typename Self> class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease) {
        return Set([ease](TweenCore& c) {
            c.ease = ease;
            c.customEase = nullptr;
        });
    }
    // `overshootOrAmplitude`: the back eases' overshoot, the elastic eases' amplitude.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        return Set([=](TweenCore& c) {
            c.ease = ease;
            c.overshoot = overshootOrAmplitude;
            c.customEase = nullptr;
        });
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        return Set([=](TweenCore& c) {
            c.ease = ease;
            c.overshoot = amplitude;
            c.period = period;
            c.customEase = nullptr;
        });
    }
    // Any curve of progress in [0, 1] (0 at 0 and 1 at 1 for the tween to end on its end value).
    Self& SetEase(std::function<float(float)> curve) {
        return Set([&curve](TweenCore& c) { c.customEase = std::move(curve); });
    }
    Self& SetDelay(float seconds) {
        return Set([=](TweenCore& c) {
            if (!c.started && c.parent < 0) c.delay = seconds > 0 ? seconds : 0;
        });
    }
    // `loops`: how many times it plays (-1: forever).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return Set([=](TweenCore& c) {
            c.loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
            c.loopType = type;
        });
    }
    // Unscaled time: it moves on while Time::timeScale is 0.
    Self& SetUpdate(bool unscaled) {
        return Set([=](TweenCore& c) { c.unscaled = unscaled; });
    }
    // Without auto-kill a completed tween stays (paused at its end) until killed or restarted.
    Self& SetAutoKill(bool autoKill) {
        return Set([=](TweenCore& c) { c.autoKill = autoKill; });
    }
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true) {
        return Set([=](TweenCore& c) {
            if (!c.started) c.relative = relative;
        });
    }
    // Ties the tween to `target`: Tween::Kill(target) finds it, and it ends
    // quietly once `target` is destroyed.
    Self& SetTarget(Object* target) {
        return Set([=](TweenCore& c) {
            c.target = target;
            c.hasTarget = target != nullptr;
        });
    }

    Self& OnStart(std::function<void()> f) {
        return Set([&f](TweenCore& c) { c.onStart = std::move(f); });
    }
    Self& OnUpdate(std::function<void()> f) {
        return Set([&f](TweenCore& c) { c.onUpdate = std::move(f); });
    }
    Self& OnStepComplete(std::function<void()> f) {
        return Set([&f](TweenCore& c) { c.onStepComplete = std::move(f); });
    }
    // Runs once, in the frame the tween reaches its end (or on Complete, Kill(true), a Goto past the end).
    Self& OnComplete(std::function<void()> f) {
        return Set([&f](TweenCore& c) { c.onComplete = std::move(f); });
    }
    // Runs when the tween ends by Kill or auto-kill (not when its target is destroyed).
    Self& OnKill(std::function<void()> f) {
        return Set([&f](TweenCore& c) { c.onKill = std::move(f); });
    }

    Self& Pause() {
        SetPlaying(false);
        return static_cast<Self&>(*this);
    }
    Self& Play() {
        SetPlaying(true);
        return static_cast<Self&>(*this);
    }

private:
    template <typename F> Self& Set(F&& apply) {
        if (TweenCore* c = core()) apply(*c);
        return static_cast<Self&>(*this);
    }
};
