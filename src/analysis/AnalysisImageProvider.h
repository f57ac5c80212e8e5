#pragma once
// Where the batch analysis gets its images: a function yielding an upright
// image of a file at a maximum pixel size, called on a background thread.
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace SmartCullingService {

using ImageProvider = std::function<std::optional<QImage>(const QString& path, int maxPixelSize)>;

// Analysis images are asked for at 1400 points at a fixed scale of 2,
// whatever the screen, so a verdict never depends on the monitor.
inline constexpr int kAnalysisPointSize = 1400;
inline constexpr int kAnalysisScale = 2;
inline constexpr int kAnalysisPixelSize = kAnalysisPointSize * kAnalysisScale;

// Decodes the file with its orientation applied, scaled to fit maxPixelSize.
std::optional<QImage> loadUprightImage(const QString& path, int maxPixelSize);

} // namespace SmartCullingService
