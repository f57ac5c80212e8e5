/*
 * Checks in real time how a coordinator schedules loads and clean-ups per key. The tests hand it
 * callbacks that count their runs, wait through TestSupport, then compare counts, times and
 * visibility. An appearance starts a delayed load; a disappearance withdraws a pending load and
 * starts a delayed clean-up, which a new appearance withdraws in turn. Delays are given in
 * seconds, while waits and measured times are in milliseconds.
 */
#include "library/ScrollLoadCoordinator.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {
constexpr double loadDelay = 0.08;
constexpr double cleanupDelay = 0.3;

struct Counter {
    int runs = 0;
    qint64 lastAtMs = -1;
    QElapsedTimer clock;
    Counter() { clock.start(); }
    std::function<void()> fn() {
        // The function keeps a bare pointer to this counter, so the counter must stay where it is
        // for as long as the function can still run.
        return [this] {
            ++runs;
            lastAtMs = clock.elapsed();
        };
    }
};
} // namespace

TEST(ScrollLoadCoordinator, FlashingPastLoadsNothingAndSchedulesCleanup) {
    ScrollLoadCoordinator c;
    Counter load, cleanup;
    c.appeared("a", loadDelay, load.fn());
    c.disappeared("a", cleanupDelay, cleanup.fn());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cleanup.runs == 1; }, 3000));
    EXPECT_EQ(load.runs, 0);
    // The bound is 295 ms: the nominal 300 less 5 for a timer that fires slightly early.
    EXPECT_GE(cleanup.lastAtMs, qint64(cleanupDelay * 1000) - 5);
}

TEST(ScrollLoadCoordinator, SecondAppearanceKeepsTheFirstDeadline) {
    ScrollLoadCoordinator c;
    Counter first, second;
    c.appeared("a", 0.2, first.fn());
    TestSupport::spin(100);
    c.appeared("a", 0.2, second.fn());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return first.runs == 1; }, 3000));
    EXPECT_LT(first.lastAtMs, 290);  // the first deadline, not the second one at 300 ms
    // Runs on to about 450 ms, past the 300 ms at which a second load would have come.
    TestSupport::spin(250);
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(second.runs, 0);
}

TEST(ScrollLoadCoordinator, ComingBackCancelsTheCleanupAndLoadsAgain) {
    ScrollLoadCoordinator c;
    Counter load, cleanup;
    c.appeared("a", loadDelay, load.fn());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return load.runs == 1; }, 3000));
    c.disappeared("a", cleanupDelay, cleanup.fn());
    TestSupport::spin(50);
    c.appeared("a", loadDelay, load.fn());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return load.runs == 2; }, 3000));
    // Waits 400 ms, longer than the whole clean-up delay, so a clean-up that was not withdrawn
    // would show.
    TestSupport::spin(int(cleanupDelay * 1000) + 100);
    EXPECT_EQ(cleanup.runs, 0);
    EXPECT_EQ(load.runs, 2);
}

TEST(ScrollLoadCoordinator, RepeatedDisappearanceRestartsTheDelay) {
    ScrollLoadCoordinator c;
    Counter first, second;
    c.appeared("a", loadDelay, [] {});
    c.disappeared("a", cleanupDelay, first.fn());
    TestSupport::spin(150);
    // Needs its own clock, because the counters' clocks started 150 ms earlier.
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    c.disappeared("a", cleanupDelay, second.fn());
    ASSERT_TRUE(TestSupport::waitUntil([&] { return second.runs == 1; }, 3000));
    EXPECT_GE(sinceSecond.elapsed(), qint64(cleanupDelay * 1000) - 5);
    TestSupport::spin(100);
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
}

TEST(ScrollLoadCoordinator, VisibilityFollowsAppearAndDisappear) {
    ScrollLoadCoordinator c;
    EXPECT_FALSE(c.isVisible("never"));
    c.appeared("a", 10, [] {});
    EXPECT_TRUE(c.isVisible("a"));  // before its load has run
    const auto test = c.visibilityTest("a");
    EXPECT_TRUE(test());
    c.disappeared("a", 10);  // no clean-up: only the visibility changes
    EXPECT_FALSE(c.isVisible("a"));
    EXPECT_FALSE(test());
}

TEST(ScrollLoadCoordinator, DestroyedCoordinatorRunsNothing) {
    Counter load, cleanup;
    std::function<bool()> test;
    {
        auto c = std::make_unique<ScrollLoadCoordinator>();
        c->appeared("a", 0.05, load.fn());
        c->appeared("b", 0.05, [] {});
        c->disappeared("b", 0.05, cleanup.fn());
        c->appeared("c", 10, [] {});
        // Taken out of the scope on purpose: the function outlives the coordinator and must then
        // answer false.
        test = c->visibilityTest("c");
        EXPECT_TRUE(test());
    }
    TestSupport::spin(200);
    EXPECT_EQ(load.runs, 0);
    EXPECT_EQ(cleanup.runs, 0);
    EXPECT_FALSE(test());
}
