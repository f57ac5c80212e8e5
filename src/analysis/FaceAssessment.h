#pragma once
// One detected face of an analysed photo. Rectangles are normalized to the
// image with the origin at the top left.
#include "analysis/AnalysisEnums.h"

#include <QRectF>
#include <QString>
#include <cstddef>
#include <cstdint>

struct FaceAssessment {
    std::int64_t id = 0;
    QRectF rect;
    QRectF closeUpRect;
    double focus = 0;
    BlurVerdict verdict = BlurVerdict::blur;
    double detectionConfidence = 0;
    bool eyesDetected = false;
    FaceEyeState eyeState = FaceEyeState::unknown;
    FaceExpression expression = FaceExpression::unknown;
    bool bodyDetected = false;
    double bodyConfidence = 0;
    double humanQuality = 0;
    QString reasoning;

    int focusPercent() const;        // 1...99
    int humanQualityPercent() const; // 1...99

    bool operator==(const FaceAssessment& other) const;
    bool operator!=(const FaceAssessment& other) const { return !(*this == other); }
};

size_t qHash(const FaceAssessment& face, size_t seed = 0);

namespace AnalysisRounding {
// value × 100 rounded half away from zero, clamped to 1...99 (0 for not a number is shown as 1).
int percent(double value);
} // namespace AnalysisRounding
