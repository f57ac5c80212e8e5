/*
 * Follows a photo through the whole blur check: targets are chosen, each region is measured, and
 * aggregate and verdict turn the metrics into one answer. focusMetrics tries faces first, then
 * bodies, then a grid, and finally the whole photo. detectBlur runs that over a list of groups on
 * worker threads and reports back on the main thread, while detectCurrentFocus does it for one
 * image and returns directly. The images are generated, noise for sharp and a flat fill for blank,
 * so no sample photos are needed.
 */
#include "analysis/SmartCullingService.h"
#include "FakeVision.h"
#include "support/TestSupport.h"
#include "platform/core/Dispatch.h"
#include "platform/core/WorkerThreads.h"

#include <QTemporaryDir>

#include <atomic>

#include <gtest/gtest.h>

#include <QPainter>
#include <QRandomGenerator>

using namespace SmartCullingService;

namespace {

// Ties the other fields to the composite, which makes their averages easy to predict: 0.9 gives
// variance 90 and 0.2 gives 20.
RegionMetric metric(double composite) {
    RegionMetric m;
    m.composite = composite;
    m.variance = composite * 100;
    m.gradientScore = composite / 2;
    return m;
}

// Random texture: sharp everywhere.
QImage noise(int w, int h, quint32 seed = 7) {
    QImage img(w, h, QImage::Format_RGB32);
    // A fixed seed makes the texture repeatable. The priority test below depends on that when it
    // builds the same image twice.
    QRandomGenerator rng(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int v = static_cast<int>(rng.bounded(256));
            img.setPixel(x, y, qRgb(v, v, v));
        }
    return img;
}

QImage flat(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(qRgb(90, 120, 150));
    return img;
}

} // namespace

TEST(Pipeline, AggregateWeighsTheWeakestRegion) {
    // No regions gives 0 instead of a division by a zero total weight.
    EXPECT_EQ(aggregate({}, 0.55).sharpness, 0);
    const Aggregate a = aggregate({{metric(0.9), 1.0}, {metric(0.2), 1.0}}, 0.55);
    // The mean of 0.9 and 0.2 happens to equal the 0.55 share given to the weakest region. The
    // first product is the mean part, 0.2475, and the second the weakest part, 0.11.
    EXPECT_NEAR(a.sharpness, 0.45 * 0.55 + 0.55 * 0.2, 1e-12);
    EXPECT_NEAR(a.sharpness, 0.3575, 1e-12);
    // The normal review band starts at about 0.42, so 0.3575 falls below it. The low level has a
    // lower band that still includes this value.
    EXPECT_EQ(verdict(a.sharpness, normalSensitivity), BlurVerdict::blur);
    EXPECT_EQ(verdict(a.sharpness, highSensitivity), BlurVerdict::blur);
    EXPECT_EQ(verdict(a.sharpness, lowSensitivity), BlurVerdict::review);
    // Variance is a plain weighted mean, (90 + 20) / 2, with no extra share for the weakest
    // region.
    EXPECT_NEAR(a.variance, 55, 1e-12);
    // Zero weights count as 0.001; the result stays bounded.
    const Aggregate z = aggregate({{metric(0.8), 0.0}}, 0.3);
    EXPECT_NEAR(z.sharpness, 0.3 * 0.8, 1e-12);
    // A NaN composite must end as 0, since it would otherwise spread through the sums to the
    // result.
    const Aggregate n = aggregate({{metric(std::numeric_limits<double>::quiet_NaN()), 1.0}}, 0.3);
    EXPECT_EQ(n.sharpness, 0);
}

TEST(Pipeline, FacesDecideWhenMeasurable) {
    const QImage image = noise(400, 300);
    FakeVision v;
    v.faces = std::vector<Vision::FaceObservation>{{QRectF(0.1, 0.3, 0.3, 0.4), 0.9}, {QRectF(0.6, 0.3, 0.2, 0.3), 0.9}};
    v.landmarks = [](const Vision::FaceObservation&) { return std::optional<Vision::FaceLandmarks>(openEyes()); };
    auto m = focusMetrics(image, normalSensitivity, v);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, BlurFocusKind::eyes);
    EXPECT_EQ(m->targetCount, 2);
    ASSERT_EQ(m->regions.size(), 2u);
    // The kind is eyes, yet the region starts at the left edge of the face box: regions report
    // what to display, not the part measured. The tolerance allows for rounding outwards to whole
    // pixels.
    EXPECT_NEAR(m->regions[0].x(), 0.1, 0.01);
    EXPECT_NEAR(m->regions[0].y(), 0.3, 0.01); // top-left: 1 - 0.3 - 0.4
    EXPECT_EQ(m->faceAssessments.size(), 2u);
    // 0.62 is about the upper edge of the normal review band, 0.52 + 0.10, so this photo counts as
    // sharp.
    EXPECT_GT(m->sharpness, 0.62);
}

