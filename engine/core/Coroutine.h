#pragma once
// The C++20 coroutine types. The libc++ that ships with the web toolchain predates
// <coroutine> and keeps them in std::experimental, which its clang still accepts.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
