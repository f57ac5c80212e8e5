/*
 * Tests a cache held to two limits, a number of entries and a total cost. Reading or storing an
 * entry makes it the most recent, and room is made by dropping the least recent. The first two
 * tests follow single evictions; the last has eight threads share one cache and checks the limits
 * once they have ended.
 */
#include "platform/core/MemoryCache.h"

#include <QString>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MemoryCache, CountLimitDropsLeastRecentlyUsed) {
    // A cost limit of 0 means none: three entries of cost 1 all stay.
    MemoryCache<QString, int> cache(3, 0);
    cache.setObject("a", 1, 1);
    cache.setObject("b", 2, 1);
    cache.setObject("c", 3, 1);
    ASSERT_EQ(cache.object("a"), 1);  // a is now the most recent
    cache.setObject("d", 4, 1);
    EXPECT_EQ(cache.count(), 3);
    EXPECT_FALSE(cache.object("b"));
    EXPECT_EQ(cache.object("a"), 1);
    EXPECT_EQ(cache.object("c"), 3);
    EXPECT_EQ(cache.object("d"), 4);
}

TEST(MemoryCache, CostLimitAndReplacement) {
    MemoryCache<QString, int> cache(100, 10);
    cache.setObject("a", 1, 4);
    cache.setObject("b", 2, 4);
    cache.setObject("a", 11, 5);  // replaces, cost now 9
    EXPECT_EQ(cache.totalCost(), 9);
    EXPECT_EQ(cache.object("a"), 11);
    cache.setObject("c", 3, 3);  // 12 > 10: b (least recent) goes
    EXPECT_FALSE(cache.object("b"));
    EXPECT_EQ(cache.totalCost(), 8);
    cache.setObject("huge", 4, 11);  // alone above the limit: not kept
    EXPECT_FALSE(cache.object("huge"));
    EXPECT_LE(cache.totalCost(), 10);
    cache.removeAllObjects();
    EXPECT_EQ(cache.count(), 0);
    EXPECT_EQ(cache.totalCost(), 0);
}

TEST(MemoryCache, ConcurrentUseKeepsLimits) {
    MemoryCache<QString, int> cache(50, 400);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&cache, t] {
            for (int i = 0; i < 2000; ++i) {
                // The keys span 0 to 119, more than the 50 allowed, and costs run from 1 to 16, so
                // both limits come under pressure.
                const QString key = QString::number((i * 7 + t) % 120);
                if (i % 3)
                    cache.setObject(key, i, 1 + i % 16);
                else
                    cache.object(key);
                if (i % 500 == 499)
                    cache.removeAllObjects();
            }
        });
    }
    for (auto& th : threads)
        th.join();
    EXPECT_LE(cache.count(), 50);
    EXPECT_LE(cache.totalCost(), 400);
}