TEST(Pipeline, UnmeasurableFacesFallToBodiesWithoutAssessments) {
    const QImage image = noise(400, 300);
    FakeVision v;
    // A face far too small to measure (under 12 pixels), confident enough alone.
    v.faces = std::vector<Vision::FaceObservation>{{QRectF(0.5, 0.5, 0.02, 0.03), 0.99}};
    v.bodies = std::vector<Vision::BodyObservation>{bodyIn(QRectF(0.2, 0.1, 0.4, 0.6), 0.8, 0.7)};
    auto m = focusMetrics(image, normalSensitivity, v);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, BlurFocusKind::person);
    EXPECT_EQ(m->targetCount, 1);
    // The face was accepted but gave no metric. Once the bodies take over, its assessment is
    // dropped too, so the result does not mix the two sources.
    EXPECT_TRUE(m->faceAssessments.empty());
    EXPECT_EQ(m->regions.size(), 1u);
}

TEST(Pipeline, NoPeopleUsesTheGridAndBlankPhotosTheWhole) {
    FakeVision v;
    auto grid = focusMetrics(noise(300, 200), normalSensitivity, v);
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->kind, BlurFocusKind::multiRegion);
    // Nine grid cells and one large centre region. The grid has no subject to point at, so no
    // regions are reported for display.
    EXPECT_EQ(grid->targetCount, 10);
    EXPECT_TRUE(grid->regions.empty());

    // Only the top-left corner has texture (the top-left cell and the edge of
    // the large centre region see it): the blank ones, an empty sky, are left out.
    QImage sky = flat(300, 200);
    {
        // The patch covers x 20 to 80 and y 15 to 65. The top-left cell starts near (25, 17) and
        // the centre region at (39, 26), so both see texture. The next column starts near x 113
        // and the next row near y 75, beyond the patch.
        const QImage patch = noise(60, 50, 3);
        QPainter p(&sky);
        p.drawImage(20, 15, patch);
    }
    auto partial = focusMetrics(sky, normalSensitivity, v);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->targetCount, 2);

    auto blank = focusMetrics(flat(300, 200), normalSensitivity, v);
    ASSERT_TRUE(blank);
    // With every grid region blank, one target for the whole photo remains, so the caller gets a
    // score of 0 and not a missing result.
    EXPECT_EQ(blank->targetCount, 1);
    EXPECT_EQ(blank->kind, BlurFocusKind::multiRegion);
    EXPECT_EQ(blank->sharpness, 0);

    EXPECT_FALSE(focusMetrics(flat(5, 5), normalSensitivity, v)); // nothing measurable
    EXPECT_FALSE(focusMetrics(QImage(), normalSensitivity, v));
}

TEST(Pipeline, ManyFacesAssessedButTwelveMeasured) {
    FakeVision v;
    std::vector<Vision::FaceObservation> faces;
    // The step of 0.064 is wider than a face at 0.06, so neighbours do not overlap and none can be
    // taken for a duplicate. Heights rise with i, which makes the last face the largest.
    for (int i = 0; i < 15; ++i)
        faces.push_back({QRectF(0.02 + 0.064 * i, 0.4, 0.06, 0.08 + 0.001 * i), 0.9});
    v.faces = faces;
    auto m = focusMetrics(noise(1000, 600), normalSensitivity, v);
    ASSERT_TRUE(m);
    // The limit of twelve applies to measuring. The assessments still cover all fifteen faces.
    EXPECT_EQ(m->faceAssessments.size(), 15u);
    EXPECT_EQ(m->regions.size(), 12u);
    EXPECT_EQ(m->targetCount, 12);
    EXPECT_EQ(m->kind, BlurFocusKind::face);
    // Largest first: the last face given is the biggest.
    EXPECT_NEAR(m->regions[0].x(), 0.02 + 0.064 * 14, 0.002);
}

TEST(Pipeline, FailedDetectorsCountAsNothing) {
    FakeVision v;
    // An unset optional means the detector failed, unlike an empty list, which means it ran and
    // found nobody. Both lead to the grid.
    v.faces.reset();
    v.bodies.reset();
    auto m = focusMetrics(noise(300, 200), normalSensitivity, v);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, BlurFocusKind::multiRegion);
}

