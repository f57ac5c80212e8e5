/*
 * Measures how sharp parts of a photo are and supplies the rectangles to measure when no better
 * target exists. regionMetric chains the steps: downsample cuts and shrinks, grayscalePixels makes
 * packed grey rows, and metricOfGray scans them once; a step that yields nothing ends the chain
 * with no result. regionMetrics spreads that chain over several crops. The common size limit
 * matters because the scan compares neighbouring pixels, so its scores depend on scale. pixelRect
 * and fallbackRegions both produce the top-left pixel rectangles that the crops are given in.
 */
#include "analysis/RegionSharpness.h"
#include "platform/core/WorkerThreads.h"

#include <algorithm>
#include <cmath>

namespace SmartCullingService {

std::optional<QImage> downsample(const QImage& image, int maxSide, const std::optional<QRectF>& crop) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    QImage cut = image;
    bool borrowed = false;
    if (crop) {
        const QRectF bounds(0, 0, image.width(), image.height());
        const QRectF inter = crop->intersected(bounds);
        // Rounds outward to whole pixels, then intersects again so the pointer arithmetic below
        // cannot leave the image.
        const QRect px = inter.toAlignedRect().intersected(image.rect());
        if (inter.width() > 0 && inter.height() > 0 && px.width() > 0 && px.height() > 0) {
            // The cut borrows the photo's rows instead of copying them; only
            // the scaled result (or a copy) leaves this function.
            if (image.depth() == 32) {
                // The offset assumes 4 bytes per pixel, hence the depth test. The stride stays
                // that of the full photo, and image must outlive this view.
                cut = QImage(image.constScanLine(px.y()) + static_cast<qsizetype>(px.x()) * 4, px.width(), px.height(),
                             image.bytesPerLine(), image.format());
                borrowed = true;
            } else {
                cut = image.copy(px);
            }
        }
    }
    const int w = cut.width(), h = cut.height();
    const double scale = std::min(static_cast<double>(maxSide) / std::max(w, h), 1.0);
    // A borrowed view is copied here, or the returned image would point into a photo the caller
    // may release.
    if (scale >= 1.0) // never resampled, so exact patterns stay exact
        return borrowed ? cut.copy() : cut;
    // 4000 by 3000 scales by 0.15 to 600 by 450. The lower limit of 1 saves thin strips: 5000 by 3
    // would otherwise round to a height of 0.
    const int nw = std::max(1, static_cast<int>(std::round(scale * w)));
    const int nh = std::max(1, static_cast<int>(std::round(scale * h)));
    // Area averaging on the way down; plain bilinear would alias and inflate
    // the Laplacian.
    if (cut.format() != QImage::Format_RGB32 && cut.format() != QImage::Format_ARGB32_Premultiplied)
        cut = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage scaled = cut.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        return std::nullopt;
    return scaled;
}

std::optional<GrayImage> grayscalePixels(const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return std::nullopt;
    GrayImage g;
    g.width = image.width();
    g.height = image.height();
    g.pixels.assign(static_cast<size_t>(g.width) * g.height, 0);
    if (image.format() == QImage::Format_Grayscale8) {
        // Copied row by row because QImage pads its scan lines while GrayImage has no padding.
        for (int y = 0; y < g.height; ++y)
            std::copy_n(image.constScanLine(y), g.width, g.pixels.begin() + static_cast<ptrdiff_t>(y) * g.width);
        return g;
    }
    // Transparent pixels come out black, as drawing onto a zeroed grey
    // bitmap does; Rec. 601 weights keep 0 and 255 exact.
    // Opaque RGB32 has the premultiplied layout already.
    const QImage argb = image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
        ? image
        : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (argb.isNull())
        return std::nullopt;
    for (int y = 0; y < g.height; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = g.pixels.data() + static_cast<size_t>(y) * g.width;
        for (int x = 0; x < g.width; ++x) {
            const QRgb p = row[x];
            // The weights add up to 1000 and the 500 rounds to nearest: pure red gives 76745 /
            // 1000 = 76.
            const int v = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114 + 500) / 1000;
            out[x] = static_cast<std::uint8_t>(std::min(v, 255));
        }
    }
    return g;
}

