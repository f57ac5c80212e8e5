// The drive import and ship sheets: close stand-ins among the shared drawings,
// and the radio circle and the open and hand-off arrows.
#include "ui/SymbolDrawings.h"

namespace Symbols::Drawings {

// An entry with an empty drawing borrows a shared one. table() looks that up with at() while
// filling, so the name must already be there under Set::shared; an unknown one throws. This group
// is read last.
std::vector<Entry> sheets() {
    return {
        {Set::sheets, QStringLiteral("photo.on.rectangle"), {}, QStringLiteral("photo.stack")},
        {Set::sheets, QStringLiteral("photo.on.rectangle.angled"), {}, QStringLiteral("photo.stack")},
        {Set::sheets, QStringLiteral("exclamationmark.triangle"), {}, QStringLiteral("exclamationmark.triangle.fill")},
        {Set::sheets, QStringLiteral("externaldrive.fill"), {}, QStringLiteral("externaldrive")},
        {Set::sheets, QStringLiteral("largecircle.fill.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             // A new painter has no brush, so the ring stays hollow. It covers radii 38 to 46,
             // which leaves 14 units of space around the dot of 24.
             p.drawEllipse(QPointF(50, 50), 42, 42);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 24, 24);
         }},
        {Set::sheets, QStringLiteral("arrow.right.circle.fill"),
         [](QPainter& p, const QColor& c) {
             QPainterPath disc;
             disc.addEllipse(QPointF(50, 50), 46, 46);
             QPainterPath arrow;
             // The outline is symmetric about y 50: the shaft runs from 44 to 56, the head from 28
             // to 72.
             arrow.moveTo(26, 44);
             arrow.lineTo(54, 44);
             arrow.lineTo(54, 28);
             arrow.lineTo(78, 50);
             arrow.lineTo(54, 72);
             arrow.lineTo(54, 56);
             arrow.lineTo(26, 56);
             arrow.closeSubpath();
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // The arrow is cut from the shape itself, so this needs no clear mode.
             p.drawPath(disc.subtracted(arrow));
         }},
        {Set::sheets, QStringLiteral("arrow.up.forward.app"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.drawRoundedRect(QRectF(8, 8, 84, 84), 20, 20);
             p.drawLine(QPointF(34, 66), QPointF(66, 34));
             // The head's corner is the shaft's end at (66, 34).
             p.drawPolyline(QPolygonF({QPointF(42, 34), QPointF(66, 34), QPointF(66, 58)}));
         }},
    };
}

} // namespace Symbols::Drawings
