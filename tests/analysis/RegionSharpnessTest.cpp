/*
 * Pins the arithmetic of the sharpness score on images whose values can be worked out by hand.
 * regionMetric reduces a region, turns it to grey, scans the interior pixels and blends Laplacian,
 * gradient and edge scores into a composite. downsample and grayscalePixels are also tested alone,
 * as are pixelRect, which maps detector rects to pixels, and fallbackRegions, which lays out the
 * grid for photos without people.
 */
#include "analysis/RegionSharpness.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

using namespace SmartCullingService;

namespace {

QImage uniform(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

// Direct neighbours have opposite colours, while pixels two apart match. That gives the strongest
// Laplacian and no central difference.
QImage checkerboard(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

// One vertical boundary at w / 2 makes all rows alike, so an average over one row equals the
// average over the image.
QImage stepEdge(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, x < w / 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return img;
}

} // namespace

TEST(RegionSharpness, FlatImagesScoreZero) {
    for (QRgb c : {qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(128, 128, 128), qRgb(200, 30, 90)}) {
        auto m = regionMetric(uniform(64, 48, c));
        ASSERT_TRUE(m);
        EXPECT_EQ(m->variance, 0);
        EXPECT_EQ(m->lapScore, 0);
        EXPECT_EQ(m->gradientScore, 0);
        EXPECT_EQ(m->edgeScore, 0);
        EXPECT_EQ(m->detail, 0);
        EXPECT_EQ(m->composite, 0);
    }
}

TEST(RegionSharpness, CheckerboardHasFullLaplacianAndNoGradient) {
    auto m = regionMetric(checkerboard(600, 400));
    ASSERT_TRUE(m);
    // Each interior pixel differs by 255 from its four neighbours, so the Laplacian is ±1020 with
    // mean 0. The gradient compares the pixels on either side, which are equal here.
    EXPECT_DOUBLE_EQ(m->variance, 1020.0 * 1020.0);
    EXPECT_DOUBLE_EQ(m->lapScore, 1.0);
    EXPECT_EQ(m->gradientScore, 0);
    EXPECT_EQ(m->edgeScore, 0);
    EXPECT_EQ(m->detail, 0);
    // The Laplacian weight alone, since the other two scores are 0.
    EXPECT_DOUBLE_EQ(m->composite, 0.48);
}

TEST(RegionSharpness, StepEdgeMatchesHandComputedScan) {
    const int w = 100, h = 100;
    auto m = regionMetric(stepEdge(w, h));
    ASSERT_TRUE(m);
    // Per interior row: one Laplacian of +255 and one of -255, two gradients of 255.
    const double n = (w - 2.0) * (h - 2.0), perRow = w - 2.0;
    // With 98 interior pixels per row this is about 1327, enough to cap the Laplacian score at 1.
    // The gradient variance of about 1300 scores 0.991 and the edge share 0.0204 / 0.18 = 0.113,
    // for a composite near 0.864.
    const double meanL2 = 2 * 255.0 * 255.0 / perRow;
    const double meanG = 2 * 255.0 / perRow, meanG2 = 2 * 255.0 * 255.0 / perRow;
    const double v = meanG2 - meanG * meanG;
    const double lap = std::min(std::log1p(meanL2 / 1.8) / std::log(56.0), 1.0);
    const double grad = std::min(std::log1p(v / 18) / std::log(76.0), 1.0);
    const double edge = std::min((2 * (h - 2.0) / n) / 0.18, 1.0);
    EXPECT_NEAR(m->variance, meanL2, 1e-9);
    EXPECT_NEAR(m->lapScore, lap, 1e-12);
    EXPECT_NEAR(m->gradientScore, grad, 1e-12);
    EXPECT_NEAR(m->edgeScore, edge, 1e-12);
    EXPECT_NEAR(m->detail, std::min(0.35 * std::min(meanG / 48, 1.0) + std::sqrt(v) / 52, 1.0), 1e-12);
    EXPECT_NEAR(m->composite, 0.48 * lap + 0.37 * grad + 0.15 * edge, 1e-12);
}

TEST(RegionSharpness, SizeLimits) {
    // Both sides need at least 12 pixels, counted after the reduction to 600: 1200 × 22 becomes
    // 600 × 11 and is refused.
    EXPECT_FALSE(regionMetric(checkerboard(11, 40)));
    EXPECT_FALSE(regionMetric(checkerboard(40, 11)));
    EXPECT_FALSE(regionMetric(checkerboard(1, 500)));
    auto m = regionMetric(checkerboard(12, 12));
    ASSERT_TRUE(m); // 10 × 10 interior
    EXPECT_DOUBLE_EQ(m->lapScore, 1.0);
    EXPECT_FALSE(regionMetric(QImage()));
    // A region whose reduced copy would be 11 pixels high.
    EXPECT_FALSE(regionMetric(checkerboard(1200, 22)));
}

TEST(RegionSharpness, DownsampleAndCrop) {
    const QImage big = uniform(4000, 3000, qRgb(10, 10, 10));
    auto d = downsample(big, 600, std::nullopt);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->size(), QSize(600, 450));
    auto c = downsample(big, 600, QRectF(100, 100, 300, 200));
    ASSERT_TRUE(c);
    // The crop is already under 600, so it keeps its own size. The limit applies to the cropped
    // area, not to the photo.
    EXPECT_EQ(c->size(), QSize(300, 200));
    // Wholly outside: the whole photo is used.
    auto outside = downsample(uniform(800, 100, 0), 600, QRectF(5000, 5000, 10, 10));
    ASSERT_TRUE(outside);
    EXPECT_EQ(outside->size(), QSize(600, 75));
    // Never enlarged; exact pixels stay exact.
    auto small = downsample(checkerboard(50, 30), 600, std::nullopt);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(50, 30));
    auto g = grayscalePixels(*small);
    ASSERT_TRUE(g);
    // Pure black beside pure white shows that nothing was resampled, as smoothing would have mixed
    // them to grey.
    EXPECT_EQ(g->value(0, 0), 0);
    EXPECT_EQ(g->value(1, 0), 255);
}

