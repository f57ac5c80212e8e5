/*
 * Turns normalised face and region rectangles into stage positions for pins, boxes and callouts.
 * Painting and hit testing both go through faceMarkerBox, so the square that reacts to the pointer
 * is the one the pin is painted in.
 */
#include "workspace/viewer/AnalysisMarkerLayout.h"

#include <algorithm>

namespace AnalysisMarkers {

PinMetrics pinMetrics(bool hovered) {
    return hovered ? PinMetrics{10, 5.5, 7, 4} : PinMetrics{8, 4.5, 6, 3};
}

QPointF faceMarkerCenter(const QRectF& r, const QRectF& fitted) {
    const double x = fitted.left() + (r.left() + r.width() * 0.5) * fitted.width();
    // A face of height 0.2 ending at 0.5 puts the pin at 0.536; one of height 0.3 ending at 0.95
    // would reach 1.004 and is held at 0.98.
    const double y = fitted.top() + std::min(r.bottom() + std::max(r.height() * 0.18, 0.008), 0.98) * fitted.height();
    return {x, y};
}

QRectF faceMarkerBox(const QRectF& faceRect, const QRectF& fitted) {
    const QPointF c = faceMarkerCenter(faceRect, fitted);
    return {c.x() - markerSide / 2, c.y() - markerSide / 2, markerSide, markerSide};
}

std::optional<std::int64_t> faceMarkerAt(const std::vector<FaceAssessment>& faces, const QRectF& fitted,
                                         const QPointF& point, std::optional<std::int64_t> hovered) {
    // A hovered id that is no longer among the faces falls through to the general search.
    if (hovered) {
        for (const FaceAssessment& f : faces)
            if (f.id == *hovered && faceMarkerBox(f.rect, fitted).contains(point))
                return f.id;
    }
    for (auto it = faces.rbegin(); it != faces.rend(); ++it)
        if (faceMarkerBox(it->rect, fitted).contains(point))
            return it->id;
    return std::nullopt;
}

QRectF subjectBoxRect(const QRectF& r, const QRectF& fitted) {
    // Enlarged about the centre, so a tiny region grows evenly to both sides.
    const double w = std::max(fitted.width() * r.width(), 4.0);
    const double h = std::max(fitted.height() * r.height(), 4.0);
    const double cx = fitted.left() + fitted.width() * (r.left() + r.width() * 0.5);
    const double cy = fitted.top() + fitted.height() * (r.top() + r.height() * 0.5);
    return {cx - w / 2, cy - h / 2, w, h};
}

QPointF calloutOrigin(const QRectF& box, const QSizeF& size) {
    const QPointF c = box.center() + QPointF(18, -34);
    return {c.x() - size.width() / 2, c.y() - size.height() / 2};
}

} // namespace AnalysisMarkers
