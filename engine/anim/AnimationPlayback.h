#pragma once
// The play head of one clip: where it is, how many passes it has made, and
// which events it crosses as it moves. Shared by Animator and Animation.
//
// Every event fires exactly once per pass, in time order, however far one
// step jumps: a step that crosses several events fires them all, a step
// that wraps a looping clip several times fires each pass's events (up to
// kMaxPassesPerStep passes; further whole passes are skipped). An event at
// the very start of the clip fires on the first step of each pass, one at
// its very end on the step that reaches it. A clip that does not loop stops
// at its end: its time grows on (normalisedTime passes 1) but the pose and
// the events stay put.
//
// Each event is told how far the step runs past it (in clip seconds), so
// what it starts can make up for the part of the step that came after it.
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

class AnimationPlayback {
public:
    static constexpr int kMaxPassesPerStep = 64;

    // Restarts at `time` seconds into a clip of `length` seconds.
    void Start(float length, bool loop, float time = 0.0f) {
        length_ = length > 0.0f ? length : 0.0f;
        loop_ = loop && length_ > 0.0f;
        passes_ = 0;
        local_ = time > 0.0f ? time : 0.0f;
        if (loop_ && local_ >= length_) {
            passes_ = static_cast<int>(local_ / length_);
            local_ = std::fmod(local_, length_);
        }
        startPending_ = true;
    }

    // Moves on by `delta` seconds of clip time (negative counts as 0),
    // calling `onEvent(const AnimationClipEvent&, float after)` for each
    // event crossed, `after` being the clip seconds the step runs past it.
    // `onEvent` returns false to stop at once (its owner changed state or
    // went away); Advance then returns false too.
    template <typename OnEvent> bool Advance(const AnimationClip* clip, float delta, OnEvent&& onEvent) {
        if (!(delta > 0.0f)) return true;
        if (!loop_) {
            float from = local_;
            local_ += delta;
            bool first = startPending_;
            startPending_ = false;
            if (from > length_ || (from == length_ && !first)) return true;
            return Fire(clip, from, std::min(local_, length_), local_, first, onEvent);
        }
        float remaining = delta;
        for (int pass = 0; pass < kMaxPassesPerStep; ++pass) {
            float end = local_ + remaining;
            bool first = startPending_;
            startPending_ = false;
            if (end < length_) {
                bool go = Fire(clip, local_, end, end, first, onEvent);
                local_ = end;
                return go;
            }
            float from = local_;
            remaining = end - length_;
            passes_++;
            local_ = 0.0f;
            startPending_ = true;
            if (!Fire(clip, from, length_, end, first, onEvent)) return false;
            if (remaining <= 0.0f) return true;
        }
        // A huge step over a short clip: skip whole passes without events.
        passes_ += static_cast<int>(remaining / length_);
        local_ = std::fmod(remaining, length_);
        return true;
    }

    // Seconds into the current pass, clamped to the clip (what to sample).
    float time() const { return loop_ ? local_ : std::min(local_, length_); }
    // Passes made plus the fraction of the current one; keeps growing past 1
    // at the end of a clip that does not loop.
    float normalizedTime() const {
        if (length_ <= 0.0f) return startPending_ ? 0.0f : 1.0f;
        return static_cast<float>(passes_) + local_ / length_;
    }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    int passes() const { return passes_; }
    // True once a clip that does not loop has reached its end.
    bool finished() const { return !loop_ && !startPending_ && local_ >= length_; }

private:
    // Fires the events in (from, to], or [from, to] at the start of a pass;
    // the step ends at `stepEnd` on this pass's clock.
    template <typename OnEvent>
    static bool Fire(const AnimationClip* clip, float from, float to, float stepEnd, bool includeFrom,
                     OnEvent& onEvent) {
        if (!clip) return true;
        const auto& events = clip->events;
        for (size_t i = 0; i < events.size(); ++i) {
            float t = events[i].time;
            if (t > to) break;
            if (t < from || (t == from && !includeFrom)) continue;
            if (!onEvent(events[i], std::max(0.0f, stepEnd - t))) return false;
        }
        return true;
    }

    float length_ = 0.0f;
    float local_ = 0.0f; // seconds into the current pass
    int passes_ = 0;
    bool loop_ = false;
    bool startPending_ = true; // the next step starts a pass: events at its start fire
};