TEST(Pipeline, BatchRunReportsEveryGroupInOrder) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png"), c = dir.filePath("c.png");
    ASSERT_TRUE(noise(200, 150, 1).save(a));
    ASSERT_TRUE(flat(200, 150).save(c));
    // b.png is never written, so the middle group fails to load. That tests both the progress
    // count and the order around a gap.
    PhotoGroupList groups{makePhotoGroup("a", "a.png", {a}, 0, 0, CullingFlag::none),
                          makePhotoGroup("b", "b.png", {dir.filePath("b.png")}, 0, 0, CullingFlag::none),
                          makePhotoGroup("c", "c.png", {c}, 0, 0, CullingFlag::none)};
    std::vector<std::pair<int, int>> progress;
    std::optional<std::vector<BlurPhotoResult>> done;
    std::vector<int> sizesAsked;
    bool offMain = true;
    // Returns before the work is finished, and the callbacks write to the locals above by
    // reference. The wait below keeps those locals alive until the results arrive.
    detectBlur(
        groups, normalSensitivity,
        [&](int d, int t) {
            EXPECT_TRUE(Dispatch::isMainThread());
            progress.push_back({d, t});
        },
        [&](std::vector<BlurPhotoResult> r) {
            EXPECT_TRUE(Dispatch::isMainThread());
            done = std::move(r);
        },
        [&](const QString& path, int size) {
            // Combined with &&, so a single call on the main thread is enough to leave the flag
            // false.
            offMain = offMain && !Dispatch::isMainThread();
            sizesAsked.push_back(size);
            return loadUprightImage(path, size);
        });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.has_value(); }, 20000));
    // The unreadable group counts as a step, so progress still reaches 3 of 3.
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
    // The failed group is left out, not returned as a blank result. Callers must match results by
    // id or group, not by index.
    ASSERT_EQ(done->size(), 2u);
    EXPECT_EQ((*done)[0].id, "a");
    EXPECT_EQ((*done)[1].id, "c");
    EXPECT_EQ((*done)[0].group, groups[0]);
    EXPECT_GT((*done)[0].sharpness, (*done)[1].sharpness);
    EXPECT_EQ((*done)[1].verdict, BlurVerdict::blur);
    EXPECT_TRUE(offMain);
    EXPECT_EQ(sizesAsked, (std::vector<int>{2800, 2800, 2800}));
}

TEST(Pipeline, BatchRunReadsThroughTheThumbnailLoader) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png");
    ASSERT_TRUE(noise(300, 200, 5).save(a));
    PhotoGroupList groups{makePhotoGroup("a", "a.png", {a}, 0, 0, CullingFlag::none),
                          makePhotoGroup("b", "b.jpg", {dir.filePath("b.jpg")}, 0, 0, CullingFlag::none)};
    int progressCalls = 0;
    std::optional<std::vector<BlurPhotoResult>> done;
    // No loader is passed, so the default one reads the files. b.jpg does not exist: it adds a
    // progress step but no result.
    detectBlur(groups, normalSensitivity, [&](int, int) { ++progressCalls; },
               [&](std::vector<BlurPhotoResult> r) { done = std::move(r); });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.has_value(); }, 20000));
    EXPECT_EQ(progressCalls, 2);
    ASSERT_EQ(done->size(), 1u);
    EXPECT_EQ((*done)[0].id, "a");
    EXPECT_EQ((*done)[0].verdict, BlurVerdict::sharp);
}

// The engine fans out over every core; at the main thread's priority the
// interface waits its turn behind the workers. The batch reads and measures
// on lowered threads, a single check from the main thread leaves it as it was,
// and the results are the same as before.
TEST(Pipeline, BatchAndSingleChecksRunBelowTheMainThread) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.png");
    ASSERT_TRUE(noise(240, 160, 3).save(a));
    const int mainNice = WorkerThreads::currentNice();
    // A higher nice value means lower priority. If the test itself already runs at a higher value
    // than the background one, the workers are expected to stay at least that low.
    const int background = std::max(mainNice, WorkerThreads::kBackgroundNice);

    PhotoGroupList groups{makePhotoGroup("a", "a.png", {a}, 0, 0, CullingFlag::none)};
    // Written on a worker and read on the main thread, hence atomic. -100 is outside the nice
    // range, so the check below fails if the loader never ran.
    std::atomic<int> providerNice{-100};
    std::optional<std::vector<BlurPhotoResult>> done;
    detectBlur(groups, normalSensitivity, [](int, int) {},
               [&](std::vector<BlurPhotoResult> r) { done = std::move(r); },
               [&](const QString& path, int size) {
                   providerNice = WorkerThreads::currentNice();
                   return loadUprightImage(path, size);
               });
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.has_value(); }, 20000));
    EXPECT_GE(providerNice.load(), background);
    ASSERT_EQ(done->size(), 1u);

    // Seed 3 recreates the saved pixels and PNG is lossless, so both paths see the same image and
    // the scores can be compared for exact equality.
    const auto single = detectCurrentFocus(groups[0], noise(240, 160, 3), normalSensitivity);
    // The check is called from the main thread and must leave its priority alone. On Linux an
    // unprivileged thread can normally not undo a lowered priority.
    EXPECT_EQ(WorkerThreads::currentNice(), mainNice);
    ASSERT_TRUE(single);
    EXPECT_EQ(single->sharpness, (*done)[0].sharpness);
    EXPECT_EQ(single->focusKind, (*done)[0].focusKind);
}

TEST(Pipeline, EmptyBatchCompletesWithoutProgress) {
    int progressCalls = 0;
    std::optional<std::vector<BlurPhotoResult>> done;
    detectBlur({}, normalSensitivity, [&](int, int) { ++progressCalls; },
               [&](std::vector<BlurPhotoResult> r) { done = std::move(r); });
    // Completion must arrive even with nothing to do, or a caller waiting for it would never go
    // on.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(done->empty());
    EXPECT_EQ(progressCalls, 0);
}
