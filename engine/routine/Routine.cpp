#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>

void Routine::promise_type::unhandled_exception() {
    Debug::LogError("[Routine]: a routine threw an exception; the game does not use exceptions");
    std::terminate();
}

bool Routine::await_suspend(Handle awaiting) {
    Handle child = Release();
    child.promise().parent = awaiting;
    awaiting.promise().child = child;
    awaiting.promise().wait = WaitKind::None;
    child.resume();
    if (child.done()) {
        awaiting.promise().child = {};
        child.destroy();
        return false; // the awaiting routine goes straight on
    }
    return true;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Seconds;
    // At most this frame's overshoot carries over: a routine that fell behind
    // (waits shorter than a frame) does not race to catch up.
    double from = Time::timeAsDouble;
    if (p.carry) from = std::max(p.carryFrom, Time::timeAsDouble - static_cast<double>(Time::deltaTime));
    p.carry = false;
    p.until = from + static_cast<double>(seconds);
    p.frame = Time::frameCount;
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Realtime;
    p.until = Time::realtimeSinceStartupAsDouble + static_cast<double>(seconds);
    p.frame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Frame;
    p.frame = Time::frameCount;
}

void WaitUntil::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::Until;
    p.predicate = std::move(predicate);
    p.frame = Time::frameCount;
}

void WaitWhile::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    p.wait = Routine::WaitKind::While;
    p.predicate = std::move(predicate);
    p.frame = Time::frameCount;
}
