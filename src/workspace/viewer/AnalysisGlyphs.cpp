/*
 * Draws a small set of named symbols as vector shapes on a 100 × 100 canvas and passes other names
 * on to Symbols. draw works out how many pixels the target really needs, asks pixmap for an image
 * of that size and fits it into the box. pixmap looks the name up in the table and scales its
 * painter so that the 100 units cover the image. Each drawing gets a transparent pixmap of its
 * own, which lets some of them cut holes without erasing the photo underneath.
 */
#include "workspace/viewer/AnalysisGlyphs.h"

#include "ui/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace {

using Drawing = std::function<void(QPainter&, const QColor&)>;

// The width is in canvas units and scales with the symbol: 8 units in a 20-pixel image come out
// 1.6 pixels wide.
QPen pen(const QColor& c, double width) {
    QPen p(c, width);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Head and shoulders in the painter's current pen, brush and composition mode, so the same shape
// can fill or cut out. It reaches from top + 4 to top + 92 and 36 to either side of cx, all times
// scale; with top 4 and scale 1 that is 8 to 96.
void personShape(QPainter& p, double cx, double top, double scale) {
    p.drawEllipse(QPointF(cx, top + 22 * scale), 18 * scale, 18 * scale);
    QPainterPath body;
    body.moveTo(cx - 36 * scale, top + 92 * scale);
    body.cubicTo(cx - 36 * scale, top + 58 * scale, cx - 18 * scale, top + 48 * scale, cx, top + 48 * scale);
    body.cubicTo(cx + 18 * scale, top + 48 * scale, cx + 36 * scale, top + 58 * scale, cx + 36 * scale, top + 92 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// Four corner brackets around the centre, as a camera's viewfinder shows.
void viewfinderCorners(QPainter& p, const QColor& c) {
    p.setPen(pen(c, 7));
    p.setBrush(Qt::NoBrush);
    const double a = 28, b = 72, l = 12;
    for (const QPointF& corner : {QPointF(a, a), QPointF(b, a), QPointF(a, b), QPointF(b, b)}) {
        // Both arms point towards the centre: from 28 they run to 40 and from 72 back to 60, which
        // leaves a gap of 20 in the middle of each side.
        const double dx = corner.x() < 50 ? l : -l, dy = corner.y() < 50 ? l : -l;
        p.drawLine(corner, corner + QPointF(dx, 0));
        p.drawLine(corner, corner + QPointF(0, dy));
    }
}

// Each drawing fills the unit square scaled to 100 × 100.
const std::map<QString, Drawing>& drawings() {
    // Built on the first call and kept, as pixmap looks names up on each use. A drawing must set
    // its own pen and brush, since it starts with a fresh painter.
    static const std::map<QString, Drawing> table = {
        {QStringLiteral("person.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             personShape(p, 50, 4, 1.0);
         }},
        {QStringLiteral("person.crop.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 44, 44);
             p.save();
             QPainterPath clip;
             clip.addEllipse(QPointF(50, 50), 44, 44);
             // At scale 0.7 the shoulders' lower corners lie about 42.6 from the centre: they run
             // into the ring's stroke, whose inner edge is at 40, but not past the clip's radius
             // of 44. The restore below removes the clip.
             p.setClipPath(clip);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             personShape(p, 50, 20, 0.7);
             p.restore();
         }},
        {QStringLiteral("face.smiling"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 44, 44);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(35, 40), 6, 8);
             p.drawEllipse(QPointF(65, 40), 6, 8);
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock: 200°
             // to 340° passes through the bottom, which makes the smile.
             p.drawArc(QRectF(28, 38, 44, 34), 200 * 16, 140 * 16);
         }},
        {QStringLiteral("person.crop.square"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8, 8, 84, 84), 16, 16);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.save();
             p.setClipRect(QRectF(8, 8, 84, 84));
             personShape(p, 50, 22, 0.7);
             p.restore();
         }},
        {QStringLiteral("sparkles"),
         [](QPainter& p, const QColor& c) {
             // The centre is the control point of all four curves, so the sides bend inwards and
             // leave four tips at distance r.
             auto star = [&](double cx, double cy, double r) {
                 QPainterPath s;
                 s.moveTo(cx, cy - r);
                 s.quadTo(cx, cy, cx + r, cy);
                 s.quadTo(cx, cy, cx, cy + r);
                 s.quadTo(cx, cy, cx - r, cy);
                 s.quadTo(cx, cy, cx, cy - r);
                 p.drawPath(s);
             };
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             star(40, 58, 36);
             star(78, 22, 18);
             star(80, 80, 12);
         }},
        {QStringLiteral("eye.fill"),
         [](QPainter& p, const QColor& c) {
             QPainterPath eye;
             eye.moveTo(4, 50);
             // A quadratic curve goes only halfway to its control point: the lid peaks at y 25,
             // not 0, and the lower one at 75, so the iris of radius 17 fits between them.
             eye.quadTo(50, 0, 96, 50);
             eye.quadTo(50, 100, 4, 50);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawPath(eye);
             // Clear mode erases to transparent whatever the brush colour; the pupil drawn
             // afterwards in normal mode leaves a clear ring from radius 9 to 17.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.drawEllipse(QPointF(50, 50), 17, 17);
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
             p.drawEllipse(QPointF(50, 50), 9, 9);
         }},
        {QStringLiteral("circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 42, 42);
         }},
        {QStringLiteral("largecircle.fill.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 42, 42);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 24, 24);
         }},
        {QStringLiteral("person.crop.square.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawRoundedRect(QRectF(6, 6, 88, 88), 18, 18);
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.save();
             p.setClipRect(QRectF(6, 6, 88, 88));
             personShape(p, 50, 22, 0.7);
             p.restore();
             // The save above was made with clear mode already on, so the restore brings that mode
             // back and it has to be reset here.
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {QStringLiteral("viewfinder.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(pen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 50), 44, 44);
             viewfinderCorners(p, c);
         }},
        {QStringLiteral("viewfinder.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 47, 47);
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             // Black only supplies the coverage: in clear mode the strokes cut the brackets out of
             // the disc.
             viewfinderCorners(p, Qt::black);
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
    };
    return table;
}

} // namespace

namespace AnalysisGlyphs {

QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal dpr) {
    const auto it = drawings().find(name);
    if (it == drawings().end())
        return Symbols::pixmap(name, pixelSize, color, dpr);
    // pixelSize is in logical pixels: 8 at a ratio of 2.5 gives a 20-pixel image. At least 1 keeps
    // the pixmap from being null.
    const int device = std::max(1, qRound(pixelSize * dpr));
    QPixmap pm(device, device);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(device / 100.0, device / 100.0);
    it->second(p, color);
    p.end();
    // Set after painting: on a pixmap that already had the ratio, the painter would scale by it a
    // second time.
    pm.setDevicePixelRatio(dpr);
    return pm;
}

void draw(QPainter& painter, const QString& name, const QRectF& box, const QColor& color) {
    // Device ratio times the painter's zoom, so the symbol stays sharp when enlarged: ratio 2 at
    // zoom 3 renders a box of 8 as 48 pixels. Each factor counts as at least 1, so a zoomed-out
    // symbol is scaled down from full size.
    const qreal scale = std::max<qreal>(1.0, painter.device() ? painter.device()->devicePixelRatioF() : 1.0)
        * std::max<qreal>(1.0, painter.worldTransform().m11());
    const int side = std::max(1, qRound(std::max(box.width(), box.height())));
    const QPixmap pm = pixmap(name, side, color, scale);
    // The source rectangle is in the pixmap's own pixels, so the whole image lands in the box
    // whatever its ratio; a box that is not square stretches it.
    painter.drawPixmap(box, pm, QRectF(QPointF(0, 0), QSizeF(pm.size())));
}

} // namespace AnalysisGlyphs
