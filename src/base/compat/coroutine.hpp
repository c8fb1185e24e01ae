#pragma once

// The coroutine library types under one name. Older libc++ (13, which emscripten 3.1 ships)
// keeps them in <experimental/coroutine>; its compiler finds them there too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace quillmoor::platform::compat {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace quillmoor::platform::compat
#else
#include <experimental/coroutine>
namespace quillmoor::platform::compat {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace quillmoor::platform::compat
#endif
