/*
 * Turns a preset name into a ratio, the ratio into the largest centred frame inside the photo's
 * rectangle, and paints that frame together with the thirds grid. Apart from paintOverlays the
 * functions are pure geometry and keep no state.
 */
#include "workspace/panels/CropComposition.h"

#include <QPainter>
#include <QPen>

namespace CropComposition {

// The names serve both as button labels and as keys for cropAspectRatio, so a new preset has to be
// added in both places.
const QStringList& presets() {
    static const QStringList names = {QStringLiteral("Bebas"), QStringLiteral("1:1"), QStringLiteral("4:5"),
                                      QStringLiteral("3:2"),   QStringLiteral("4:3"), QStringLiteral("16:9")};
    return names;
}

double cropAspectRatio(const QString& name) {
    if (name == QLatin1String("1:1"))
        return 1.0;
    if (name == QLatin1String("4:5"))
        return 0.8;
    if (name == QLatin1String("3:2"))
        return 1.5;
    if (name == QLatin1String("4:3"))
        return 4.0 / 3.0;
    if (name == QLatin1String("16:9"))
        return 16.0 / 9.0;
    return 0;
}

QSizeF cropRectSize(const QSizeF& in, double aspect) {
    double w = in.width(), h = in.height();
    // Negated comparisons also catch NaN, which a plain test for <= 0 would let through.
    if (!(w > 0) || !(h > 0) || !(aspect > 0))
        return QSizeF(0, 0);
    // A 6000 by 4000 photo at 4:5 passes (6000 >= 3200) and gives 3200 by 4000. At 16:9 it fails,
    // since 4000 * 16 / 9 is about 7111, so the height becomes 3375.
    if (w >= h * aspect)
        w = h * aspect;
    else
        h = w / aspect;
    return QSizeF(w, h);
}

std::optional<QRectF> cropFrame(const QRectF& fitted, const QString& aspect) {
    if (aspect == freeAspect())
        return std::nullopt;
    const double ratio = cropAspectRatio(aspect);
    if (!(ratio > 0))
        return std::nullopt;
    const QSizeF size = cropRectSize(fitted.size(), ratio);
    QRectF frame(QPointF(0, 0), size);
    frame.moveCenter(fitted.center());
    return frame;
}

std::array<QLineF, 4> compositionGrid(const QRectF& r) {
    // For a 900 by 600 rectangle at the origin the verticals lie at 300 and 600, the horizontals
    // at 200 and 400.
    return {QLineF(r.left() + r.width() / 3, r.top(), r.left() + r.width() / 3, r.bottom()),
            QLineF(r.left(), r.top() + r.height() / 3, r.right(), r.top() + r.height() / 3),
            QLineF(r.left() + 2 * r.width() / 3, r.top(), r.left() + 2 * r.width() / 3, r.bottom()),
            QLineF(r.left(), r.top() + 2 * r.height() / 3, r.right(), r.top() + 2 * r.height() / 3)};
}

void paintOverlays(QPainter& p, const QRectF& fitted, bool showGrid, const QString& aspect) {
    // Paired with restore below, so the caller's pen, brush and hints survive.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    if (showGrid) {
        QPen pen(QColor::fromRgbF(1, 1, 1, 0.34f), 1);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(10);
        pen.setDashPattern({5, 5});  // in pen widths; the width is 1
        p.setPen(pen);
        for (const QLineF& line : compositionGrid(fitted))
            p.drawLine(line);
    }
    if (const auto frame = cropFrame(fitted, aspect)) {
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.75f), 1.5));
        p.drawRect(*frame);
    }
    p.restore();
}

} // namespace CropComposition
