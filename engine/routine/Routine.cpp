#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <exception>
#include <new>

namespace {
// Frames are handed out in steps of kGrain bytes up to kLargest, from slabs
// of kSlab frames of one size. A freed frame goes on the list of its size and
// is never given back to the system, so the lists hold at most as many frames
// as were ever alive at once (rounded up to a slab), and a new peak allocates
// once per slab instead of once per frame. Larger frames (none in the game so
// far) go to the heap.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kSlab = 16;

struct FreeFrame {
    FreeFrame* next;
};
// Slabs are chained from their first bytes, so they stay reachable.
struct alignas(std::max_align_t) Slab {
    Slab* next;
};

// Plain storage that is never destroyed: a frame may be freed while statics
// are torn down.
FreeFrame* freeFrames[kLargest / kGrain + 1];
Slab* slabs;

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

void Refill(std::size_t cls) {
    const std::size_t frameBytes = cls * kGrain;
    auto* slab = static_cast<Slab*>(::operator new(sizeof(Slab) + frameBytes * kSlab));
    slab->next = slabs;
    slabs = slab;
    auto* bytes = reinterpret_cast<unsigned char*>(slab + 1);
    for (std::size_t i = kSlab; i-- > 0;) {
        auto* f = reinterpret_cast<FreeFrame*>(bytes + i * frameBytes);
        f->next = freeFrames[cls];
        freeFrames[cls] = f;
    }
}
} // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    if (size > kLargest) return ::operator new(size);
    const std::size_t cls = SizeClass(size);
    if (!freeFrames[cls]) Refill(cls);
    FreeFrame* f = freeFrames[cls];
    freeFrames[cls] = f->next;
    return f;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (size > kLargest) {
        ::operator delete(frame);
        return;
    }
    const std::size_t cls = SizeClass(size);
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames[cls];
    freeFrames[cls] = f;
}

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
