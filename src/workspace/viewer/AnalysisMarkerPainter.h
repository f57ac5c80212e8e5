#pragma once
// Paints the analysis markers over the photo in the stage's coordinates, so
// they follow the photo at either zoom: one pin per assessed face (the
// hovered one last, with its callout above it) or one subject box per
// measured region. Painting takes no pointer events; hovering is decided by
// AnalysisMarkers::faceMarkerAt.
#include "analysis/BlurPhotoResult.h"

#include <QRectF>
#include <QSizeF>
#include <cstdint>
#include <optional>

class QPainter;

namespace AnalysisMarkers {

// Pins for face results, boxes for body and region results, nothing else.
void paintMarkers(QPainter& painter, const BlurPhotoResult& result, const QRectF& fitted,
                  std::optional<std::int64_t> hoveredFaceID);

void paintPin(QPainter& painter, const QRectF& markerBox, const QColor& color, bool hovered);
QSizeF calloutSize(const FaceAssessment& face);
void paintCallout(QPainter& painter, const FaceAssessment& face, const QColor& color, const QPointF& origin);

} // namespace AnalysisMarkers
