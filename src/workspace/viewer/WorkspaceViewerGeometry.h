#pragma once
// Arithmetic of the main viewer, apart from its widget.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cmath>
#include <vector>

namespace WorkspaceViewerGeometry {

// Where an image fitted whole and centred lies in the container; the whole
// container when any side is not above 0 (or not a number).
QRectF fittedImageRect(const QSizeF& imageSize, const QSizeF& container);

// Two levels: above 1.1 goes back to fit, anything else to 1.8.
inline double toggledZoom(double zoom) { return zoom > 1.1 ? 1.0 : 1.8; }

// "3 / 120": the position among the photos on show, counting at least one.
QString positionText(int currentIndex, int count);
// "• Scene 2/7", empty when there are no scenes; an index outside the list reads scene 1.
QString sceneText(int currentIndex, const std::vector<int>& indexToScene, const std::vector<int>& sceneStarts);

} // namespace WorkspaceViewerGeometry
