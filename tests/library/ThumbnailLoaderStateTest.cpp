/*
 * Runs ThumbnailLoaderState against fake decoders and checks what a caller can observe: when
 * completions arrive, which cache is filled, how many decodes run and on which queue. The fake
 * logs each asynchronous decode under a mutex and can hold its answer, so a test can act while a
 * load is in flight and then release it. Completions made by record() write into Result objects on
 * the test's stack, on the main thread. A test therefore waits for them with waitUntil before it
 * reads a result or returns.
 */
#include "library/ThumbnailLoaderState.h"

#include "platform/core/Dispatch.h"
#include "support/TestSupport.h"

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

using TestSupport::waitUntil;

namespace {

// Decoders that make a plain image of the pixel size asked for, or hold the
// answer until the test lets it go.
struct FakeDecoders {
    // Guards calls, which the decoder lambda appends to while the test thread counts and reads it.
    std::mutex mutex;
    struct Call {
        QString path;
        double maxSize;
        QString queue;
        std::function<void(QImage)> done;
    };
    std::vector<Call> calls;
    // While true, a decode is only logged and stays in flight until the test runs its stored done
    // callback.
    bool hold = false;
    // Pixels per point when a request names no scale: at 2.0, a request for 220 points gives an
    // image 440 pixels wide.
    double scale = 2.0;
    std::atomic<int> syncCalls{0};

    ThumbnailDecoders decoders() {
        return ThumbnailDecoders{
            [this](const QString& path, double maxSize, bool, std::optional<double> named,
                   std::function<void(QImage)> done) {
                const QImage image = make(maxSize, named.value_or(scale));
                std::unique_lock lock(mutex);
                calls.push_back({path, maxSize, ThumbnailLoaderState::currentQueueName(), done});
                if (hold)
                    return;
                // Dropped before done runs, because the mutex is not recursive: loader code set
                // off by the answer could otherwise block on a second decode.
                lock.unlock();
                done(image);
            },
            [this](const QString&, double maxSize, std::optional<double> named) {
                ++syncCalls;
                return make(maxSize, named.value_or(scale));
            },
            [this] { return scale; },
        };
    }
    static QImage make(double maxSize, double scale) {
        // 220 points at scale 2 give 440 x 293, since 440 * 2 / 3 is cut to a whole number. For a
        // width of 1 the division gives 0, and max() lifts it to 1 because a QImage without height
        // is null.
        const int px = int(std::lround(maxSize * scale));
        QImage image(px, std::max(1, px * 2 / 3), QImage::Format_RGB32);
        image.fill(Qt::gray);
        return image;
    }
    // Counts the asynchronous decodes since the test began. The log is not cleared on release, so
    // a later phase of a test has to expect the earlier calls as well.
    int callCount() {
        std::lock_guard lock(mutex);
        return int(calls.size());
    }
    // Answers from a copy, so done runs without the mutex. Entries stay in the log, so another
    // release runs the same callbacks again. Images are made at the fake's scale, not at a scale
    // the request named.
    void releaseAll() {
        std::vector<Call> pending;
        {
            std::lock_guard lock(mutex);
            pending = calls;
        }
        for (auto& c : pending)
            c.done(make(c.maxSize, scale));
    }
};

struct Result {
    bool called = false;
    int calls = 0;
    QImage image;
    // Position among all completions of the test, taken from delivered; -1 until the completion
    // has run.
    int order = -1;
};

using Cache = ThumbnailLoaderState::Cache;

class ThumbnailLoaderStateTest : public ::testing::Test {
protected:
    // Declared before loader because the decoders capture its address: members are destroyed in
    // reverse order, so the loader goes first.
    FakeDecoders fake;
    std::unique_ptr<ThumbnailLoaderState> loader = std::make_unique<ThumbnailLoaderState>(fake.decoders());
    int delivered = 0;

    // The completion keeps a reference to r, so r must stay at the same address until the
    // completion has run.
    ThumbnailLoader::Completion record(Result& r) {
        return [this, &r](const QImage& image) {
            EXPECT_TRUE(Dispatch::isMainThread());
            r.called = true;
            ++r.calls;
            r.image = image;
            r.order = delivered++;
        };
    }
    // hold is cleared before the release, so a decode that starts during the teardown is answered
    // at once instead of being held for good.
    void TearDown() override {
        fake.hold = false;
        fake.releaseAll();
        loader->waitForQueues(5000);
        TestSupport::spin(20);
    }
};

} // namespace

