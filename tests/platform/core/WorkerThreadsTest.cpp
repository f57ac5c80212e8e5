#include "platform/core/Dispatch.h"
#include "platform/core/OperationQueue.h"
#include "platform/core/WorkerThreads.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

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

// Each level's pools run their work at that level's nice value: utility and
// background below the interface, the two interactive levels at the caller's
// own; the queueing thread keeps its priority.
TEST(WorkerThreadsTest, DispatchAndOperationQueuesRunAtTheirLevelsNiceValue) {
    using Dispatch::Priority;
    struct Row {
        Priority priority;
        int nice;
    };
    const Row rows[] = {{Priority::userInteractive, 0},
                        {Priority::userInitiated, 0},
                        {Priority::utility, 5},
                        {Priority::background, WorkerThreads::kBackgroundNice}};
    const int before = WorkerThreads::currentNice();
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.priority));
        EXPECT_EQ(Dispatch::niceValue(row.priority), row.nice);
        const int expected = std::max(before, row.nice);

        Seen global;
        std::atomic<bool> globalDone{false};
        Dispatch::global(row.priority, [&] {
            global.nice = WorkerThreads::currentNice();
            global.altStack = WorkerThreads::hasAlternateStack();
            globalDone = true;
        });
        ASSERT_TRUE(TestSupport::waitUntil([&] { return globalDone.load(); }, 10000));
        EXPECT_EQ(global.nice, expected);
        EXPECT_TRUE(global.altStack);

        // Two at once, so the queue starts a second thread; both lowered.
        OperationQueue queue(QStringLiteral("WorkerThreadsTest"), 2, row.priority);
        std::atomic<int> waiting{0};
        std::array<Seen, 2> queued;
        for (Seen& seen : queued) {
            queue.addOperation([&] {
                ++waiting;
                TestSupport::waitUntil([&] { return waiting.load() == 2; }, 2000);
                seen.id = std::this_thread::get_id();
                seen.nice = WorkerThreads::currentNice();
                seen.altStack = WorkerThreads::hasAlternateStack();
            });
        }
        ASSERT_TRUE(queue.waitForDone(10000));
        EXPECT_NE(queued[0].id, queued[1].id);
        for (const Seen& seen : queued) {
            EXPECT_EQ(seen.nice, expected);
            EXPECT_TRUE(seen.altStack);
        }
        EXPECT_EQ(WorkerThreads::currentNice(), before);
    }
}

// Lowering to a nice value goes down only: a thread already lower keeps its
// place, even where raising would be allowed (as root).
TEST(WorkerThreadsTest, LoweringToANiceValueNeverRaises) {
    const int before = WorkerThreads::currentNice();
    std::vector<int> seen;
    bool lowered = false;
    std::thread([&] {
        WorkerThreads::lowerCurrentPriority(5);
        seen.push_back(WorkerThreads::currentNice());
        WorkerThreads::lowerCurrentPriority(WorkerThreads::kBackgroundNice);
        seen.push_back(WorkerThreads::currentNice());
        WorkerThreads::lowerCurrentPriority(5);
        seen.push_back(WorkerThreads::currentNice());
        lowered = WorkerThreads::isCurrentLowered();
    }).join();
    const int background = lowest(before);
    EXPECT_EQ(seen, (std::vector<int>{std::max(before, 5), background, background}));
    EXPECT_TRUE(lowered);
    EXPECT_EQ(WorkerThreads::currentNice(), before);
}

// Every index once, on no more threads than asked (the caller one of them),
// each thread with its own scratch; none asked, or one item, stays on the caller.
TEST(WorkerThreadsTest, ForEachIndexHandlesEachIndexOnceOnAtMostTheThreadsAsked) {
    struct Case {
        size_t count;
        size_t threads;
    } cases[] = {{0, 4}, {1, 8}, {5, 0}, {7, 1}, {1000, 3}, {1000, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " items, " << c.threads << " threads");
        std::vector<std::atomic<int>> seen(c.count);
        std::mutex lock;
        std::vector<std::thread::id> ids;
        struct Scratch {
            bool counted = false;
        };
        WorkerThreads::forEachIndexWith<Scratch>(c.count, c.threads, [&](size_t i, Scratch& scratch) {
            ++seen[i];
            if (!scratch.counted) {
                scratch.counted = true;
                std::lock_guard guard(lock);
                ids.push_back(std::this_thread::get_id());
            }
        });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(seen[i].load(), 1) << i;
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());  // one scratch a thread
        EXPECT_LE(ids.size(), std::max<size_t>(1, c.threads));
        if (c.count <= 1 || c.threads <= 1) {
            EXPECT_TRUE(ids.empty() || (ids.size() == 1 && ids.front() == std::this_thread::get_id()));
        }
    }
}
