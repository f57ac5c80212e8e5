// Symbols drawn alike everywhere: status marks, folders, the smart-culling sheet.
#include "ui/SymbolDrawings.h"

namespace Symbols::Drawings {

std::vector<Entry> shared() {
    return {
        {Set::shared, QStringLiteral("questionmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             // Without a pen the disc keeps its exact bounds, 4 to 96.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // The text box is centred on y 48, two units above the disc's centre at 50.
             knockOutText(p, QStringLiteral("?"), QRectF(4, 2, 92, 92), 66);
         }},
        {Set::shared, QStringLiteral("checkmark.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // Clear mode erases what the stroke covers, so the tick becomes a transparent hole
             // and its black is never seen.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.setPen(strokePen(Qt::black, 11));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(29, 52), QPointF(44, 66), QPointF(71, 35)}));
             // Back to normal mode, or later drawing with this painter would erase too.
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {Set::shared, QStringLiteral("exclamationmark.triangle.fill"),
         [](QPainter& p, const QColor& c) {
             QPainterPath path;
             path.moveTo(50, 8);
             path.lineTo(96, 90);
             path.lineTo(4, 90);
             path.closeSubpath();
             // Stroking in the fill colour rounds the corners and adds 4 units all round: the base
             // at y 90 reaches 94, and the corners at x 4 and 96 reach 0 and 100.
             p.setPen(strokePen(c, 8));
             p.setBrush(c);
             p.drawPath(path);
             // The box is centred on y 61, where the triangle is wide enough to hold the mark.
             knockOutText(p, QStringLiteral("!"), QRectF(4, 30, 92, 62), 56);
         }},
        {Set::shared, QStringLiteral("stethoscope"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             QPainterPath tube;
             tube.moveTo(18, 8);
             tube.lineTo(18, 38);
             // Both control points lie at y 62, but the curve only comes down to 0.25 * 38 + 0.75
             // * 62 = 56. The hose below starts at (36, 55), inside this stroke, so the two join
             // without a gap.
             tube.cubicTo(18, 62, 54, 62, 54, 38);
             tube.lineTo(54, 8);
             p.drawPath(tube);
             QPainterPath hose;
             hose.moveTo(36, 55);
             hose.cubicTo(36, 95, 78, 95, 78, 62);
             p.drawPath(hose);
             // The 8-unit pen is still set, so the disc reaches 11 + 4 = 15 units from its centre
             // and covers the hose's end at y 62.
             p.setBrush(c);
             p.drawEllipse(QPointF(78, 52), 11, 11);
         }},
        {Set::shared, QStringLiteral("folder"),
         [](QPainter& p, const QColor& c) {
             QPainterPath path;
             path.moveTo(8, 24);
             path.lineTo(38, 24);
             path.lineTo(46, 32);
             path.lineTo(92, 32);
             path.lineTo(92, 84);
             path.lineTo(8, 84);
             path.closeSubpath();
             // The pen adds 4 units outside the path, so the outline spans 4 to 96 across.
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawPath(path);
         }},
        {Set::shared, QStringLiteral("circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             // Inset by half the pen more than the filled discs: 8 - 4 = 4, so both kinds end at
             // the same outer edge.
             p.drawEllipse(QRectF(8, 8, 84, 84));
         }},
        {Set::shared, QStringLiteral("checkmark.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(7, 7, 86, 86));
             // The tick is slightly heavier than the ring, 8 against 7.
             p.setPen(strokePen(c, 8));
             p.drawPolyline(QPolygonF({QPointF(31, 52), QPointF(45, 65), QPointF(69, 37)}));
         }},
        {Set::shared, QStringLiteral("eye"),
         [](QPainter& p, const QColor& c) {
             QPainterPath lid;
             lid.moveTo(6, 50);
             // A quadratic curve goes halfway to its control point: from y 50 towards 6 it peaks
             // at 28, and the lower lid mirrors it at 72. The pupil spans 36 to 64 and so stays
             // clear of both lids.
             lid.quadTo(50, 6, 94, 50);
             lid.quadTo(50, 94, 6, 50);
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawPath(lid);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 14, 14);
         }},
        {Set::shared, QStringLiteral("face.smiling"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(7, 7, 86, 86));
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. From 200° over 140° the arc ends at 340° and passes the bottom at 270°,
             // which makes the smile.
             p.drawArc(QRectF(30, 36, 40, 36), 200 * 16, 140 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(36, 40), 6, 6);
             p.drawEllipse(QPointF(64, 40), 6, 6);
         }},
        {Set::shared, QStringLiteral("person"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 30), 17, 17);
             QPainterPath body;
             body.moveTo(16, 92);
             // The shoulders peak at 0.25 * 92 + 0.75 * 60 = 68, below the head's lower edge at
             // 47. The path stays open, so no line closes the bottom.
             body.cubicTo(16, 60, 84, 60, 84, 92);
             p.drawPath(body);
         }},
        {Set::shared, QStringLiteral("square.grid.3x3"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 5));
             p.setBrush(Qt::NoBrush);
             // Cells of 24 every 30 units leave 6 between them, of which the 5-unit pen takes all
             // but 1. A wider pen would run the cells together.
             for (double x : {8.0, 38.0, 68.0})
                 for (double y : {8.0, 38.0, 68.0})
                     p.drawRoundedRect(QRectF(x, y, 24, 24), 4, 4);
         }},
        {Set::shared, QStringLiteral("wand.and.stars"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 10));
             p.drawLine(QPointF(14, 88), QPointF(62, 40));
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // Each side is a curve with the star's centre as its control point, so it bows
             // inwards between two tips. With r = 16 the middle of a side lies only 4 units across
             // and 4 units up or down from the centre. It paints with the pen and brush set just
             // above.
             auto sparkle = [&](QPointF at, double r) {
                 QPainterPath star;
                 star.moveTo(at.x(), at.y() - r);
                 star.quadTo(at.x(), at.y(), at.x() + r, at.y());
                 star.quadTo(at.x(), at.y(), at.x(), at.y() + r);
                 star.quadTo(at.x(), at.y(), at.x() - r, at.y());
                 star.quadTo(at.x(), at.y(), at.x(), at.y() - r);
                 p.drawPath(star);
             };
             sparkle(QPointF(74, 22), 16);
             sparkle(QPointF(40, 18), 9);
             sparkle(QPointF(84, 58), 9);
         }},
        {Set::shared, QStringLiteral("camera.metering.center.weighted"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 6));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(6, 16, 88, 68), 12, 12);
             p.drawEllipse(QPointF(50, 50), 22, 22);
             // The pen goes off for the dot, which keeps its radius of 8 inside the ring of 22.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 8, 8);
         }},
        {Set::shared, QStringLiteral("square.on.square"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             // Neither square is filled, so both outlines show through where they overlap, from 30
             // to 70 each way.
             p.drawRoundedRect(QRectF(30, 8, 62, 62), 10, 10);
             p.drawRoundedRect(QRectF(8, 30, 62, 62), 10, 10);
         }},
        {Set::shared, QStringLiteral("slider.horizontal.3"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             for (double y : {22.0, 50.0, 78.0})
                 p.drawLine(QPointF(8, y), QPointF(92, y));
             // Each knob is centred on its line's y (22, 50, 78), so a line moved above needs its
             // knob moved too.
             p.setBrush(c);
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(66, 22), 11, 11);
             p.drawEllipse(QPointF(32, 50), 11, 11);
             p.drawEllipse(QPointF(58, 78), 11, 11);
         }},
    };
}

} // namespace Symbols::Drawings
