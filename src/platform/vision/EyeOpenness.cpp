// Why the contours are reshaped: the analysis reads an eye as closed when its
// height is under about a twentieth of its width and its area small, and as
// open from about a sixth, bands set for another platform's eye contours.
// dlib's six points of a shut eye keep some height and area, so those bands
// almost never see a closed eye and often see an open one as barely open.
//
// The measure the contour is made to carry is the eye aspect ratio of
// Soukupová and Čech ("Real-Time Eye Blink Detection using Facial
// Landmarks", 21st Computer Vision Winter Workshop, 2016), defined on
// exactly these six points: about 0.25-0.35 for an open eye, falling under
// about 0.2 as it closes. That published boundary, 0.2, is put in the middle
// of the analysis's barely-open band, and 0.05 either side of it the
// contour reaches the band's edges. An eye at 0.25 or more is open on that
// measure and on the analysis's own reading of dlib's points, so it is
// handed over as found: its points also make the eye region whose sharpness
// is measured, and a flattened open eye would shrink that region (on a face
// of 80 pixels below the 12 pixels a measure needs). Eyes under 0.25 are
// levelled (head roll must not read as an open eye) and their height scaled
// about the centre line: under 0.15 by one factor, so shut eyes keep their
// order, between 0.15 and 0.25 so that the ratio runs linearly across the
// barely-open band.
#include "platform/vision/EyeOpenness.h"

#include <algorithm>
#include <cmath>

namespace Vision::EyeOpenness {
namespace {

// The published boundary, and how far either side of it an eye is called
// barely open rather than closed or open.
constexpr double kBlinkBoundary = 0.2;
constexpr double kBarelyOpenHalfWidth = 0.05;
// The analysis's bands as height over width of a six-point lid contour,
// whose area over width squared is about two thirds of that ratio: closed
// under 0.045 (its area limit of 0.03 binds before its ratio limit of
// 0.105), open from 0.175.
constexpr double kClosedBelow = 0.045;
constexpr double kOpenFrom = 0.175;

double distance(const QPointF& a, const QPointF& b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

} // namespace

double aspectRatio(const EyeContour& p) {
    const double across = distance(p[0], p[3]);
    if (!(across > 0) || !std::isfinite(across))
        return 0;
    return (distance(p[1], p[5]) + distance(p[2], p[4])) / (2 * across);
}

double handedRatio(double ear) {
    if (!std::isfinite(ear) || ear <= 0)
        return 0;
    const double low = kBlinkBoundary - kBarelyOpenHalfWidth, high = kBlinkBoundary + kBarelyOpenHalfWidth;
    if (ear < low)
        return ear * (kClosedBelow / low);
    if (ear >= high)
        return ear * (kOpenFrom / high);
    return kClosedBelow + (ear - low) * (kOpenFrom - kClosedBelow) / (high - low);
}

EyeContour forOpenness(const EyeContour& eye) {
    const QPointF a = eye[0], b = eye[3];
    const double across = distance(a, b);
    const double ear = aspectRatio(eye);
    if (!(across > 0) || !std::isfinite(across) || ear >= kBlinkBoundary + kBarelyOpenHalfWidth)
        return eye;
    // Along and across the centre line, about the corners' midpoint.
    const QPointF centre = (a + b) / 2.0;
    const QPointF u = (b - a) / across;          // along
    const QPointF n(-u.y(), u.x());              // across
    const double sign = b.x() >= a.x() ? 1.0 : -1.0;  // keep left on the left
    std::array<double, 6> along{}, up{};
    for (size_t i = 0; i < eye.size(); ++i) {
        const QPointF d = eye[i] - centre;
        along[i] = sign * (d.x() * u.x() + d.y() * u.y());
        up[i] = sign * (d.x() * n.x() + d.y() * n.y());
    }
    const auto [minX, maxX] = std::minmax_element(along.begin(), along.end());
    const auto [minY, maxY] = std::minmax_element(up.begin(), up.end());
    const double width = *maxX - *minX, height = *maxY - *minY;
    const double target = handedRatio(ear) * width;
    const double factor = height > 0 ? target / height : 0;
    EyeContour out;
    for (size_t i = 0; i < eye.size(); ++i)
        out[i] = centre + QPointF(along[i], up[i] * factor);
    return out;
}

} // namespace Vision::EyeOpenness
