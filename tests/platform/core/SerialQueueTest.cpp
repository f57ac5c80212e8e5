/*
 * Tests background work: a serial queue, hops between global work and the main thread, and an
 * operation queue with a limit, plus how a stored setting reads as a Boolean. Work items report
 * through locals captured by reference, so each test waits with drain, waitForDone or waitUntil
 * before it judges the result and lets those locals go.
 */
#include "platform/core/SerialQueue.h"
#include "platform/core/OperationQueue.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <vector>

using namespace std::chrono_literals;

TEST(SerialQueue, RunsInDeadlineThenSubmissionOrderOneAtATime) {
    SerialQueue q("Velmorine.Test.serial", Dispatch::Priority::utility);
    std::mutex m;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    auto item = [&](int n) {
        return [&, n] {
            // A count other than 0 on entry means another item is still between its fetch_add and
            // fetch_sub.
            if (running.fetch_add(1) != 0)
                overlapped = true;
            std::this_thread::sleep_for(1ms);
            {
                std::lock_guard lock(m);
                order.push_back(n);
            }
            running.fetch_sub(1);
        };
    };
    // Taken once so that items 3 and 4 share one deadline and only their order of submission
    // separates them. Item 3 is submitted first of all, yet must run after 1 and 2.
    const auto now = SerialQueue::Clock::now();
    q.asyncAfter(now + 60ms, item(3));
    q.async(item(1));
    q.async(item(2));
    q.asyncAfter(now + 60ms, item(4));
    ASSERT_TRUE(q.drain(2000));
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_FALSE(overlapped);
}

TEST(SerialQueue, DelayedItemWaitsForItsDeadline) {
    SerialQueue q("Velmorine.Test.delay", Dispatch::Priority::utility);
    std::atomic<bool> ran{false};
    const auto start = SerialQueue::Clock::now();
    SerialQueue::Clock::time_point ranAt;
    q.asyncAfter(0.1, [&] {
        ranAt = SerialQueue::Clock::now();
        // Set after ranAt: the atomic store makes ranAt visible to the test thread once it sees
        // ran as true.
        ran = true;
    });
    std::this_thread::sleep_for(30ms);
    EXPECT_FALSE(ran);
    ASSERT_TRUE(TestSupport::waitUntil([&] { return ran.load(); }, 2000));
    EXPECT_GE(ranAt - start, 95ms);
}

TEST(SerialQueue, DrainRunsFutureItemsNow) {
    SerialQueue q("Velmorine.Test.drain", Dispatch::Priority::utility);
    std::atomic<bool> ran{false};
    // Due in 60 seconds while drain gets 1000 ms, so the test passes only if drain does not wait
    // for the deadline.
    q.asyncAfter(60.0, [&] { ran = true; });
    EXPECT_TRUE(q.drain(1000));
    EXPECT_TRUE(ran);
}

TEST(SerialQueue, DroppingTheQueueFromInsideItsOwnItemIsSafe) {
    auto q = std::make_shared<SerialQueue>("Velmorine.Test.self", Dispatch::Priority::utility);
    std::atomic<bool> done{false};
    auto* raw = q.get();
    raw->async([q = std::move(q), &done]() mutable {
        // The queue's destructor runs here, in the middle of its own item, so it must not wait for
        // that item to end. The lambda has to outlive the queue, as it still writes done.
        q.reset();  // last owner goes inside the item
        done = true;
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.load(); }, 2000));
}

TEST(Dispatch, GlobalWorkComesBackOnTheMainThread) {
    std::atomic<bool> offMain{false};
    bool backOnMain = false;
    Dispatch::global(Dispatch::Priority::userInitiated, [&] {
        offMain = !Dispatch::isMainThread();
        Dispatch::onMain([&] { backOnMain = Dispatch::isMainThread(); });
    });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return backOnMain; }));
    EXPECT_TRUE(offMain);
}

TEST(Dispatch, OnMainAfterWaits) {
    bool fired = false;
    QElapsedTimer t;
    t.start();
    Dispatch::onMainAfter(0.05, [&] { fired = true; });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return fired; }));
    EXPECT_GE(t.elapsed(), 45);
}

TEST(OperationQueue, NeverRunsMoreThanItsLimit) {
    OperationQueue q("Velmorine.Test.ops", 2, Dispatch::Priority::userInitiated);
    std::atomic<int> running{0}, peak{0}, done{0};
    for (int i = 0; i < 12; ++i) {
        q.addOperation([&] {
            const int now = ++running;
            int p = peak;
            // Raises peak to now unless another thread got there first: a failed exchange reloads
            // p, and the loop ends once p is at least now.
            while (now > p && !peak.compare_exchange_weak(p, now)) {}
            std::this_thread::sleep_for(3ms);
            --running;
            ++done;
        });
    }
    ASSERT_TRUE(q.waitForDone(5000));
    EXPECT_EQ(done, 12);
    EXPECT_LE(peak, 2);
}

TEST(Settings, BooleanIsABoolOrTheTextTrueOrFalse) {
    struct Case {
        QVariant stored;
        std::optional<bool> expected;
    } cases[] = {{true, true},       {false, false},      {QString("true"), true}, {QString("false"), false},
                 {QString("yes"), std::nullopt}, {QString("1"), std::nullopt}, {1, std::nullopt}};
    for (const auto& c : cases) {
        Settings::setValue("Velmorine.Test.bool", c.stored);
        EXPECT_EQ(Settings::boolValue("Velmorine.Test.bool"), c.expected) << c.stored.toString().toStdString();
    }
    // Clears the test key and shows that a missing one gives nullopt, as "yes" and the integer 1
    // do.
    Settings::remove("Velmorine.Test.bool");
    EXPECT_EQ(Settings::boolValue("Velmorine.Test.bool"), std::nullopt);
}
