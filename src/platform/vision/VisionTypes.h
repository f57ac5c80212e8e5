#pragma once
// What the analysis engine asks of a vision framework, in its own terms:
// rectangles and points normalized to the image (0...1) with the origin at
// the bottom left, y growing upwards; confidences between 0 and 1; landmark
// points normalized to their face box; bodies as named joints.
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace Vision {

struct FaceObservation {
    QRectF boundingBox; // normalized, bottom-left origin, not clipped
    double confidence = 0;
};

// Point sets of one face, each point normalized to the face's bounding box
// (0...1 across its width and height, origin at the bottom left).
struct FaceLandmarks {
    std::vector<QPointF> leftEye;
    std::vector<QPointF> rightEye;
    std::vector<QPointF> outerLips;
};

struct LandmarkObservation {
    QRectF boundingBox; // the face box the points are normalized to
    std::optional<FaceLandmarks> landmarks;
};

enum class JointName {
    nose, leftEye, rightEye, leftEar, rightEar, neck,
    leftShoulder, rightShoulder, leftElbow, rightElbow, leftWrist, rightWrist,
    root, leftHip, rightHip, leftKnee, rightKnee, leftAnkle, rightAnkle
};

struct RecognizedPoint {
    JointName name;
    QPointF location; // normalized, bottom-left origin
    double confidence = 0;
};

struct BodyObservation {
    std::vector<RecognizedPoint> joints;
};

// The requests one image answers. nullopt means the request failed, which
// callers treat as finding nothing. Implementations may cache between calls
// on the same image; one instance is used by one thread at a time.
class ImageRequestHandler {
public:
    virtual ~ImageRequestHandler() = default;
    virtual std::optional<std::vector<BodyObservation>> detectBodies() = 0;
    virtual std::optional<std::vector<FaceObservation>> detectFaces() = 0;
    // Faces inside a region of interest; boxes are in whole-image units.
    virtual std::optional<std::vector<FaceObservation>> detectFaces(const QRectF& regionOfInterest) = 0;
    // One result per given face, in the given order.
    virtual std::optional<std::vector<LandmarkObservation>> detectLandmarks(const std::vector<FaceObservation>& faces) = 0;
};

// A handler on the real detectors for an upright image.
std::unique_ptr<ImageRequestHandler> makeImageRequestHandler(const QImage& image);

// Loads the shared landmark model now (it is otherwise loaded on first use);
// false when the model file is missing or unreadable.
bool preloadLandmarkModel();

} // namespace Vision
