/*
 * Each helper changes only the properties it names: the font and palette are copied first, so all
 * their other settings carry over.
 */
#include "ui/SheetBasics.h"

#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QWidget>

namespace SheetBasics {

QFont pixelFont(const QFont& base, int px, QFont::Weight weight) {
    QFont f = base;
    f.setPixelSize(px);
    f.setWeight(weight);
    return f;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    return line;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    // Setting a role without naming a group covers the active, inactive and disabled groups, so
    // the colour stays when the widget is disabled.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

} // namespace SheetBasics
