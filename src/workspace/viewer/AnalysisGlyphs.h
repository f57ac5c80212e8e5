#pragma once
// The few symbols of the analysis overlays that the shared symbol set lacks
// (the pin's person, the callout's faces, the close-ups' sparkles and eye,
// the panel's radio circles), drawn in one colour; other names come from the
// shared set.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>

class QPainter;

namespace AnalysisGlyphs {

// Draws the symbol to fill box (a square works best).
void draw(QPainter& painter, const QString& name, const QRectF& box, const QColor& color);
QPixmap pixmap(const QString& name, int pixelSize, const QColor& color, qreal devicePixelRatio = 1.0);

} // namespace AnalysisGlyphs
