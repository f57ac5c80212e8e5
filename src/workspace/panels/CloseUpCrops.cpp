#include "workspace/panels/CloseUpCrops.h"

#include <algorithm>
#include <cmath>

namespace {

struct Box {
    double x, y, w, h;
};

// The box clipped to the unit square; none when nothing of it is left.
std::optional<Box> clipToUnit(const Box& b) {
    const double l = std::max(b.x, 0.0), t = std::max(b.y, 0.0);
    const double r = std::min(b.x + b.w, 1.0), d = std::min(b.y + b.h, 1.0);
    if (!(r - l > 0) || !(d - t > 0)) // also not a number
        return std::nullopt;
    return Box{l, t, r - l, d - t};
}

// Grown around its centre, brought to 1.45 : 1 and moved back inside the
// photo without resizing, so a region at an edge is cut from that edge.
Box widenForRegion(Box b) {
    constexpr double aspect = 1.45;
    b.x -= 0.38 * b.w;
    b.w *= 1.76;
    b.y -= 0.58 * b.h;
    b.h *= 2.16;
    const double h = std::max(b.h, 0.0001);
    const double ratio = b.w / h;
    if (ratio < aspect) {
        const double cx = b.x + b.w * 0.5;
        b.w = aspect * h;
        b.x = cx - b.w * 0.5;
    } else if (ratio > aspect) {
        const double cy = b.y + b.h * 0.5;
        b.h = b.w / aspect;
        b.y = cy - b.h * 0.5;
    }
    if (b.x < 0)
        b.x = 0;
    if (b.y < 0)
        b.y = 0;
    if (b.x + b.w > 1)
        b.x = std::max(1 - b.w, 0.0);
    if (b.y + b.h > 1)
        b.y = std::max(1 - b.h, 0.0);
    return b;
}

} // namespace

namespace CloseUps {

std::optional<QRect> cropPixelRect(const QSize& bitmap, const QRectF& rect, bool expand) {
    if (bitmap.width() < 1 || bitmap.height() < 1)
        return std::nullopt;
    auto box = clipToUnit({rect.x(), rect.y(), rect.width(), rect.height()});
    if (!box)
        return std::nullopt;
    if (expand) {
        box = clipToUnit(widenForRegion(*box));
        if (!box)
            return std::nullopt;
    }
    const double W = bitmap.width(), H = bitmap.height();
    // Whole pixels, top rows first as the bitmap stores them; the figures
    // stay within the bitmap, so the conversions cannot overflow.
    const int left = static_cast<int>(std::floor(box->x * W));
    const int top = static_cast<int>(std::floor(box->y * H));
    const int width = static_cast<int>(std::floor(std::max(box->w * W, 1.0)));
    const int height = static_cast<int>(std::floor(std::max(box->h * H, 1.0)));
    const QRect px = QRect(left, top, width, height).intersected(QRect(QPoint(0, 0), bitmap));
    if (px.width() < 2 || px.height() < 2)
        return std::nullopt;
    return px;
}

QHash<int, QImage> buildCloseUpCrops(const QImage& image, const BlurPhotoResult& result) {
    QHash<int, QImage> crops;
    const bool faces = result.focusKind == BlurFocusKind::eyes || result.focusKind == BlurFocusKind::face;
    if (faces) {
        const size_t n = std::min(result.faceAssessments.size(), size_t(maxCrops));
        for (size_t i = 0; i < n; ++i) {
            const FaceAssessment& f = result.faceAssessments[i];
            if (auto crop = cropImage(image, f.closeUpRect, false))
                crops.insert(static_cast<int>(f.id), *crop);
        }
    } else {
        const size_t n = std::min(result.focusRegions.size(), size_t(maxCrops));
        for (size_t i = 0; i < n; ++i)
            if (auto crop = cropImage(image, result.focusRegions[i], true))
                crops.insert(static_cast<int>(i), *crop);
    }
    return crops;
}

} // namespace CloseUps

std::optional<QImage> cropImage(const QImage& image, const QRectF& rect, bool expand) {
    if (image.isNull())
        return std::nullopt;
    const auto px = CloseUps::cropPixelRect(image.size(), rect, expand);
    if (!px)
        return std::nullopt;
    QImage crop = image.copy(*px);
    if (crop.isNull())
        return std::nullopt;
    crop.setDevicePixelRatio(1.0); // its size in points is its size in pixels
    return crop;
}
