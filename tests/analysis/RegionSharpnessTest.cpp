#include "analysis/RegionSharpness.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <tuple>

using namespace SmartCullingService;

namespace {

QImage uniform(int w, int h, QRgb colour) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(colour);
    return img;
}

QImage checkerboard(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return img;
}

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
    EXPECT_DOUBLE_EQ(m->variance, 1020.0 * 1020.0);
    EXPECT_DOUBLE_EQ(m->lapScore, 1.0);
    EXPECT_EQ(m->gradientScore, 0);
    EXPECT_EQ(m->edgeScore, 0);
    EXPECT_EQ(m->detail, 0);
    EXPECT_DOUBLE_EQ(m->composite, 0.48);
}

TEST(RegionSharpness, StepEdgeMatchesHandComputedScan) {
    const int w = 100, h = 100;
    auto m = regionMetric(stepEdge(w, h));
    ASSERT_TRUE(m);
    // Per interior row: one Laplacian of +255 and one of -255, two gradients of 255.
    const double n = (w - 2.0) * (h - 2.0), perRow = w - 2.0;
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
    EXPECT_EQ(g->value(0, 0), 0);
    EXPECT_EQ(g->value(1, 0), 255);
}

TEST(RegionSharpness, TransparentPixelsAreBlack) {
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(qRgba(255, 255, 255, 0));
    auto g = grayscalePixels(img);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->value(5, 5), 0);
}

TEST(RegionSharpness, PixelRectIsTheIntegralHull) {
    // Bottom-left normalized to top-left pixels.
    EXPECT_EQ(pixelRect(QRectF(0.1, 0.2, 0.3, 0.4), 1000, 500), QRectF(100, 200, 300, 200));
    const QRectF r = pixelRect(QRectF(0.1234, 0.5, 0.2, 0.25), 999, 333);
    EXPECT_EQ(r.x(), std::floor(0.1234 * 999));
    EXPECT_EQ(r.y(), std::floor((1 - 0.5 - 0.25) * 333));
    EXPECT_EQ(r.right(), std::ceil((0.1234 + 0.2) * 999));
    EXPECT_EQ(r.bottom(), std::ceil((1 - 0.5) * 333));
}

TEST(RegionSharpness, FallbackRegionsOrderAndWeights) {
    const auto regions = fallbackRegions(1000, 800);
    ASSERT_EQ(regions.size(), 10u);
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
    EXPECT_DOUBLE_EQ(regions[4].weight, 1.3);
    EXPECT_DOUBLE_EQ(regions[1].weight, 1.08);
    EXPECT_NEAR(regions[0].weight, 1.3 - 0.22 * std::sqrt(2.0), 1e-12);
    EXPECT_EQ(regions[9].rect, QRectF(130, 104, 740, 592));
    EXPECT_DOUBLE_EQ(regions[9].weight, 1.2);
}

namespace {

// The scan in plain floating point, term by term, as the measure defines it.
RegionMetric referenceScan(const GrayImage& gray) {
    const int w = gray.width, h = gray.height;
    double sumL = 0, sumL2 = 0, sumG = 0, sumG2 = 0, edges = 0;
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const double c = gray.value(x, y), l = gray.value(x - 1, y), r = gray.value(x + 1, y);
            const double u = gray.value(x, y - 1), d = gray.value(x, y + 1);
            const double g = std::sqrt((r - l) * (r - l) + (d - u) * (d - u));
            edges += g > 38.0 ? 1 : 0;
            const double lap = l + r + u + d - 4.0 * c;
            sumL += lap;
            sumL2 += lap * lap;
            sumG += g;
            sumG2 += g * g;
        }
    const double n = static_cast<double>(w - 2) * (h - 2);
    RegionMetric m;
    m.variance = std::max(sumL2 / n - (sumL / n) * (sumL / n), 0.0);
    m.lapScore = std::clamp(std::log1p(m.variance / 1.8) / std::log(56.0), 0.0, 1.0);
    const double v = std::max(sumG2 / n - (sumG / n) * (sumG / n), 0.0);
    m.gradientScore = std::clamp(std::log1p(v / 18.0) / std::log(76.0), 0.0, 1.0);
    m.edgeScore = std::clamp((edges / n) / 0.18, 0.0, 1.0);
    m.detail = std::min(0.35 * std::min((sumG / n) / 48.0, 1.0) + std::sqrt(v) / 52.0, 1.0);
    m.composite = std::clamp(0.48 * m.lapScore + 0.37 * m.gradientScore + 0.15 * m.edgeScore, 0.0, 1.0);
    return m;
}

GrayImage noise(int w, int h, unsigned seed, int levels) {
    GrayImage g{w, h, std::vector<std::uint8_t>(static_cast<size_t>(w) * h)};
    for (auto& p : g.pixels) {
        seed = seed * 1103515245u + 12345u;
        p = static_cast<std::uint8_t>((seed >> 16) % static_cast<unsigned>(levels) * (255 / (levels - 1)));
    }
    return g;
}

} // namespace

// The scan keeps its sums in integers; on noise (the largest terms: 0/255
// pixels, wide rows) and on fine grey noise it must agree with the plain
// floating-point scan to the last bit.
TEST(RegionSharpness, IntegerScanAgreesWithFloatingPoint) {
    for (const auto& [w, h, levels] : {std::tuple{12, 12, 2}, {600, 600, 2}, {2400, 40, 2}, {333, 517, 256}, {64, 900, 16}}) {
        SCOPED_TRACE(w);
        const GrayImage g = noise(w, h, static_cast<unsigned>(w * 31 + h), levels);
        const auto m = metricOfGray(g);
        ASSERT_TRUE(m);
        const RegionMetric r = referenceScan(g);
        EXPECT_EQ(m->variance, r.variance);
        EXPECT_EQ(m->lapScore, r.lapScore);
        EXPECT_EQ(m->gradientScore, r.gradientScore);
        EXPECT_EQ(m->edgeScore, r.edgeScore);
        EXPECT_EQ(m->detail, r.detail);
        EXPECT_EQ(m->composite, r.composite);
    }
}

// A crop is scaled from the photo's own rows; it must come out as a cut-out
// copy would, and an unscaled crop must stay valid after the photo is gone.
TEST(RegionSharpness, CropsReadThePhotoInPlace) {
    QImage photo(1500, 900, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7 + y) % 256, (x ^ y) % 256, (x * y) % 256));
    for (const QRectF crop : {QRectF(100.5, 50, 900, 700), QRectF(1200, 600, 800, 800), QRectF(10, 10, 300, 200)}) {
        const QRect px = crop.intersected(QRectF(0, 0, 1500, 900)).toAlignedRect().intersected(photo.rect());
        const auto fromPhoto = downsample(photo, kMeasureSide, crop);
        const auto fromCopy = downsample(photo.copy(px), kMeasureSide, std::nullopt);
        ASSERT_TRUE(fromPhoto && fromCopy);
        EXPECT_EQ(fromPhoto->convertToFormat(QImage::Format_RGB32), fromCopy->convertToFormat(QImage::Format_RGB32));
    }
    std::optional<QImage> kept;
    {
        QImage temporary = photo.copy();
        kept = downsample(temporary, kMeasureSide, QRectF(10, 10, 300, 200));
        temporary.fill(Qt::black);
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), QSize(300, 200));
    EXPECT_EQ(kept->pixel(0, 0), photo.pixel(10, 10));
}
