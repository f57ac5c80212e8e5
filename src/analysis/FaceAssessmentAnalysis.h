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
std::optional<EyeLocalState> estimateEye(const std::vector<QPointF>& points);
FaceEyeState estimateEyeState(const Vision::FaceLandmarks& landmarks);
FaceExpression estimateExpression(const Vision::FaceLandmarks& landmarks);
double polygonArea(const std::vector<QPointF>& points);
QString humanReasoning(double quality, bool bodyFound, FaceEyeState eyeState, FaceExpression expression,
                       BlurVerdict verdict);
// The combined quality; eyeBoxFound false uses the no-eye-box term.
double humanQuality(double focus, const std::optional<HumanBodyTarget>& body, double faceConfidence,
                    bool eyeBoxFound, FaceEyeState eyeState, FaceExpression expression);

} // namespace SmartCullingService
