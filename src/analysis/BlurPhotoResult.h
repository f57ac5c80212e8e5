#pragma once
// The analysis of one photo group. Lives in memory only.
#include "analysis/AnalysisEnums.h"
#include "analysis/FaceAssessment.h"
#include "library/PhotoGroup.h"

#include <QList>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <vector>

struct BlurPhotoResult {
    QString id; // the group's id
    PhotoGroupPtr group;
    double sharpness = 0;
    double focusVariance = 0;
    BlurFocusKind focusKind = BlurFocusKind::multiRegion;
    BlurVerdict verdict = BlurVerdict::blur;
    double confidence = 0.05;
    double gradientScore = 0;
    std::int64_t targetCount = 0;
    std::vector<QRectF> focusRegions;
    std::vector<FaceAssessment> faceAssessments;

    // 1...10: sharpness (0 when negative or not a number, at most 1) × 9,
    // rounded half away from zero, plus 1.
    int focusScore() const;

    // A group compares by its id only.
    bool operator==(const BlurPhotoResult& other) const;
    bool operator!=(const BlurPhotoResult& other) const { return !(*this == other); }
};

size_t qHash(const BlurPhotoResult& result, size_t seed = 0);
