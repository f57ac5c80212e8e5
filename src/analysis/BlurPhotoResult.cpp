/*
 * Derives the ten-step focus score and gives analysis results their equality and hash. Both go
 * through the same fields, so a field added to one belongs in the other.
 */
#include "analysis/BlurPhotoResult.h"

#include <QHashFunctions>
#include <algorithm>
#include <cmath>

int BlurPhotoResult::focusScore() const {
    const double s = (sharpness < 0 || std::isnan(sharpness)) ? 0.0 : std::min(sharpness, 1.0);
    // A sharpness of 0.5 gives 4.5, which rounds to 5 and scores 6.
    const double score = std::round(s * 9.0) + 1.0;
    return static_cast<int>(std::clamp(score, 1.0, 10.0));
}

namespace {
// A null group yields an empty id, so both users also compare or hash whether a group is present.
QString groupId(const PhotoGroupPtr& g) { return g ? g->id() : QString(); }
} // namespace

bool BlurPhotoResult::operator==(const BlurPhotoResult& o) const {
    return id == o.id && bool(group) == bool(o.group) && groupId(group) == groupId(o.group) && sharpness == o.sharpness
        && focusVariance == o.focusVariance && focusKind == o.focusKind && verdict == o.verdict
        && confidence == o.confidence && gradientScore == o.gradientScore && targetCount == o.targetCount
        && focusRegions == o.focusRegions && faceAssessments == o.faceAssessments;
}

size_t qHash(const BlurPhotoResult& r, size_t seed) {
    seed = qHashMulti(seed, r.id, bool(r.group), groupId(r.group), r.sharpness, r.focusVariance,
                      static_cast<int>(r.focusKind), static_cast<int>(r.verdict), r.confidence, r.gradientScore,
                      r.targetCount);
    // The seed is carried along, so the order of the regions counts.
    for (const QRectF& rect : r.focusRegions)
        seed = qHashMulti(seed, rect.x(), rect.y(), rect.width(), rect.height());
    for (const FaceAssessment& f : r.faceAssessments)
        seed = qHash(f, seed);
    return seed;
}
