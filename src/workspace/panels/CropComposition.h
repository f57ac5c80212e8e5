#pragma once
// The view-only framing aids over the photo: a crop frame of a preset aspect
// and the rule-of-thirds grid, both laid over the rectangle the photo fills.
// Nothing here touches a file.
#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class QPainter;

namespace CropComposition {

// "Bebas", "1:1", "4:5", "3:2", "4:3", "16:9", in the panel's order.
const QStringList& presets();
inline const QString freeAspect() { return QStringLiteral("Bebas"); }

// Width over height; 0 for "Bebas" and any unknown name.
double cropAspectRatio(const QString& name);
// The largest size of that ratio inside `in`; zero when a side is not above 0.
QSizeF cropRectSize(const QSizeF& in, double aspect);
// The frame centred on the photo's rectangle; none for "Bebas" or no ratio.
std::optional<QRectF> cropFrame(const QRectF& fitted, const QString& aspect);
// Verticals at one and two thirds, horizontals likewise, across the photo.
std::array<QLineF, 4> compositionGrid(const QRectF& fitted);

// Draws what the two settings ask for over the photo's rectangle.
void paintOverlays(QPainter& painter, const QRectF& fitted, bool showGrid, const QString& aspect);

} // namespace CropComposition
