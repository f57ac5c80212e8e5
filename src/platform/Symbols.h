#pragma once
// The symbols the interface names, drawn by us in one colour so they look the
// same on every desktop (an icon theme may be missing, or full-colour where a
// tinted glyph is wanted). Names without a drawing of ours fall back on the
// freedesktop icon theme.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Symbols {

// Whether we draw this symbol ourselves.
bool hasDrawing(const QString& name);
// The symbol in colour, pixelSize square (device-independent pixels).
QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color);

} // namespace Symbols