TEST_F(ThumbnailLoaderStateTest, CacheHitStillCompletesLaterOnTheMainThread) {
    Result first;
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(first));
    ASSERT_TRUE(waitUntil([&] { return first.called; }));
    EXPECT_EQ(first.image.width(), 440);

    Result hit;
    // The path cleans up to /p/a.jpg, so a hit here shows that the cache looks files up by the
    // normalized path.
    loader->loadAsync("/p/./x/../a.jpg", 220, Cache::thumbnail, true, {}, record(hit));
    EXPECT_FALSE(hit.called);  // never inside the call
    ASSERT_TRUE(waitUntil([&] { return hit.called; }));
    // Equal cache keys mean both results share the same pixel data, not merely equal pixels.
    EXPECT_EQ(hit.image.cacheKey(), first.image.cacheKey());
    EXPECT_EQ(fake.callCount(), 1);

    Result unwanted;
    // An unwanted request still completes, with a null image, even when the cache could serve it.
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, [] { return false; }, record(unwanted));
    ASSERT_TRUE(waitUntil([&] { return unwanted.called; }));
    EXPECT_TRUE(unwanted.image.isNull());
    EXPECT_TRUE(loader->thumbnailCache().object("/p/a.jpg"));  // stays cached
}

TEST_F(ThumbnailLoaderStateTest, EightyFivePercentRule) {
    // 220 points at scale 2 wants 440 pixels; the threshold is 374.
    EXPECT_FALSE(ThumbnailLoaderState::isCacheHit(300, 440));
    EXPECT_FALSE(ThumbnailLoaderState::isCacheHit(373, 440));
    EXPECT_TRUE(ThumbnailLoaderState::isCacheHit(374, 440));
    // 0.85 x 1 is below one pixel and must count as 0 for this to pass, in line with a threshold
    // cut down to a whole number.
    EXPECT_TRUE(ThumbnailLoaderState::isCacheHit(0, 1));

    QImage small(300, 200, QImage::Format_RGB32);
    // 300 pixels is under the threshold of 374, so the entry is there but must not be served.
    loader->thumbnailCache().setObject("/p/a.jpg", small, ThumbnailLoaderState::cacheCost(small));
    Result r;
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(r));
    ASSERT_TRUE(waitUntil([&] { return r.called; }));
    EXPECT_EQ(fake.callCount(), 1);
    EXPECT_EQ(r.image.width(), 440);
    EXPECT_EQ(loader->thumbnailCache().object("/p/a.jpg")->width(), 440);  // replaced
    // Four bytes per pixel for 440 x 293 make 515680. The 240000 of the replaced 300 x 200 image
    // must be gone from the total.
    EXPECT_EQ(loader->thumbnailCache().totalCost(), 4 * 440 * 293);
}

TEST_F(ThumbnailLoaderStateTest, RequestsForOneLoadShareOneDecodeInArrivalOrder) {
    fake.hold = true;
    Result a, b, c;
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(a));
    loader->loadAsync("/p/a.jpg", 220.4, Cache::thumbnail, true, {}, record(b));  // rounds to 220 too
    loader->loadAsync("/p/a.jpg", 221, Cache::thumbnail, true, {}, record(c));    // another load
    ASSERT_TRUE(waitUntil([&] { return fake.callCount() == 2; }));
    // Gives a wrongly started third decode time to show up before the count is checked again.
    TestSupport::spin(30);
    EXPECT_EQ(fake.callCount(), 2);
    EXPECT_EQ(loader->inflightCount(), 2);
    fake.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return a.called && b.called && c.called; }));
    // With all three known to have been called, a sum of 3 leaves exactly one call for each.
    EXPECT_EQ(a.calls + b.calls + c.calls, 3);
    // The second request on a shared load completes directly after the first, with no other
    // completion in between. The order of c is left open because it belongs to another load.
    EXPECT_EQ(b.order, a.order + 1);
    EXPECT_EQ(a.image.cacheKey(), b.image.cacheKey());
    EXPECT_EQ(loader->inflightCount(), 0);
}