TEST(RegionSharpness, TransparentPixelsAreBlack) {
    QImage img(20, 20, QImage::Format_ARGB32);
    // The colour channels are white and only alpha is 0, so a grey value of 0 shows that alpha is
    // applied.
    img.fill(qRgba(255, 255, 255, 0));
    auto g = grayscalePixels(img);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value(5, 5), 0);
}

TEST(RegionSharpness, PixelRectIsTheIntegralHull) {
    // Bottom-left normalized to top-left pixels.
    EXPECT_EQ(pixelRect(QRectF(0.1, 0.2, 0.3, 0.4), 1000, 500), QRectF(100, 200, 300, 200));
    // Uneven numbers force rounding: x runs from 123.28 to 323.08 and becomes 123 to 324, y from
    // 83.25 to 166.5 and becomes 83 to 167. Edges round outwards, so no part of the region is
    // lost.
    const QRectF r = pixelRect(QRectF(0.1234, 0.5, 0.2, 0.25), 999, 333);
    EXPECT_EQ(r.x(), std::floor(0.1234 * 999));
    EXPECT_EQ(r.y(), std::floor((1 - 0.5 - 0.25) * 333));
    EXPECT_EQ(r.right(), std::ceil((0.1234 + 0.2) * 999));
    EXPECT_EQ(r.bottom(), std::ceil((1 - 0.5) * 333));
}

TEST(RegionSharpness, FallbackRegionsOrderAndWeights) {
    const auto regions = fallbackRegions(1000, 800);
    ASSERT_EQ(regions.size(), 10u);
    // The grid leaves a 6 % margin on each side, and each cell is then inset by 8 % of its size.
    const double cw = 880.0 / 3, ch = 704.0 / 3;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const FocusTarget& t = regions[static_cast<size_t>(r * 3 + c)];
            EXPECT_NEAR(t.rect.x(), 60 + c * cw + 0.08 * cw, 1e-9);
            EXPECT_NEAR(t.rect.y(), 48 + r * ch + 0.08 * ch, 1e-9);
            EXPECT_NEAR(t.rect.width(), 0.84 * cw, 1e-9);
            EXPECT_EQ(t.rect, t.displayRect);
            EXPECT_EQ(t.kind, BlurFocusKind::multiRegion);
        }
    }
    // Weight falls by 0.22 per cell of distance from the centre: 1.3 in the middle, 1.08 one cell
    // away and about 0.989 in the corners.
    EXPECT_DOUBLE_EQ(regions[4].weight, 1.3);
    EXPECT_DOUBLE_EQ(regions[1].weight, 1.08);
    EXPECT_NEAR(regions[0].weight, 1.3 - 0.22 * std::sqrt(2.0), 1e-12);
    // The large centre region comes last, with a 13 % margin on each side. It overlaps the grid
    // cells.
    EXPECT_EQ(regions[9].rect, QRectF(130, 104, 740, 592));
    EXPECT_DOUBLE_EQ(regions[9].weight, 1.2);
}
