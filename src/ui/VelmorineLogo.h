#pragma once
// The application's mark, drawn by us at any size: the sidebar and the
// workspace's top bar show it.
#include <QPixmap>

namespace VelmorineLogo {
// side × side device-independent pixels, corners rounded by radius.
QPixmap pixmap(int side, int radius, qreal devicePixelRatio = 1.0);
} // namespace VelmorineLogo
