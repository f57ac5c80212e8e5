#pragma once
// The one sharpness measure of the engine: a region is cut out, scaled down
// to at most 600 pixels on its longer side, turned into 8-bit grey and
// scanned once for the Laplacian, the gradient magnitude and the share of
// strong edges. Pure functions, safe on any thread.
#include "analysis/AnalysisEnums.h"

#include <QImage>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

namespace SmartCullingService {

struct RegionMetric {
    double variance = 0;      // Laplacian variance, raw
    double lapScore = 0;      // 0...1
    double gradientScore = 0; // 0...1
    double edgeScore = 0;     // 0...1
    double detail = 0;        // 0...1, how much texture there is at all
    double composite = 0;     // 0...1, the region's sharpness
};

struct GrayImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // rows top first, no padding
    double value(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct FocusTarget {
    QRectF rect;        // pixels, top-left origin: what is measured
    QRectF displayRect; // pixels, top-left origin: what is shown
    double weight = 1;
    BlurFocusKind kind = BlurFocusKind::multiRegion;
};

inline constexpr int kMeasureSide = 600;

// The crop (top-left pixels) intersected with the image, scaled down so its
// longer side is at most maxSide (never enlarged). An empty intersection
// measures the whole image.
std::optional<QImage> downsample(const QImage& image, int maxSide, const std::optional<QRectF>& crop);
std::optional<GrayImage> grayscalePixels(const QImage& image);
std::optional<RegionMetric> regionMetric(const QImage& photo, const std::optional<QRectF>& crop = std::nullopt);
// Several regions of one photo, measured on a few threads; in crop order.
std::vector<std::optional<RegionMetric>> regionMetrics(const QImage& photo, const std::vector<QRectF>& crops);
// The scan alone, on a grey bitmap; nothing below 12 pixels a side.
std::optional<RegionMetric> metricOfGray(const GrayImage& gray);

// A normalized bottom-left rectangle as the smallest whole-pixel top-left
// rectangle holding it.
QRectF pixelRect(const QRectF& normalizedBL, double width, double height);

// The 3 × 3 grid of the content plus one large centre region.
std::vector<FocusTarget> fallbackRegions(int width, int height);

} // namespace SmartCullingService
