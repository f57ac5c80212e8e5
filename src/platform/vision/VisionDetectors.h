#pragma once
// The raw detectors behind the vision layer, in pixel coordinates of the grey
// image they are given (origin top left). Each call is safe on any thread:
// detectors that keep scratch state are taken from a pool, one per caller.
// Every detector exception stops at this edge and counts as no detection.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <array>
#include <optional>
#include <vector>

namespace Vision::Detectors {

struct Detection {
    QRectF rect;  // pixels, top-left origin
    double score; // the detector's own score (SVM margin, cascade or HOG weight)
};

// dlib's frontal face detector on a Grayscale8 image; detections scoring at
// least adjustThreshold (0 is dlib's own cut), best first. nullopt on failure.
std::optional<std::vector<Detection>> frontalFaces(const QImage& gray, double adjustThreshold);

// dlib's 68-point shape for a face rectangle of the Grayscale8 image, in its
// pixels. nullopt when the model is missing or the prediction fails.
std::optional<std::array<QPointF, 68>> faceShape(const QImage& gray, const QRectF& faceRect);

bool landmarkModelAvailable();

// OpenCV's HOG people detector (whole upright people).
std::optional<std::vector<Detection>> wholePeople(const QImage& gray);
// OpenCV's head-and-shoulders cascade (half-length people).
std::optional<std::vector<Detection>> upperBodies(const QImage& gray);

} // namespace Vision::Detectors
