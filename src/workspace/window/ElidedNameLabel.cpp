#include "workspace/window/ElidedNameLabel.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

ElidedNameLabel::ElidedNameLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedNameLabel::setName(const QString& name) {
    // A line break in a name would make the strip two lines high.
    QString line = name;
    line.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    if (line == name_)
        return;
    name_ = line;
    setToolTip(name_);
    updateGeometry();
    elide();
}

QSize ElidedNameLabel::sizeHint() const {
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return QSize(fm.horizontalAdvance(name_) + m.left() + m.right() + 2, QLabel::sizeHint().height());
}

QSize ElidedNameLabel::minimumSizeHint() const {
    // Room for an ellipsis and a few letters on each side of it.
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    const int least = std::min(fm.horizontalAdvance(name_), fm.horizontalAdvance(QStringLiteral("MMM…MMM")));
    return QSize(least + m.left() + m.right(), QLabel::minimumSizeHint().height());
}

void ElidedNameLabel::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    elide();
}

void ElidedNameLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        elide();
}

void ElidedNameLabel::elide() {
    // Not laid out yet: the whole name until the first resize.
    const int room = contentsRect().width();
    const QString shown = room > 0 && testAttribute(Qt::WA_Resized)
                              ? QFontMetrics(font()).elidedText(name_, Qt::ElideMiddle, room)
                              : name_;
    if (shown != text())
        QLabel::setText(shown);
}
