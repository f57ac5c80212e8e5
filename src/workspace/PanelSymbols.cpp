/*
 * Draws named symbols in a given colour as pixmaps and icons. A table maps each name to a function
 * that paints in a 100 x 100 space; draw scales that space to the wanted pixels, pixmap caches the
 * results, and icon gathers several sizes. A name the table lacks goes on to Symbols, so callers
 * need not know which of the two draws it. The table and the cache are shared by all callers and
 * last until the program ends.
 */
#include "workspace/PanelSymbols.h"

#include "platform/Symbols.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace {

using Drawing = std::function<void(QPainter&, const QColor&)>;

// Each drawing fills the unit square scaled to 100 x 100.
QPen strokePen(const QColor& c, double width) {
    QPen pen(c, width);
    // Round caps reach half the pen's width past a line's ends, so drawings keep that much room to
    // the edge of the square.
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Paints with the pen and brush already set. The figure is 52 * scale wide and 63 * scale high,
// from top + 1 * scale to top + 64 * scale, centred on cx.
void person(QPainter& p, double cx, double top, double scale) {
    p.drawEllipse(QPointF(cx, top + 14 * scale), 13 * scale, 13 * scale);
    QPainterPath body;
    body.moveTo(cx - 26 * scale, top + 64 * scale);
    body.cubicTo(cx - 26 * scale, top + 34 * scale, cx + 26 * scale, top + 34 * scale, cx + 26 * scale,
                 top + 64 * scale);
    body.closeSubpath();
    p.drawPath(body);
}

// Built at the first call and then reused, so the iterators draw takes from it stay valid.
const std::map<QString, Drawing>& drawings() {
    static const std::map<QString, Drawing> table = {
        {QStringLiteral("xmark"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 11));
             p.drawLine(QPointF(20, 20), QPointF(80, 80));
             p.drawLine(QPointF(80, 20), QPointF(20, 80));
         }},
        {QStringLiteral("play.circle.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QRectF(4, 4, 92, 92));
             // Erases the triangle to transparency, which works because draw paints on a pixmap
             // with an alpha channel.
             p.setCompositionMode(QPainter::CompositionMode_Clear);
             p.setBrush(Qt::black);
             p.drawPolygon(QPolygonF({QPointF(40, 28), QPointF(74, 50), QPointF(40, 72)}));
             p.setCompositionMode(QPainter::CompositionMode_SourceOver);
         }},
        {QStringLiteral("circle.grid.2x2"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             // With half the pen's width each ring reaches 20 from its centre: 8 to 48 and 52 to
             // 92, a gap of 4.
             for (double x : {28.0, 72.0})
                 for (double y : {28.0, 72.0})
                     p.drawEllipse(QPointF(x, y), 16, 16);
         }},
        {QStringLiteral("person.3.fill"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             person(p, 22, 24, 0.7);
             person(p, 78, 24, 0.7);
             // Width 0 is Qt's cosmetic pen, one pixel wide at any scale, so the middle figure
             // gets a hairline edge and the side ones none.
             p.setPen(strokePen(c, 0));
             person(p, 50, 18, 1.0);
         }},
        {QStringLiteral("person"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QPointF(50, 28), 16, 16);
             QPainterPath body;
             body.moveTo(18, 90);
             body.cubicTo(18, 52, 82, 52, 82, 90);
             body.closeSubpath();
             p.drawPath(body);
         }},
        {QStringLiteral("crop"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.setBrush(Qt::NoBrush);
             p.drawPolyline(QPolygonF({QPointF(26, 6), QPointF(26, 74), QPointF(94, 74)}));
             p.drawPolyline(QPolygonF({QPointF(6, 26), QPointF(74, 26), QPointF(74, 94)}));
         }},
        {QStringLiteral("arrow.up.to.line"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 8));
             p.drawLine(QPointF(16, 10), QPointF(84, 10));
             p.drawLine(QPointF(50, 30), QPointF(50, 92));
             // The arrowhead meets the shaft at (50, 30), where the round join and cap run
             // together.
             p.drawPolyline(QPolygonF({QPointF(26, 54), QPointF(50, 30), QPointF(74, 54)}));
         }},
        {QStringLiteral("info.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             p.drawLine(QPointF(50, 44), QPointF(50, 74));
             // Pen off and brush on for the dot; the ring and the stem above need the opposite.
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 29), 6, 6);
         }},
        {QStringLiteral("grid"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 6));
             p.setBrush(Qt::NoBrush);
             p.drawRect(QRectF(8, 8, 84, 84));
             for (double v : {36.0, 64.0}) {
                 p.drawLine(QPointF(v, 8), QPointF(v, 92));
                 p.drawLine(QPointF(8, v), QPointF(92, v));
             }
         }},
        {QStringLiteral("arrow.counterclockwise"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 9));
             p.setBrush(Qt::NoBrush);
             // The arc begins near (19, 32), beside the corner of the arrowhead at (18, 42).
             p.drawArc(QRectF(14, 14, 72, 72), 150 * 16, -300 * 16);
             p.drawPolyline(QPolygonF({QPointF(12, 20), QPointF(18, 42), QPointF(40, 36)}));
         }},
        {QStringLiteral("doc.on.doc"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawRoundedRect(QRectF(32, 8, 56, 68), 8, 8);
             p.drawPolyline(QPolygonF({QPointF(20, 26), QPointF(12, 26), QPointF(12, 92), QPointF(66, 92),
                                       QPointF(66, 84)}));
         }},
        {QStringLiteral("sparkles"),
         [](QPainter& p, const QColor& c) {
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             // Four curves from tip to tip, each with the centre as control point, give a star
             // with hollow sides. The large one spans x 6 to 78 and y 20 to 92, which leaves the
             // right-hand corners to the small ones.
             auto star = [&p](QPointF o, double r) {
                 QPainterPath s;
                 s.moveTo(o.x(), o.y() - r);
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
        {QStringLiteral("eye"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             QPainterPath eye;
             eye.moveTo(6, 50);
             eye.quadTo(50, 4, 94, 50);
             eye.quadTo(50, 96, 6, 50);
             p.drawPath(eye);
             // The pen stays on, so the pupil's radius is 12 + 3.5 = 15.5.
             p.setBrush(c);
             p.drawEllipse(QPointF(50, 50), 12, 12);
         }},
        {QStringLiteral("face.smiling"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             // The ellipse is centred on (50, 54), so the mouth's lowest point is at y = 74.
             p.drawArc(QRectF(28, 34, 44, 40), 200 * 16, 140 * 16);
             p.setPen(Qt::NoPen);
             p.setBrush(c);
             p.drawEllipse(QPointF(36, 38), 6, 6);
             p.drawEllipse(QPointF(64, 38), 6, 6);
         }},
        {QStringLiteral("square.grid.3x3"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 6));
             p.setBrush(Qt::NoBrush);
             for (double x : {8.0, 38.0, 68.0})
                 for (double y : {8.0, 38.0, 68.0})
                     p.drawRoundedRect(QRectF(x, y, 24, 24), 4, 4);
         }},
        {QStringLiteral("questionmark.circle"),
         [](QPainter& p, const QColor& c) {
             p.setPen(strokePen(c, 7));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(QRectF(6, 6, 88, 88));
             QFont f = p.font();
             // The size is in units of the 100 x 100 space, so the painter's scale carries the
             // letter along with the ring.
             f.setPixelSize(58);
             f.setBold(true);
             p.setFont(f);
             p.setPen(c);
             // The text box is centred on y = 48, two units above the ring's centre.
             p.drawText(QRectF(6, 4, 88, 88), Qt::AlignCenter, QStringLiteral("?"));
         }},
    };
    return table;
}

} // namespace

