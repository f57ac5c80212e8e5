#pragma once
// Threads the application starts. Each gets an alternate signal stack of its
// own before it runs anything, so the crash handler can still write its report
// when a worker dies of a stack overflow (a signal handler cannot run on the
// exhausted stack itself).
//
// Work that fans out over every core (the analysis engine) runs below the main
// thread's priority: at the same priority the scheduler shares a core between
// the main thread and several workers turn by turn, and the interface stalls
// for tens of milliseconds while it waits its turn.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <functional>
#include <future>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace WorkerThreads {

// Gives the calling thread an alternate signal stack unless it already has
// one; freed when the thread ends. Cheap after the first call on a thread.
void prepareCurrent();
// True when the calling thread has an alternate signal stack.
bool hasAlternateStack();

// The nice value of background work; a thread already at it or above is
// left as it is.
inline constexpr int kBackgroundNice = 10;
// Lowers the calling thread's scheduling priority to the given nice value,
// background work's by default; a thread already there or lower is left as
// it is (never raised). Threads it starts afterwards inherit it. The thread
// keeps it for good: an unprivileged process cannot raise a priority again.
void lowerCurrentPriority(int nice = kBackgroundNice);
// The calling thread's nice value (0 unless lowered).
int currentNice();
// True when the calling thread already runs at background priority or below.
bool isCurrentLowered();
// Runs fn on a pool of threads kept for background work, each lowered once,
// with an alternate signal stack.
void background(std::function<void()> fn);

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

// fn(i, scratch) for every i below count, on at most `threads` threads (the
// calling thread one of them; fewer when there are fewer items), each i
// once, each thread with a Scratch of its own; returns when all are done.
template <class Scratch, class Fn>
void forEachIndexWith(std::size_t count, std::size_t threads, Fn fn) {
    threads = std::max<std::size_t>(1, std::min(threads, count));
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Scratch scratch{};
        for (std::size_t i = next++; i < count; i = next++)
            fn(i, scratch);
    };
    std::vector<std::future<void>> helpers;
    for (std::size_t t = 1; t < threads; ++t)
        helpers.push_back(async(work));
    work();
    for (auto& helper : helpers)
        helper.get();
}

// The same for work that needs no scratch: fn(i).
template <class Fn>
void forEachIndex(std::size_t count, std::size_t threads, Fn fn) {
    struct None {};
    forEachIndexWith<None>(count, threads, [&](std::size_t i, None&) { fn(i); });
}

// f() at background priority, its result returned: on the calling thread
// when that already runs there, else on a thread of its own that the caller
// waits for (never a pool thread, so waiting cannot starve the pool). Threads
// f starts are lowered too, and so are those a library starts for it the
// first time (thread pools keep the priority of the thread that made them).
template <class F>
auto lowered(F&& f) {
    if (isCurrentLowered())
        return std::invoke(std::forward<F>(f));
    return async([&f] {
               lowerCurrentPriority();
               return std::invoke(std::forward<F>(f));
           })
        .get();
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

// The same for a pool whose threads run at the given nice value: each
// lowers itself before its first task (cheap after that). 0 or less leaves
// the thread's priority alone.
inline std::function<void()> prepared(std::function<void()> fn, int nice) {
    if (nice <= 0)
        return prepared(std::move(fn));
    return [fn = std::move(fn), nice] {
        prepareCurrent();
        lowerCurrentPriority(nice);
        fn();
    };
}

} // namespace WorkerThreads
