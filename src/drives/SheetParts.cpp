/*
 * Builds the small pieces sheets are made of: symbol pictures, labels, divider lines and colours.
 * A symbol is looked up under its alias among the shared drawings, then among the vector shapes
 * here, and last among the shared ones under its own name. Colours come from the palette of the
 * widget concerned and are worked out once, when the piece is built.
 */
#include "drives/SheetParts.h"

#include "platform/Symbols.h"
#include "platform/VelmorineTheme.h"

#include <QFrame>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace SheetParts {

namespace {

// Close stand-ins among the shared drawings.
const QHash<QString, QString>& aliases() {
    static const QHash<QString, QString> table = {
        {QStringLiteral("photo.on.rectangle"), QStringLiteral("photo.stack")},
        {QStringLiteral("photo.on.rectangle.angled"), QStringLiteral("photo.stack")},
        {QStringLiteral("exclamationmark.triangle"), QStringLiteral("exclamationmark.triangle.fill")},
        {QStringLiteral("externaldrive.fill"), QStringLiteral("externaldrive")},
    };
    return table;
}

// Drawn on a 100 x 100 canvas.
bool drawOwn(const QString& name, QPainter& p, const QColor& c) {
    // The stroke is 8 units wide, so a circle of radius 42 reaches 42 + 4 = 46 units from the
    // centre, the same outer size as the filled disc below, and leaves 4 units free to the canvas
    // edge.
    QPen pen(c, 8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    if (name == QLatin1String("circle")) {
        p.setPen(pen);
        p.drawEllipse(QPointF(50, 50), 42, 42);
    } else if (name == QLatin1String("largecircle.fill.circle")) {
        p.setPen(pen);
        p.drawEllipse(QPointF(50, 50), 42, 42);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(50, 50), 24, 24);
    } else if (name == QLatin1String("arrow.right.circle.fill")) {
        // The arrow is cut out of the disc rather than painted over it, so whatever lies behind
        // the pixmap shows through.
        QPainterPath disc;
        disc.addEllipse(QPointF(50, 50), 46, 46);
        QPainterPath arrow;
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
        p.drawPath(disc.subtracted(arrow));
    } else if (name == QLatin1String("arrow.up.forward.app")) {
        p.setPen(pen);
        p.drawRoundedRect(QRectF(8, 8, 84, 84), 20, 20);
        p.drawLine(QPointF(34, 66), QPointF(66, 34));
        p.drawPolyline(QPolygonF({QPointF(42, 34), QPointF(66, 34), QPointF(66, 58)}));
    } else {
        // Nothing has been painted at this point, which lets the caller turn to another source.
        return false;
    }
    return true;
}

} // namespace

QPixmap symbolPixmap(const QString& name, int px, const QColor& color, qreal dpr) {
    // A name without an alias stands for itself.
    const QString shared = aliases().value(name, name);
    if (Symbols::hasDrawing(shared))
        return Symbols::pixmap(shared, px, color, dpr);
    // px is a size in logical pixels: 16 at a ratio of 1.5 gives 24 x 24 device pixels. The ratio
    // has to be set before the painter opens, because the scale below maps the 100-unit canvas to
    // px and not to the device size.
    QPixmap pm(QSize(px, px) * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(px / 100.0, px / 100.0);
    p.setBrush(Qt::NoBrush);
    // The local shapes are keyed by the requested name, not by its alias.
    if (!drawOwn(name, p, color)) {
        p.end();
        return Symbols::pixmap(name, px, color, dpr);
    }
    return pm;
}

QFont pixelFont(const QFont& base, int px, QFont::Weight weight) {
    QFont f(base);
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

QLabel* text(const QString& content, int px, QFont::Weight weight, bool secondary, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    // Plain text keeps markup characters in the content, such as a folder name, from being read as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(pixelFont(label->font(), px, weight));
    if (secondary) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, VelmorineTheme::secondaryText(p));
        label->setPalette(p);
    }
    return label;
}

QLabel* caption(const QString& content, QWidget* parent) { return text(content, 10, QFont::Bold, true, parent); }

QFrame* divider(QWidget* parent, bool vertical) {
    auto* line = new QFrame(parent);
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(1);
    QPalette p = line->palette();
    QColor c = p.color(QPalette::WindowText);
    // The line takes the text colour at 12% opacity, so it follows a light or dark palette.
    c.setAlphaF(0.12);
    p.setColor(QPalette::WindowText, c);
    line->setPalette(p);
    return line;
}

QLabel* symbol(const QString& name, int px, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(symbolPixmap(name, px, color, label->devicePixelRatioF()));
    label->setFixedSize(px, px);
    return label;
}

// Red, green and blue run from 0 to 255 but alpha from 0 to 1: opaque red becomes
// "rgba(255,0,0,1)".
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// The opacity replaces the alpha of the theme colour; the two are not multiplied.
QColor primaryAt(const QWidget* widget, double opacity) {
    QColor c = VelmorineTheme::primaryText(widget->palette());
    c.setAlphaF(opacity);
    return c;
}

} // namespace SheetParts
