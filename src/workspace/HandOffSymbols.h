#pragma once
// Symbols of the people panel, the Ship/Edit menu and the quick guide that
// the shared table does not draw; every other name goes on to Symbols.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace HandOffSymbols {

bool hasDrawing(const QString& name);
QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0);
QIcon icon(const QString& name, const QColor& color);

} // namespace HandOffSymbols
