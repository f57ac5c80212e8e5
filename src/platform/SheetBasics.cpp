/*
 * Builds a font copy sized in pixels and a flat horizontal line, which its parent widget, if
 * given, deletes.
 */
#include "platform/SheetBasics.h"

#include <QFrame>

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

} // namespace SheetBasics
