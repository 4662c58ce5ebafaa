#pragma once
// A timeline of tweens and callbacks that plays as one tween:
//
//   Sequence s = Tween::NewSequence();
//   s.Append(Tween::LocalMove(t, a, 1)).Join(Tween::Scale(t, 2.0f, 1)).AppendInterval(0.5f)
//    .AppendCallback([] { ... }).Append(Tween::LocalMove(t, b, 1));
//
// Append puts a tween at the current end, Join at the start of the last
// one added, Insert at a given time; a tween's delay moves it later. A
// tween joins a sequence before it starts (make it and add it in one go)
// and is then controlled by the sequence only: it starts (takes its start
// values) when the timeline first reaches it, and its OnComplete runs when
// the timeline passes its end. Callbacks run as the timeline passes them
// going forwards. A sequence cannot change once it has started; it eases
// its timeline Linearly unless told otherwise; loops and Yoyo play the
// whole timeline. Killing a sequence kills its tweens.
#include "engine/tween/TweenHandle.h"

#include <functional>

class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions<Sequence>::TweenOptions;

    Sequence& Append(const TweenHandle& tween);
    Sequence& Join(const TweenHandle& tween);
    Sequence& Insert(float atSeconds, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);
};
