#pragma once
// The one place that knows where the compiler keeps its coroutine support
// (<coroutine> in C++20 libraries, <experimental/coroutine> in Emscripten's libc++).
#if __has_include(<coroutine>)
#include <coroutine>
namespace coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
} // namespace coro
#else
#include <experimental/coroutine>
namespace coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace coro
#endif
