/*
 * Forwards the timeline calls to TweenManager by id and returns the same handle, so they chain.
 * The handle holds no timeline itself: the items live in the pooled TweenCore, and a call on a
 * sequence that has ended adds nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenManager.h"

Sequence& Sequence::Append(const TweenHandle& tween) {
    TweenManager::Append(id_, tween.id());
    return *this;
}

Sequence& Sequence::Join(const TweenHandle& tween) {
    TweenManager::Join(id_, tween.id());
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenHandle& tween) {
    TweenManager::Insert(id_, atSeconds, tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenManager::AppendInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenManager::AppendCallback(id_, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    TweenManager::InsertCallback(id_, atSeconds, std::move(callback));
    return *this;
}
