// The filmstrip, tool rail and side panels: their own symbols, and a few names drawn in their lighter look.
#include "ui/SymbolDrawings.h"

namespace Symbols::Drawings {

namespace {

// Head and shoulders with the head's top edge just under top. Both control points of the body lie
// at top + 34, which the curve doesn't reach: it peaks at (64 + 3 * 34 + 3 * 34 + 64) / 8 = 41.5,
// leaving 14.5 units (times scale) below the head, which ends at 27. Pen and brush are the
// caller's.
void person(QPainter& p, double cx, double top, double scale) {
    p.drawEllipse(QPointF(cx, top + 14 * scale), 13 * scale, 13 * scale);
    QPainterPath body;
    body.moveTo(cx - 26 * scale, top + 64 * scale);
    body.cubicTo(cx - 26 * scale, top + 34 * scale, cx + 26 * scale, top + 34 * scale, cx + 26 * scale,
                 top + 64 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

} // namespace

// Each call builds a new vector. Every entry sets its own pen before it draws, so no entry leans
// on what another left in the painter.
std::vector<Entry> workspacePanels() {
    return {
        {Set::workspacePanels, QStringLiteral("xmark"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.drawLine(QPointF(20, 20), QPointF(80, 80));
             p.drawLine(QPointF(80, 20), QPointF(20, 80));
         }},
        {Set::workspacePanels, QStringLiteral("play.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // Clear wipes the triangle out of the disc, so the background shows through it. The
             // brush colour has no effect in this mode, but a brush must be set for the shape to
             // be filled.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.setBrush(Qt::black);
             p.drawPolygon(QPolygonF({QPointF(40, 28), QPointF(74, 50), QPointF(40, 72)}));
             // Put back so that anything drawn later with this painter paints again instead of
             // erasing.
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {Set::workspacePanels, QStringLiteral("circle.grid.2x2"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             // Centres 28 and 72 lie the same distance from the middle, so the four rings are
             // symmetric about (50, 50).
             for (double x : {28.0, 72.0})
                 for (double y : {28.0, 72.0})
                     p.drawEllipse(QPointF(x, y), 16, 16);
         }},
        {Set::workspacePanels, QStringLiteral("person.3.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The side figures reach x = 3.8 to 40.2 and 59.8 to 96.2, the middle one 24 to 76.
             // They overlap in one colour and merge into a single group.
             person(p, 22, 24, 0.7);
             person(p, 78, 24, 0.7);
             p.setPen(strokePen(c, 0));
             person(p, 50, 18, 1.0);
         }},
        {Set::workspacePanels, QStringLiteral("person"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 28), 16, 16);
             QPainterPath body;
             body.moveTo(18, 90);
             // The control points at y = 52 pull the shoulders up to y = 61.5, clear of the head,
             // whose circle ends at y = 44.
             body.cubicTo(18, 52, 82, 52, 82, 90);
             body.closeSubpath();
             p.drawPath(body);
         }},
        {Set::workspacePanels, QStringLiteral("crop"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             // The two angles cross at (26, 26) and (74, 74), which closes a square with arms
             // standing out 20 units at those corners.
             p.drawPolyline(QPolygonF({QPointF(26, 6), QPointF(26, 74), QPointF(94, 74)}));
             p.drawPolyline(QPolygonF({QPointF(6, 26), QPointF(74, 26), QPointF(74, 94)}));
         }},
        {Set::workspacePanels, QStringLiteral("arrow.up.to.line"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.drawLine(QPointF(16, 10), QPointF(84, 10));
             // The shaft starts at y = 30, the tip of the arrowhead, and so stays apart from the
             // bar at y = 10.
             p.drawLine(QPointF(50, 30), QPointF(50, 92));
             p.drawPolyline(QPolygonF({QPointF(26, 54), QPointF(50, 30), QPointF(74, 54)}));
         }},
        {Set::workspacePanels, QStringLiteral("info.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             p.drawLine(QPointF(50, 44), QPointF(50, 74));
             // The dot is filled without an outline, so its radius stays 6 whatever the ring's
             // pen.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 29), 6, 6);
         }},
        {Set::workspacePanels, QStringLiteral("grid"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 6));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(8, 8, 84, 84));
             // 36 and 64 split the side from 8 to 92 into three parts of 28.
             for (double v : {36.0, 64.0}) {
                 p.drawLine(QPointF(v, 8), QPointF(v, 92));
                 p.drawLine(QPointF(8, v), QPointF(92, v));
             }
         }},
        {Set::workspacePanels, QStringLiteral("arrow.counterclockwise"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 9));
             p.setBrush(Qt::NoBrush);
             // Qt counts arcs in sixteenths of a degree, anticlockwise from three o'clock. This
             // one starts at 150 degrees and runs 300 clockwise, which leaves a gap of 60 degrees
             // at the left.
             p.drawArc(QRectF(14, 14, 72, 72), 150 * 16, -300 * 16);
             p.drawPolyline(QPolygonF({QPointF(12, 20), QPointF(18, 42), QPointF(40, 36)}));
         }},
        {Set::workspacePanels, QStringLiteral("doc.on.doc"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(32, 8, 56, 68), 8, 8);
             // Only the part of the back page that shows is drawn, since the front page has no
             // fill that could cover the rest.
             p.drawPolyline(QPolygonF({QPointF(20, 26), QPointF(12, 26), QPointF(12, 92), QPointF(66, 92),
                                       QPointF(66, 84)}));
         }},
        {Set::workspacePanels, QStringLiteral("sparkles"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             auto star = [&p](QPointF o, double r) {
                 QPainterPath s;
                 s.moveTo(o.x(), o.y() - r);
                 // With the centre as control point each side bends inwards: halfway between two
                 // tips it is only r / 4 from the centre on each axis.
                 s.quadTo(o, QPointF(o.x() + r, o.y()));
                 s.quadTo(o, QPointF(o.x(), o.y() + r));
                 s.quadTo(o, QPointF(o.x() - r, o.y()));
                 s.quadTo(o, QPointF(o.x(), o.y() - r));
                 p.drawPath(s);
             };
             star(QPointF(42, 56), 36);
             star(QPointF(78, 22), 16);
             star(QPointF(80, 80), 12);
         }},
        {Set::workspacePanels, QStringLiteral("eye"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             QPainterPath eye;
             eye.moveTo(6, 50);
             // A quadratic curve goes half way to its control point, so the lids peak at y = 27
             // and y = 73, not at 4 and 96.
             eye.quadTo(50, 4, 94, 50);
             eye.quadTo(50, 96, 6, 50);
             p.drawPath(eye);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 12, 12);
         }},
        {Set::workspacePanels, QStringLiteral("face.smiling"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             // From 200 to 340 degrees, passing 270, the lowest point: the mouth opens upwards.
             p.drawArc(QRectF(28, 34, 44, 40), 200 * 16, 140 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(36, 38), 6, 6);
             p.drawEllipse(QPointF(64, 38), 6, 6);
         }},
        {Set::workspacePanels, QStringLiteral("square.grid.3x3"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 6));
             p.setBrush(Qt::NoBrush);
             // Cells of 24 at steps of 30 leave 6 between them and end at 92, matching the margin
             // of 8.
             for (double x : {8.0, 38.0, 68.0})
                 for (double y : {8.0, 38.0, 68.0})
                     p.drawRoundedRect(QRectF(x, y, 24, 24), 4, 4);
         }},
    };
}

} // namespace Symbols::Drawings