TEST_F(ThumbnailLoaderStateTest, StillNeededAtStartAndWhenTheImageIsReady) {
    // Nobody wants it when the operation starts: no decode, nil.
    Result skipped;
    loader->loadAsync("/p/skip.jpg", 100, Cache::thumbnail, true, [] { return false; }, record(skipped));
    ASSERT_TRUE(waitUntil([&] { return skipped.called; }));
    EXPECT_TRUE(skipped.image.isNull());
    EXPECT_EQ(fake.callCount(), 0);

    // Both wanted at start; when ready neither: nil for both, nothing cached.
    fake.hold = true;
    // Atomic because the loader may ask the predicates on another thread while the test changes
    // them.
    std::atomic<bool> firstWants{true}, secondWants{true};
    Result first, second;
    loader->loadAsync("/p/a.jpg", 100, Cache::thumbnail, true, [&] { return firstWants.load(); }, record(first));
    loader->loadAsync("/p/a.jpg", 100, Cache::thumbnail, true, [&] { return secondWants.load(); }, record(second));
    // A logged decode proves that the check at the start has passed. Clearing the flags earlier
    // could skip the decode, which is the case tested above.
    ASSERT_TRUE(waitUntil([&] { return fake.callCount() == 1; }));
    firstWants = false;
    secondWants = false;
    fake.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return first.called && second.called; }));
    EXPECT_TRUE(first.image.isNull());
    EXPECT_TRUE(second.image.isNull());
    EXPECT_FALSE(loader->thumbnailCache().object("/p/a.jpg"));

    // Only the second still wants it: cached, and only the second gets it.
    Result third, fourth;
    std::atomic<bool> thirdWants{true};
    loader->loadAsync("/p/b.jpg", 100, Cache::thumbnail, true, [&] { return thirdWants.load(); }, record(third));
    // An empty predicate counts as still wanted, so this request keeps the load worthwhile when
    // the other one drops out.
    loader->loadAsync("/p/b.jpg", 100, Cache::thumbnail, true, {}, record(fourth));
    ASSERT_TRUE(waitUntil([&] { return fake.callCount() == 2; }));
    thirdWants = false;
    {
        std::lock_guard lock(fake.mutex);
        // Index 0 is the earlier /p/a.jpg decode, already answered, so only the /p/b.jpg entry is
        // completed here.
        fake.calls[1].done(FakeDecoders::make(100, 2));
    }
    ASSERT_TRUE(waitUntil([&] { return third.called && fourth.called; }));
    EXPECT_TRUE(third.image.isNull());
    EXPECT_FALSE(fourth.image.isNull());
    EXPECT_TRUE(loader->thumbnailCache().object("/p/b.jpg"));
}

// The volume is judged by whole path components: /media/u counts as external, /mediaX does not.
TEST_F(ThumbnailLoaderStateTest, QueueByCacheAndExternalVolume) {
    struct Case { QString path; Cache cache; QString queue; };
    const Case cases[] = {
        {"/home/u/a.jpg", Cache::thumbnail, "Velmorine.Thumbnail.Local"},
        {"/media/u/Card/a.jpg", Cache::thumbnail, "Velmorine.Thumbnail.External"},
        {"/run/media/u/Card/b.jpg", Cache::thumbnail, "Velmorine.Thumbnail.External"},
        {"/mediaX/c.jpg", Cache::thumbnail, "Velmorine.Thumbnail.Local"},
        {"/home/u/d.jpg", Cache::preview, "Velmorine.Preview.Local"},
        {"/mnt/Card/e.jpg", Cache::preview, "Velmorine.Preview.External"},
    };
    // Sized up front, because record() keeps references to the elements and a growing vector would
    // move them.
    std::vector<Result> results(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        loader->loadAsync(cases[i].path, 50, cases[i].cache, true, {}, record(results[i]));
    ASSERT_TRUE(waitUntil([&] { return std::all_of(results.begin(), results.end(), [](auto& r) { return r.called; }); }));
    std::lock_guard lock(fake.mutex);
    for (const Case& c : cases) {
        // Looked up by path because different queues may log their decodes in any order.
        auto it = std::find_if(fake.calls.begin(), fake.calls.end(), [&](auto& call) { return call.path == c.path; });
        ASSERT_NE(it, fake.calls.end());
        EXPECT_EQ(it->queue, c.queue) << c.path.toStdString();
    }
}

TEST_F(ThumbnailLoaderStateTest, ThumbnailAndPreviewShareTheStartersLoad) {
    fake.hold = true;
    Result thumb, preview;
    loader->loadAsync("/p/a.jpg", 300, Cache::thumbnail, true, {}, record(thumb));
    // Same path and size as the load in flight, so it joins that load although it names the other
    // cache. The image then goes only into the cache of the request that started the load.
    loader->loadAsync("/p/a.jpg", 300, Cache::preview, true, {}, record(preview));
    ASSERT_TRUE(waitUntil([&] { return fake.callCount() == 1; }));
    // clearMemoryCache during the load changes nothing for it.
    loader->clearMemoryCache();
    fake.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return thumb.called && preview.called; }));
    EXPECT_EQ(fake.callCount(), 1);
    EXPECT_EQ(preview.image.cacheKey(), thumb.image.cacheKey());
    EXPECT_TRUE(loader->thumbnailCache().object("/p/a.jpg"));
    EXPECT_FALSE(loader->previewCache().object("/p/a.jpg"));
    EXPECT_TRUE(loader->cachedPreview("/p/a.jpg", 300).isNull());
}

