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

// A few parts of the interface draw some names in a look of their own, to sit
// with their neighbours; they ask for their set, and every name the set does
// not redraw comes from the shared drawings.
enum class Set {
    shared,
    workspacePanels, // filmstrip, tool rail, inspector and crop panels
    handOff,         // people panel, Ship/Edit menu, quick guide
    sheets,          // drive import and ship sheets
};

// Whether we draw this symbol ourselves.
bool hasDrawing(const QString& name, Set set = Set::shared);
// The symbol in colour, pixelSize square (device-independent pixels).
QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0,
               Set set = Set::shared);
QIcon icon(const QString& name, const QColor& color, Set set = Set::shared);

} // namespace Symbols
