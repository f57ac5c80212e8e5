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
#include <utility>
#include <vector>

namespace Vision::Detectors {

struct Detection {
    QRectF rect;  // pixels, top-left origin
    double score; // the detector's own score (SVM margin, cascade or HOG weight)
};

// dlib's frontal face detector on a Grayscale8 image; detections scoring at
// least adjustThreshold (0 is dlib's own cut), best first. nullopt on failure.
// The pyramid levels are scanned on a few threads.
std::optional<std::vector<Detection>> frontalFaces(const QImage& gray, double adjustThreshold);
// The same detections from dlib's own scan on the calling thread alone.
std::optional<std::vector<Detection>> frontalFacesSingleThreaded(const QImage& gray, double adjustThreshold);

// dlib's 68-point shape for a face rectangle of the Grayscale8 image, in its
// pixels. nullopt when the model is missing or the prediction fails.
std::optional<std::array<QPointF, 68>> faceShape(const QImage& gray, const QRectF& faceRect);

bool landmarkModelAvailable();

// dlib's face-recognition network: the 128-value descriptor of a face chip
// of kFaceChipSize pixels square, cut out as dlib's face chips are
// (get_face_chip_details with the 68-point shape, padding 0.25). nullopt
// when the model is missing or the pass fails.
inline constexpr int kFaceChipSize = 150;
std::optional<std::array<float, 128>> faceDescriptor(const QImage& chip);
// Loads and checks the network's weights on first use; false when they are
// missing or not the expected file.
bool faceRecognitionModelAvailable();

// OpenCV's HOG people detector (whole upright people), its scale levels
// spread over a few threads; hitThreshold 0 is OpenCV's own cut.
std::optional<std::vector<Detection>> wholePeople(const QImage& gray, double hitThreshold = 0);
// The same people from OpenCV's own multi-scale call.
std::optional<std::vector<Detection>> wholePeopleInOneCall(const QImage& gray, double hitThreshold = 0);
// OpenCV's head-and-shoulders cascade (half-length people).
std::optional<std::vector<Detection>> upperBodies(const QImage& gray);
// Both of the above, side by side: (whole people, half-length people).
std::pair<std::optional<std::vector<Detection>>, std::optional<std::vector<Detection>>> wholeAndHalfLengthPeople(
    const QImage& gray);

} // namespace Vision::Detectors
