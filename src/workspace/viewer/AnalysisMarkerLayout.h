#pragma once
// Where the analysis markers stand over the photo, in the stage's coordinates
// (before any zoom): the face pins under each assessed face and the subject
// boxes of measured regions. `fitted` is the rectangle the photo fills in the
// stage. Normalised rectangles have their origin at the top left, as the
// stage has, so nothing is flipped.
#include "analysis/FaceAssessment.h"

#include <QPointF>
#include <QRectF>
#include <cstdint>
#include <optional>
#include <vector>

namespace AnalysisMarkers {

// The square each pin is centred in; the whole square is its hover area.
inline constexpr double markerSide = 38;

// Sizes of a pin, normal or hovered.
struct PinMetrics {
    double headDiameter;
    double symbolSize;
    double stemWidth;
    double stemHeight;
};
PinMetrics pinMetrics(bool hovered);

// Under the face box by 18 % of its height (at least 0.008 of the photo's
// height), never lower than 98 % of the photo's height.
QPointF faceMarkerCenter(const QRectF& faceRect, const QRectF& fitted);
QRectF faceMarkerBox(const QRectF& faceRect, const QRectF& fitted);

// The face whose marker square holds the point. The hovered pin lies above
// the others, so it keeps the pointer while inside its square; otherwise the
// later of overlapping pins (drawn later, so on top) wins.
std::optional<std::int64_t> faceMarkerAt(const std::vector<FaceAssessment>& faces, const QRectF& fitted,
                                         const QPointF& point, std::optional<std::int64_t> hovered);

// A subject box: the region over the photo, at least 4 × 4, about the region's centre.
QRectF subjectBoxRect(const QRectF& region, const QRectF& fitted);

// The callout's top-left corner for a callout of the given size: centred on
// the marker's square, then 18 to the right and 34 up.
QPointF calloutOrigin(const QRectF& markerBox, const QSizeF& calloutSize);

} // namespace AnalysisMarkers
