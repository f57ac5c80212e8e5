#pragma once
// Where a photo's sharpness is measured: people found by the vision layer
// (bodies, faces, and a second face search around the heads of small people),
// faces paired with their bodies, and the eye, face and body targets built
// from them. Vision rectangles are normalized with the origin at the bottom
// left; targets are pixels with the origin at the top left.
#include "analysis/RegionSharpness.h"
#include "platform/vision/VisionTypes.h"

#include <QPointF>
#include <QRectF>
#include <optional>
#include <vector>

namespace SmartCullingService {

struct HumanBodyTarget {
    QRectF rect; // joints' box, enlarged, clipped
    double confidence = 0;
    int jointCount = 0;
    std::optional<QPointF> headCenter;
};

struct HumanFaceCandidate {
    Vision::FaceObservation face;
    std::optional<HumanBodyTarget> body;
};

inline constexpr int kMaxFaceCandidates = 20;
inline constexpr int kMaxFaceTargets = 12;
inline constexpr int kMaxPersonTargets = 8;

std::optional<HumanBodyTarget> bodyTarget(const Vision::BodyObservation& body);
std::vector<HumanFaceCandidate> humanFaceCandidates(Vision::ImageRequestHandler& vision);
std::vector<FocusTarget> faceTargets(Vision::ImageRequestHandler& vision, int width, int height,
                                     const std::vector<HumanFaceCandidate>& candidates);
std::vector<FocusTarget> personTargets(Vision::ImageRequestHandler& vision, int width, int height);
FocusTarget makeFaceTarget(const Vision::FaceObservation& face, const QRectF& measurement, BlurFocusKind kind,
                           int width, int height);
std::optional<QRectF> eyesBoundingBox(const Vision::FaceLandmarks& landmarks, const QRectF& faceBox);
// The eye box grown by 0.85 of its width on each side and 1.2 of its height
// at the top and bottom, clipped to the unit square.
QRectF eyeMeasurementRect(const QRectF& eyeBox);
QRectF smartFaceCloseUpRect(const QRectF& faceTopLeft);

// Helpers shared with the face assessment.
QRectF clippedToUnit(const QRectF& r);
double intersectionOverUnion(const QRectF& a, const QRectF& b);

} // namespace SmartCullingService
