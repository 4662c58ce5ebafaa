#pragma once
// Timed routines on C++20 coroutines:
//
//   Routine Blink() {
//       co_await WaitForSeconds(0.1f); // game time: stands still while Time::timeScale is 0
//       co_await NextFrame();
//       co_await OtherRoutine();       // runs the other routine to its end
//   }
//   component->StartRoutine(Blink(), "Blink");
//
// Every wait lasts at least until the next frame. A routine belongs to the
// component that started it and stops when that component is disabled,
// deactivated or destroyed.
#include "engine/routine/Coroutine.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    enum class WaitKind { None, Frame, Seconds, Realtime, Until, While };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0.0;
        int frame = 0;
        // While the routine runs on from a game-time wait: that wait's end.
        // The next game-time wait counts from there, not from the frame that
        // noticed it, so a loop of waits keeps its rate at any step.
        bool carry = false;
        double carryFrom = 0.0;
        std::function<bool()> predicate;
        coro::coroutine_handle<promise_type> child;  // a routine this one awaits; owned
        coro::coroutine_handle<promise_type> parent; // the routine awaiting this one

        // Routine frames come from free lists kept by size, so starting a
        // routine on a hot path allocates nothing once as many have run at
        // the same time before.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (child) child.destroy();
        }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it now up to its first wait; the awaiting
    // routine goes on when it ends.
    bool await_ready() const noexcept { return !handle_; }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
