#pragma once

// The coroutine library under one name: the standard header where the library has it, the
// experimental one where only that exists (libc++ of Debian's emscripten).
#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
} // namespace platform::coro
#else
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
} // namespace platform::coro
#endif
