#pragma once
// Cutting the close-ups of a photo: one crop per assessed face (its close-up
// rectangle as it stands) or per measured region (widened about its centre to
// a landscape shape), the first six of either. Pure image work, safe on any
// thread; publishing the crops is the workspace's.
#include "analysis/BlurPhotoResult.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <optional>

namespace CloseUps {

// At most this many crops per photo; later cards keep their placeholder.
inline constexpr int maxCrops = 6;

// The pixel rectangle cropImage cuts, none when it cuts nothing.
std::optional<QRect> cropPixelRect(const QSize& bitmap, const QRectF& normalizedTopLeftRect, bool expandForGenericRegion);

// The crops of a result, by face id (faces) or by region position (regions).
QHash<int, QImage> buildCloseUpCrops(const QImage& image, const BlurPhotoResult& result);

} // namespace CloseUps

// A normalised rectangle (origin top left) cut out of the image, widened when
// asked; none without a bitmap, outside the photo or under 2 × 2 pixels.
std::optional<QImage> cropImage(const QImage& image, const QRectF& normalizedTopLeftRect, bool expandForGenericRegion);
