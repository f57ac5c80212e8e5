#include "platform/vision/FaceBox.h"

namespace Vision::FaceBox {
namespace {

// Fitted as the earlier pair (1.15 across, 1.25 down) was, on the packaged
// faces through the box: one scale between them keeps the box square, as
// dlib's is; the centre rises by a tenth of dlib's height for the forehead.
constexpr double kScale = 1.2;
constexpr double kCentreRise = 0.10;

} // namespace

QRectF fromDetection(const QRectF& d) {
    const double w = d.width() * kScale, h = d.height() * kScale;
    const double cx = d.center().x(), cy = d.center().y() - kCentreRise * d.height();
    return QRectF(cx - w / 2, cy - h / 2, w, h);
}

QRectF toDetection(const QRectF& v) {
    const double w = v.width() / kScale, h = v.height() / kScale;
    const double cx = v.center().x(), cy = v.center().y() + kCentreRise * h;
    return QRectF(cx - w / 2, cy - h / 2, w, h);
}

QPointF inFaceUnits(const QPointF& p, const QRectF& face) {
    return QPointF((p.x() - face.x()) / face.width(), 1.0 - (p.y() - face.y()) / face.height());
}

} // namespace Vision::FaceBox
