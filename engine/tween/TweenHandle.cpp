/*
 * Answers queries from the pooled TweenCore and passes control calls to TweenManager by id. Each
 * query looks the core up afresh and has a fallback for null, so the handle of an ended tween
 * reads as false or zero.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/tween/TweenManager.h"

#include <limits>

TweenCore* TweenHandle::core() const {
    return TweenManager::Get(id_);
}

bool TweenHandle::IsActive() const {
    return core() != nullptr;
}

bool TweenHandle::IsPlaying() const {
    const TweenCore* c = core();
    return c && c->playing && !c->complete;
}

bool TweenHandle::IsComplete() const {
    const TweenCore* c = core();
    return c && c->complete;
}

float TweenHandle::Duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    if (!includeLoops) return c->duration;
    if (c->loops < 0) return std::numeric_limits<float>::infinity();
    return c->duration * static_cast<float>(c->loops);
}

float TweenHandle::Elapsed(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0f;
    // Finish leaves completedLoops counting the last loop and position at the full duration, so
    // the sum below would count that loop twice: 2 + 2 = 4 seconds for one loop of 2.
    if (c->complete) return includeLoops ? Duration(true) : c->duration;
    if (!includeLoops) return c->position;
    return c->duration * static_cast<float>(c->completedLoops) + c->position;
}

int TweenHandle::CompletedLoops() const {
    const TweenCore* c = core();
    return c ? c->completedLoops : 0;
}

void TweenHandle::Kill(bool complete) const {
    TweenManager::Kill(id_, complete);
}
void TweenHandle::Complete() const {
    TweenManager::Complete(id_);
}
void TweenHandle::Goto(float to, bool andPlay) const {
    TweenManager::Goto(id_, to, andPlay);
}
void TweenHandle::Restart() const {
    TweenManager::Restart(id_);
}
void TweenHandle::SetPlaying(bool playing) const {
    TweenManager::SetPlaying(id_, playing);
}
