/*
 * Rounds face scores to percentages and gives face assessments their equality and hash, which
 * cover the same fields.
 */
#include "analysis/FaceAssessment.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

namespace AnalysisRounding {
// 0.876 gives 88, 0.999 rounds to 100 and is held at 99, and 0.004 rounds to 0 and is raised to 1.
int percent(double value) {
    const double scaled = std::round(value * 100.0);
    // A plain scaled < 1.0 would let not-a-number through to the integer cast, where the result is
    // undefined. Infinity passes here and ends as 99.
    if (!(scaled >= 1.0)) // also not a number
        return 1;
    return static_cast<int>(std::min(scaled, 99.0));
}
} // namespace AnalysisRounding

int FaceAssessment::focusPercent() const { return AnalysisRounding::percent(focus); }
int FaceAssessment::humanQualityPercent() const { return AnalysisRounding::percent(humanQuality); }

bool FaceAssessment::operator==(const FaceAssessment& o) const {
    return id == o.id && rect == o.rect && closeUpRect == o.closeUpRect && focus == o.focus && verdict == o.verdict
        && detectionConfidence == o.detectionConfidence && eyesDetected == o.eyesDetected && eyeState == o.eyeState
        && expression == o.expression && bodyDetected == o.bodyDetected && bodyConfidence == o.bodyConfidence
        && humanQuality == o.humanQuality && reasoning == o.reasoning;
}

namespace {
// Taking and returning the seed makes the order count: swapping the two rectangles of a face
// changes the input of each step.
size_t hashRect(const QRectF& r, size_t seed) {
    seed = qHashMulti(seed, r.x(), r.y(), r.width(), r.height());
    return seed;
}
} // namespace

size_t qHash(const FaceAssessment& f, size_t seed) {
    seed = qHashMulti(seed, f.id);
    seed = hashRect(f.rect, seed);
    seed = hashRect(f.closeUpRect, seed);
    return qHashMulti(seed, f.focus, static_cast<int>(f.verdict), f.detectionConfidence, f.eyesDetected,
                      static_cast<int>(f.eyeState), static_cast<int>(f.expression), f.bodyDetected, f.bodyConfidence,
                      f.humanQuality, f.reasoning);
}
