/*
 * Supplies the labels, lines, frame and colour helpers from which the sheets are put together.
 * Each maker returns a new widget owned by the given parent, or by the caller when that is null.
 * Colours are read from the palette at the time of the call and do not follow later changes.
 */
#include "drives/ui/SheetParts.h"

#include "ui/SheetBasics.h"
#include "ui/Symbols.h"
#include "ui/VelmorineTheme.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace SheetParts {

QLabel* text(const QString& content, int px, QFont::Weight weight, bool secondary, QWidget* parent) {
    auto* label = new QLabel(content, parent);
    // Keeps a volume or folder name that happens to contain markup from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(SheetBasics::pixelFont(label->font(), px, weight));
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
    // Fades the palette's own text colour to 12 %, so the line suits light and dark themes.
    QColor c = p.color(QPalette::WindowText);
    c.setAlphaF(0.12);
    p.setColor(QPalette::WindowText, c);
    line->setPalette(p);
    return line;
}

void layOutColumns(QDialog* sheet, QWidget* header, QWidget* left, QWidget* right, QWidget* footer) {
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);
    column->addWidget(divider(sheet));
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(left);
    body->addWidget(divider(sheet, true));
    // The stretch gives all spare width to the right column; the body's stretch below does the
    // same for height, so header and footer keep their own.
    body->addWidget(right, 1);
    column->addLayout(body, 1);
    column->addWidget(divider(sheet));
    column->addWidget(footer);
}

QToolButton* closeButton(const QString& objectName, int iconSide, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize({iconSide, iconSide});
    button->setToolTip(QStringLiteral("Tutup"));
    return button;
}

QLabel* symbol(const QString& name, int px, const QColor& color, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Symbols::pixmap(name, px, color, label->devicePixelRatioF(), Symbols::Set::sheets));
    label->setFixedSize(px, px);
    return label;
}

QString rgba(const QColor& c) {
    // The alpha goes out as a fraction, not as 0 to 255: a half-transparent black ends in about
    // 0.5.
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

QColor primaryAt(const QWidget* widget, double opacity) {
    QColor c = VelmorineTheme::primaryText(widget->palette());
    c.setAlphaF(opacity);
    return c;
}

} // namespace SheetParts
