/*
 * Keeps a table from symbol name to drawing function. A pixmap starts transparent and its painter
 * is scaled, so a drawing uses the same coordinates at every output size; an icon is a set of such
 * pixmaps. The transparent start matters to the drawings that cut shapes out with the clear mode,
 * since what they clear becomes a hole.
 */
#include "platform/Symbols.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <map>

namespace {

using Drawing = std::function<void(QPainter&, const QColor&)>;

// Each drawing fills the unit square scaled to 100 × 100.
QPen strokePen(const QColor& c, double width) {
    // The width is in drawing units and scales with the symbol: 8 gives 1.28 pixels at size 16 and
    // 3.84 at size 48.
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Cuts the text out of what is already painted, so the filled shape must be drawn first. The
// painter keeps the new font and pen; only the composition mode is put back.
void knockOutText(QPainter& p, const QString& text, const QRectF& rect, double size) {
    QFont font = p.font();
    font.setPixelSize(static_cast<int>(size));
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black); // any opaque pen: the clear mode punches the glyph out
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawText(rect, Qt::AlignCenter, text);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// Built on the first call and only read afterwards.
const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table = {
        {QStringLiteral("questionmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             knockOutText(p, QStringLiteral("?"), QRectF(4, 2, 92, 92), 66);
         }},
        {QStringLiteral("checkmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // The tick erases the disc along its stroke, so the background shows through in the
             // tick's shape.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.setPen(strokePen(Qt::black, 11));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(29, 52), QPointF(44, 66), QPointF(71, 35)}));
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {QStringLiteral("exclamationmark.triangle.fill"),
         [](QPainter& p, const QColor& c) {
             QPainterPath path;
             path.moveTo(50, 8);
             path.lineTo(96, 90);
             path.lineTo(4, 90);
             path.closeSubpath();
             // Stroking in the fill colour rounds the corners and adds 4 units all round: the base
             // at 90 reaches down to 94.
             p.setPen(strokePen(c, 8));
             p.setBrush(c);
             p.drawPath(path);
             // The box from 30 to 92 centres the mark at 61, below the middle of the square, where
             // the triangle is wider.
             knockOutText(p, QStringLiteral("!"), QRectF(4, 30, 92, 62), 56);
         }},
        {QStringLiteral("stethoscope"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             QPainterPath tube;
             tube.moveTo(18, 8);
             tube.lineTo(18, 38);
             // With both control points at 62 the curve is lowest halfway, at 38 + 0.75 × 24 = 56,
             // with x at 36. The hose starts at (36, 55) to meet it there.
             tube.cubicTo(18, 62, 54, 62, 54, 38);
             tube.lineTo(54, 8);
             p.drawPath(tube);
             QPainterPath hose;
             hose.moveTo(36, 55);
             hose.cubicTo(36, 95, 78, 95, 78, 62);
             p.drawPath(hose);
             // Set only now, because a brush would also fill the open curves above. The disc spans
             // 41 to 63 in height and so covers the hose's end at 62.
             p.setBrush(c);
             p.drawEllipse(QPointF(78, 52), 11, 11);
         }},
        {QStringLiteral("folder"),
         [](QPainter& p, const QColor& c) {
             QPainterPath path;
             path.moveTo(8, 24);
             path.lineTo(38, 24);
             path.lineTo(46, 32);
             path.lineTo(92, 32);
             path.lineTo(92, 84);
             path.lineTo(8, 84);
             path.closeSubpath();
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawPath(path);
         }},
        {QStringLiteral("circle.grid.2x2.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // Radius 19 around 28 and 72 covers 9 to 47 and 53 to 91, which leaves a gap of 6
             // between the dots.
             for (double x : {28.0, 72.0})
                 for (double y : {28.0, 72.0})
                     p.drawEllipse(QPointF(x, y), 19, 19);
         }},
        {QStringLiteral("magnifyingglass"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 9));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(42, 42), 28, 28);
             // Along the diagonal the ring's centre line passes near 61.8, so a start at 63 lies
             // within its 9-wide stroke and the handle joins without a gap.
             p.drawLine(QPointF(63, 63), QPointF(90, 90));
         }},
        {QStringLiteral("square.on.square"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(30, 8, 62, 62), 10, 10);
             p.drawRoundedRect(QRectF(8, 30, 62, 62), 10, 10);
         }},
        {QStringLiteral("slider.horizontal.3"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             for (double y : {22.0, 50.0, 78.0})
                 p.drawLine(QPointF(8, y), QPointF(92, y));
             // Drawn after the lines, so each knob sits on top of its own.
             p.setBrush(c);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(66, 22), 11, 11);
             p.drawEllipse(QPointF(32, 50), 11, 11);
             p.drawEllipse(QPointF(58, 78), 11, 11);
         }},
    };
    return table;
}

} // namespace

namespace Symbols {

bool hasDrawing(const QString& name) { return drawings().count(name) > 0; }

QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio) {
    const auto it = drawings().find(name);
    // The theme's icon comes as it is: color and devicePixelRatio have no effect on this path.
    if (it == drawings().end())
        return QIcon::fromTheme(name).pixmap(pixelSize, pixelSize);
    // Size 16 at ratio 1.5 gives 24 device pixels. The minimum of 1 keeps the pixmap from being
    // null, which could not be painted on.
    const int device = std::max(1, qRound(pixelSize * devicePixelRatio));
    QPixmap pixmap(device, device);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(device / 100.0, device / 100.0);
    it->second(painter, color);
    painter.end();
    // Set after painting: a painter opened on a pixmap with a ratio applies it itself, and the
    // drawing would be scaled twice.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& color) {
    if (!hasDrawing(name))
        return QIcon::fromTheme(name);
    QIcon result;
    // Each size is drawn afresh at ratio 1, not scaled from another.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(pixmap(name, size, color));
    return result;
}

} // namespace Symbols
