#include "platform/WorkerThreads.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

struct Seen {
    std::thread::id id;
    int nice = -100;
    int childNice = -100;
    bool altStack = false;
};

int lowest(int before) { return std::max(before, WorkerThreads::kBackgroundNice); }

} // namespace

// Background work, and every thread it starts, runs below the thread that
// queued it, which keeps its own priority.
TEST(WorkerThreadsTest, BackgroundWorkAndItsThreadsRunBelowTheCaller) {
    const int before = WorkerThreads::currentNice();
    Seen seen;
    std::atomic<bool> done{false};
    WorkerThreads::background([&] {
        seen.id = std::this_thread::get_id();
        seen.nice = WorkerThreads::currentNice();
        seen.altStack = WorkerThreads::hasAlternateStack();
        std::thread([&] { seen.childNice = WorkerThreads::currentNice(); }).join();
        done = true;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.load(); }, 10000));
    EXPECT_NE(seen.id, std::this_thread::get_id());
    EXPECT_GE(seen.nice, lowest(before));
    EXPECT_GE(seen.childNice, lowest(before));
    EXPECT_TRUE(seen.altStack);
    EXPECT_EQ(WorkerThreads::currentNice(), before);
}

// lowered() from a thread at normal priority moves the work to a lowered
// thread of its own and leaves the caller as it was; from a lowered thread it
// runs in place (a pool thread waiting for another pool task could starve).
TEST(WorkerThreadsTest, LoweredRunsBelowTheCallerAndInPlaceWhenAlreadyBelow) {
    const int before = WorkerThreads::currentNice();
    Seen outer;
    const int value = WorkerThreads::lowered([&] {
        outer.id = std::this_thread::get_id();
        outer.nice = WorkerThreads::currentNice();
        return 42;
    });
    EXPECT_EQ(value, 42);
    EXPECT_NE(outer.id, std::this_thread::get_id());
    EXPECT_GE(outer.nice, lowest(before));
    EXPECT_EQ(WorkerThreads::currentNice(), before);

    std::thread::id caller, inner;
    std::atomic<bool> done{false};
    WorkerThreads::background([&] {
        caller = std::this_thread::get_id();
        WorkerThreads::lowered([&] { inner = std::this_thread::get_id(); });
        done = true;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.load(); }, 10000));
    EXPECT_EQ(inner, caller);
}
