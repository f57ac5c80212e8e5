/*
 * Checks that prepare() makes a scaled copy ahead of time and that find() returns it for the same
 * image and size. The copy may arrive after prepare() has returned, so the test waits on find()
 * before it looks at the result.
 */
#include "support/TestSupport.h"
#include "workspace/model/ScaledPhotoCache.h"

#include <gtest/gtest.h>

namespace {
QImage image(int w, int h) {
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::darkBlue);
    return i;
}
} // namespace

TEST(ScaledPhotoCacheTest, ScalesAheadOnceAndKeepsTheNewestFew) {
    ScaledPhotoCache cache(2);
    // Same size and colour, yet each image has its own copies in the cache.
    const QImage a = image(400, 300), b = image(400, 300), c = image(400, 300);
    cache.prepare(a, QSize(200, 150));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cache.find(a, QSize(200, 150)).has_value(); }));
    EXPECT_EQ(cache.find(a, QSize(200, 150))->size(), QSize(200, 150));
    // Another size of the same image is another copy; a smaller request than the image only.
    EXPECT_FALSE(cache.find(a, QSize(100, 75)));
    cache.prepare(a, QSize(800, 600));
    EXPECT_FALSE(cache.find(a, QSize(800, 600)));
    // Scaling never enlarges: asked for 800x600, the 400x300 image keeps its size.
    EXPECT_EQ(ScaledPhotoCache::scaled(a, QSize(800, 600)).size(), QSize(400, 300));

    cache.prepare(b, QSize(200, 150));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cache.find(b, QSize(200, 150)).has_value(); }));
    // The cache holds two copies, so c pushes out a, the oldest, and b stays.
    cache.prepare(c, QSize(200, 150));
    ASSERT_TRUE(TestSupport::waitUntil([&] { return cache.find(c, QSize(200, 150)).has_value(); }));
    EXPECT_FALSE(cache.find(a, QSize(200, 150)));
    EXPECT_TRUE(cache.find(b, QSize(200, 150)));
    // A null image asks for nothing.
    cache.prepare(QImage(), QSize(10, 10));
    EXPECT_FALSE(cache.find(QImage(), QSize(10, 10)));
}