namespace PanelSymbols {

// Declared here because pixmap calls it before its definition.
QPixmap draw(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio);

// Covers both sources, as draw does: true means one of them has a drawing of that name.
bool hasDrawing(const QString& name) { return drawings().count(name) > 0 || Symbols::hasDrawing(name); }

QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio) {
    // Cells and rails draw the same few symbols on every paint: draw each once.
    static QHash<QString, QPixmap> drawn;
    // Everything that changes the pixels is in the key, alpha included. An opaque white eye of 24
    // at ratio 2 has the key "eye|24|4294967295|2".
    const QString key = name + QLatin1Char('|') + QString::number(pixelSize) + QLatin1Char('|') +
                        QString::number(color.rgba()) + QLatin1Char('|') + QString::number(devicePixelRatio);
    if (const auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    // Keeps the cache from growing with every new size or colour: once it holds 257 entries it is
    // emptied and starts again. Pixmaps already handed out stay valid, as QPixmap shares its data
    // by reference count.
    if (drawn.size() > 256)
        drawn.clear();
    QPixmap made = draw(name, pixelSize, color, devicePixelRatio);
    drawn.insert(key, made);
    return made;
}

QPixmap draw(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio) {
    const auto it = drawings().find(name);
    if (it == drawings().end())
        return Symbols::pixmap(name, pixelSize, color, devicePixelRatio);
    // Device pixels: 16 at ratio 1.25 gives 20. At least 1, since a painter can't start on an
    // empty pixmap.
    const int device = std::max(1, qRound(pixelSize * devicePixelRatio));
    QPixmap pixmap(device, device);
    // A new QPixmap holds undefined pixels, so it is cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(device / 100.0, device / 100.0);
    it->second(painter, color);
    painter.end();
    // Set only after painting. A painter on a pixmap with a ratio of 2 would already scale by 2,
    // and the drawing would come out twice too large.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& color) {
    if (drawings().count(name) == 0)
        return Symbols::icon(name, color);
    QIcon result;
    // QIcon picks from these four sizes; they come through pixmap and so share its cache.
    for (int size : {16, 24, 32, 48})
        result.addPixmap(pixmap(name, size, color, 1.0));
    return result;
}

} // namespace PanelSymbols
