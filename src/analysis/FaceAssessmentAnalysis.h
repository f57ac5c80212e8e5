#pragma once
// Per-face judgement: eye sharpness, eye state, expression, body, a combined
// human quality and a short English summary. Landmark points are normalized
// to the face box with the origin at the bottom left.
#include "analysis/FaceAssessment.h"
#include "analysis/HumanTargets.h"
#include "analysis/Sensitivity.h"

#include <QImage>
#include <QPointF>
#include <optional>
#include <vector>

namespace SmartCullingService {

enum class EyeLocalState { open, barelyOpen, closed };

std::vector<FaceAssessment> analyzeFaceAssessments(const QImage& image, Vision::ImageRequestHandler& vision,
                                                   const Sensitivity& sensitivity,
                                                   const std::optional<std::vector<HumanFaceCandidate>>& candidates);
// What the eye state is read from: height over width of the points' extent,
// and their area over width squared. Nothing for fewer than 4 points or no width.
struct EyeMeasure {
    double ratio, fill;
};
std::optional<EyeMeasure> measureEye(const std::vector<QPointF>& points);
std::optional<EyeLocalState> estimateEye(const std::vector<QPointF>& points);
// What the expression is read from: how far the mouth's corners stand above
// its centre, over its width, and its width in face units.
struct MouthMeasure {
    double lift, width;
};
std::optional<MouthMeasure> measureMouth(const Vision::FaceLandmarks& landmarks);
FaceEyeState estimateEyeState(const Vision::FaceLandmarks& landmarks);
FaceExpression estimateExpression(const Vision::FaceLandmarks& landmarks);
double polygonArea(const std::vector<QPointF>& points);
QString humanReasoning(double quality, bool bodyFound, FaceEyeState eyeState, FaceExpression expression,
                       BlurVerdict verdict);
// The combined quality; eyeBoxFound false uses the no-eye-box term.
double humanQuality(double focus, const std::optional<HumanBodyTarget>& body, double faceConfidence,
                    bool eyeBoxFound, FaceEyeState eyeState, FaceExpression expression);

} // namespace SmartCullingService
