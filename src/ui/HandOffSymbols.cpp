// The people panel, the Ship/Edit menu and the quick guide: their own symbols, and a few names drawn in their look.
#include "ui/SymbolDrawings.h"

namespace Symbols::Drawings {

namespace {

// Draws with the pen and brush the painter has at that moment, as shoulders does, so callers set
// both first.
void head(QPainter& p, double cx, double cy, double r) { p.drawEllipse(QPointF(cx, cy), r, r); }
// One cubic curve with both control points at the height of top, closed along the bottom. The
// curve rises only three quarters of the way to top: with top 52 and bottom 86 its peak is at
// 60.5.
void shoulders(QPainter& p, double cx, double top, double halfWidth, double bottom) {
    QPainterPath body;
    body.moveTo(cx - halfWidth, bottom);
    body.cubicTo(cx - halfWidth, top, cx + halfWidth, top, cx + halfWidth, bottom);
    body.closeSubpath();
    p.drawPath(body);
}

} // namespace

// The name "person.2" is also in browserWindow, there under Set::shared, so a name identifies a
// drawing only together with its set.
std::vector<Entry> handOff() {
    return {
        {Set::handOff, QStringLiteral("person.2"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             head(p, 38, 32, 14);
             shoulders(p, 38, 52, 28, 86);
             head(p, 70, 30, 11);
             // The rear figure gets just its right side, an open curve from x = 74 to 96, which
             // stays clear of the front shoulders ending at 38 + 28 = 66.
             QPainterPath back;
             back.moveTo(74, 52);
             back.cubicTo(90, 54, 96, 66, 96, 82);
             p.drawPath(back);
         }},
        {Set::handOff, QStringLiteral("person.crop.square"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(8, 8, 84, 84), 16, 16);
             head(p, 50, 40, 14);
             // Unlike shoulders, this path is left open at the bottom, where the frame's edge at y
             // = 92 already closes the figure off.
             QPainterPath body;
             body.moveTo(24, 88);
             body.cubicTo(24, 62, 76, 62, 76, 88);
             p.drawPath(body);
         }},
        {Set::handOff, QStringLiteral("xmark"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.drawLine(QPointF(22, 22), QPointF(78, 78));
             p.drawLine(QPointF(78, 22), QPointF(22, 78));
         }},
        {Set::handOff, QStringLiteral("circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(8, 8, 84, 84));
         }},
        {Set::handOff, QStringLiteral("arrowshape.turn.up.right.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             QPainterPath arrow;
             // The outline runs from the head's upper corner over the tip and round the curved
             // tail to (58, 32), and closing it adds the last edge up to (58, 14). The head juts
             // out 18 above and below the shaft.
             arrow.moveTo(58, 14);
             arrow.lineTo(94, 46);
             arrow.lineTo(58, 78);
             arrow.lineTo(58, 60);
             arrow.cubicTo(34, 60, 18, 68, 8, 88);
             arrow.cubicTo(10, 56, 28, 34, 58, 32);
             arrow.closeSubpath();
             p.drawPath(arrow);
         }},
        {Set::handOff, QStringLiteral("shippingbox"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawPolygon(QPolygonF({QPointF(50, 8), QPointF(90, 28), QPointF(90, 72), QPointF(50, 92),
                                      QPointF(10, 72), QPointF(10, 28)}));
             // The three visible faces meet at (50, 48).
             p.drawPolyline(QPolygonF({QPointF(10, 28), QPointF(50, 48), QPointF(90, 28)}));
             p.drawLine(QPointF(50, 48), QPointF(50, 92));
             // The band joins the midpoints of two opposite edges of the top face, so it follows
             // the slant of the box.
             p.drawLine(QPointF(30, 18), QPointF(70, 38));
         }},
        {Set::handOff, QStringLiteral("paintbrush.pointed"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawLine(QPointF(88, 12), QPointF(46, 58));
             QPainterPath tip;
             tip.moveTo(46, 58);
             tip.cubicTo(34, 50, 20, 60, 22, 74);
             tip.cubicTo(22, 84, 16, 88, 10, 90);
             tip.cubicTo(30, 94, 48, 86, 50, 70);
             tip.closeSubpath();
             // The tip starts at the handle's end, (46, 58), and is both filled and stroked, so
             // the two join without a gap.
             p.setBrush(c);
             p.drawPath(tip);
         }},
        {Set::handOff, QStringLiteral("app"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(12, 12, 76, 76), 20, 20);
         }},
    };
}

} // namespace Symbols::Drawings
