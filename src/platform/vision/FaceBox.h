#pragma once
// The face box the layer reports, from dlib's detection box, and points in
// its units. dlib's box spans brow to chin and about the width of the
// 68-point shape; the reported box adds the forehead. It is widened by one
// scale both ways, so a landmark shape keeps its proportions: an eye contour
// whose height is a fifth of its width in pixels reads a fifth in face units.
#include <QPointF>
#include <QRectF>

namespace Vision::FaceBox {

// Both in pixels, top-left origin.
QRectF fromDetection(const QRectF& detection);
QRectF toDetection(const QRectF& faceBox);

// A pixel point in the face box's units: x to the right, y upwards, the box
// spanning 0 to 1 both ways.
QPointF inFaceUnits(const QPointF& pixel, const QRectF& faceBox);

} // namespace Vision::FaceBox
