#pragma once

// The one place that knows where the coroutine support lives: GCC has <coroutine>, the browser
// toolchain's library still ships it as <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
// Its clang warns at every coroutine that the experimental names are going away; they are the
// only ones its library has. Left on for the rest of the file that includes this, on purpose.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