std::optional<RegionMetric> metricOfGray(const GrayImage& gray) {
    const int w = gray.width, h = gray.height;
    // The limit applies after scaling, so a long thin crop can fail: 6000 by 100 shrinks to 600 by
    // 10 and gives nothing.
    if (w < 12 || h < 12 || gray.pixels.size() < static_cast<size_t>(w) * h)
        return std::nullopt;
    // Every term but the square root is a small integer, so the sums are
    // kept exactly in integers (as doubles would hold them too); only the
    // sum of the magnitudes needs floating point, added in the same order.
    long long sumL = 0, sumL2 = 0, sumG2 = 0;
    double sumG = 0;
    long long edges = 0;
    // Holds one row of squared gradients, so the integer sums and the square roots run in separate
    // loops.
    std::vector<int> squares(static_cast<size_t>(w));
    const std::uint8_t* p = gray.pixels.data();
    // Border pixels lack a neighbour and are left out, which is why n below is (w - 2) * (h - 2).
    for (int y = 1; y < h - 1; ++y) {
        const std::uint8_t* up = p + static_cast<size_t>(y - 1) * w;
        const std::uint8_t* row = p + static_cast<size_t>(y) * w;
        const std::uint8_t* down = p + static_cast<size_t>(y + 1) * w;
        long long rowL = 0, rowL2 = 0, rowG2 = 0, rowEdges = 0;
        for (int x = 1; x < w - 1; ++x) {
            const int c = row[x], l = row[x - 1], r = row[x + 1], u = up[x], d = down[x];
            const int gx = r - l, gy = d - u;
            const int g2 = gx * gx + gy * gy;
            squares[static_cast<size_t>(x)] = g2;
            rowEdges += g2 > 38 * 38; // g > 38 exactly, as g² is an integer
            // Lies within -1020 to 1020, so its square fits an int; the sums need the wider type.
            const int lap = l + r + u + d - 4 * c;
            rowL += lap;
            rowL2 += lap * lap;
            rowG2 += g2;
        }
        sumL += rowL;
        sumL2 += rowL2;
        sumG2 += rowG2;
        edges += rowEdges;
        for (int x = 1; x < w - 1; ++x)
            sumG += std::sqrt(static_cast<double>(squares[static_cast<size_t>(x)]));
    }
    const double n = static_cast<double>(w - 2) * (h - 2);
    const double meanL = static_cast<double>(sumL) / n, meanG = sumG / n;
    RegionMetric m;
    // Mean of squares minus squared mean; rounding could push a flat region slightly below 0, so
    // it is floored.
    m.variance = std::max(static_cast<double>(sumL2) / n - meanL * meanL, 0.0);
    // The logarithm spreads out low values: variance 18 already scores about 0.6, and the score
    // reaches 1 at 1.8 * 55 = 99.
    m.lapScore = std::clamp(std::log1p(m.variance / 1.8) / std::log(56.0), 0.0, 1.0);
    // sumG2 holds squared magnitudes, so this is the variance of the gradient magnitude. Its score
    // reaches 1 at 18 * 75 = 1350.
    const double v = std::max(static_cast<double>(sumG2) / n - meanG * meanG, 0.0);
    m.gradientScore = std::clamp(std::log1p(v / 18.0) / std::log(76.0), 0.0, 1.0);
    // Full score at 18 percent edge pixels; 9 percent gives 0.5.
    m.edgeScore = std::clamp((static_cast<double>(edges) / n) / 0.18, 0.0, 1.0);
    // Mean gradient adds at most 0.35 and spread the rest: a mean of 24 with a deviation of 26
    // gives 0.175 + 0.5 = 0.675.
    m.detail = std::min(0.35 * std::min(meanG / 48.0, 1.0) + std::sqrt(v) / 52.0, 1.0);
    m.composite = std::clamp(0.48 * m.lapScore + 0.37 * m.gradientScore + 0.15 * m.edgeScore, 0.0, 1.0);
    return m;
}

std::optional<RegionMetric> regionMetric(const QImage& photo, const std::optional<QRectF>& crop) {
    auto small = downsample(photo, kMeasureSide, crop);
    if (!small)
        return std::nullopt;
    auto gray = grayscalePixels(*small);
    if (!gray)
        return std::nullopt;
    return metricOfGray(*gray);
}

std::vector<std::optional<RegionMetric>> regionMetrics(const QImage& photo, const std::vector<QRectF>& crops) {
    // Sized up front so that each index writes its own slot without locking and results keep crop
    // order.
    std::vector<std::optional<RegionMetric>> out(crops.size());
    // The measures share nothing, so one photo's regions run side by side.
    WorkerThreads::forEachIndex(crops.size(), 8, [&](size_t i) { out[i] = regionMetric(photo, crops[i]); });
    return out;
}

QRectF pixelRect(const QRectF& r, double W, double H) {
    const double x0 = r.x() * W, y0 = (1.0 - r.y() - r.height()) * H;
    const double x1 = x0 + r.width() * W, y1 = y0 + r.height() * H;
    const double fx0 = std::floor(x0), fy0 = std::floor(y0);
    return QRectF(fx0, fy0, std::ceil(x1) - fx0, std::ceil(y1) - fy0);
}

std::vector<FocusTarget> fallbackRegions(int width, int height) {
    const double W = width, H = height;
    // Leaves out 6 percent at every border; each cell then gives up 8 percent per side, so
    // neighbouring cells do not touch.
    const QRectF content(0.06 * W, 0.06 * H, W - 0.12 * W, H - 0.12 * H);
    const double cw = content.width() / 3.0, ch = content.height() / 3.0;
    std::vector<FocusTarget> out;
    out.reserve(10);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QRectF cell(content.x() + c * cw + 0.08 * cw, content.y() + r * ch + 0.08 * ch, cw - 0.16 * cw,
                              ch - 0.16 * ch);
            // Weight falls with distance from the middle cell: 1.3 there, 1.08 beside it and about
            // 0.99 in the corners.
            const double weight = std::max(1.3 - 0.22 * std::sqrt(double((c - 1) * (c - 1) + (r - 1) * (r - 1))), 0.55);
            out.push_back({cell, cell, weight, BlurFocusKind::multiRegion});
        }
    }
    // Overlaps the grid on purpose of coverage: it spans 74 percent of each side, so a subject
    // split between cells is also measured whole.
    const QRectF centre(0.13 * W, 0.13 * H, W - 0.26 * W, H - 0.26 * H);
    out.push_back({centre, centre, 1.2, BlurFocusKind::multiRegion});
    return out;
}

} // namespace SmartCullingService
