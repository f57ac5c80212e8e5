#pragma once
// Threads the application starts. Each gets an alternate signal stack of its
// own before it runs anything, so the crash handler can still write its report
// when a worker dies of a stack overflow (a signal handler cannot run on the
// exhausted stack itself).
#include <functional>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>

namespace WorkerThreads {

// Gives the calling thread an alternate signal stack unless it already has
// one; freed when the thread ends. Cheap after the first call on a thread.
void prepareCurrent();
// True when the calling thread has an alternate signal stack.
bool hasAlternateStack();

// std::async(std::launch::async, ...) on a thread that has one.
template <class F, class... Args>
auto async(F&& f, Args&&... args) {
    return std::async(std::launch::async,
                      [fn = std::forward<F>(f)](auto&&... a) mutable {
                          prepareCurrent();
                          return std::invoke(fn, std::forward<decltype(a)>(a)...);
                      },
                      std::forward<Args>(args)...);
}

// std::thread running f on a thread that has one.
template <class F, class... Args>
std::thread thread(F&& f, Args&&... args) {
    return std::thread(
        [fn = std::forward<F>(f)](auto&&... a) mutable {
            prepareCurrent();
            std::invoke(fn, std::forward<decltype(a)>(a)...);
        },
        std::forward<Args>(args)...);
}

// The same for a task handed to a pool of threads.
inline std::function<void()> prepared(std::function<void()> fn) {
    return [fn = std::move(fn)] {
        prepareCurrent();
        fn();
    };
}

} // namespace WorkerThreads