TEST_F(ThumbnailLoaderStateTest, NamedScaleIsItsOwnLoadAndSize) {
    fake.scale = 1.0;
    Result screen, analysis;
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(screen));
    // Same path and points as the request before, so the scale has to be part of what identifies a
    // load. Sharing one decode would give both callers the same width.
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(analysis), 2.0);
    ASSERT_TRUE(waitUntil([&] { return screen.called && analysis.called; }));
    EXPECT_EQ(screen.image.width(), 220);
    EXPECT_EQ(analysis.image.width(), 440);
    // Both went to the cache in turn; the 440 one serves the scale-1 screen too.
    Result again;
    // Needs at least 0.85 x 220 = 187 pixels, which either width passes, so the test does not
    // depend on which image was cached last.
    loader->loadAsync("/p/a.jpg", 220, Cache::thumbnail, true, {}, record(again));
    ASSERT_TRUE(waitUntil([&] { return again.called; }));
    EXPECT_FALSE(again.image.isNull());
}

TEST_F(ThumbnailLoaderStateTest, PreviewCacheAndSynchronousLoad) {
    Result r;
    loader->loadAsync("/p/big.jpg", 1000, Cache::preview, true, {}, record(r));
    ASSERT_TRUE(waitUntil([&] { return r.called; }));
    EXPECT_EQ(loader->cachedPreview("/p/big.jpg", 1000).width(), 2000);
    EXPECT_FALSE(loader->cachedPreview("/p/big.jpg", 1150).isNull());   // 2000 >= 0.85 x 2300
    EXPECT_TRUE(loader->cachedPreview("/p/big.jpg", 1300).isNull());    // 2000 < 2210
    EXPECT_TRUE(loader->cachedPreview("/p/other.jpg", 10).isNull());

    const QImage sync = loader->loadThumbnail("/p/s.jpg", 720);
    EXPECT_EQ(sync.width(), 1440);
    // The second call is served from memory: it shares the pixels of the first, and syncCalls
    // stays at 1.
    EXPECT_EQ(loader->loadThumbnail("/p/s.jpg", 720).cacheKey(), sync.cacheKey());
    EXPECT_EQ(fake.syncCalls.load(), 1);
    EXPECT_EQ(loader->inflightCount(), 0);
}

TEST_F(ThumbnailLoaderStateTest, ManyThreadsEachCompletionExactlyOnce) {
    constexpr int kThreads = 6, kPerThread = 60;
    // Created at full size because atomics cannot be moved. Each of the 360 requests has its own
    // slot.
    std::vector<std::atomic<int>> counts(kThreads * kPerThread);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) {
                const int id = t * kPerThread + i;
                // Seven paths and three sizes over 60 rounds make the threads collide on the same
                // loads. Every fifth id is unwanted from the start and must complete all the same.
                loader->loadAsync(QStringLiteral("/p/%1.jpg").arg(i % 7), 10 + i % 3, i % 2 ? Cache::preview : Cache::thumbnail,
                                  true, [id] { return id % 5 != 0; },
                                  [&counts, id](const QImage&) { counts[size_t(id)]++; });
            }
        });
    }
    for (auto& th : threads)
        th.join();
    ASSERT_TRUE(waitUntil([&] {
        return std::all_of(counts.begin(), counts.end(), [](const std::atomic<int>& c) { return c.load() >= 1; });
    }));
    // The wait above only proves at least one call each; this leaves time for a duplicate to
    // arrive before the exact check.
    TestSupport::spin(50);
    for (const auto& c : counts)
        EXPECT_EQ(c.load(), 1);
    EXPECT_EQ(loader->inflightCount(), 0);
}
