#pragma once
// The workspace's own fixed colours (sRGB); it is always dark, whatever the
// desktop's scheme.
#include <QColor>

namespace WorkspaceColors {
inline QColor background() { return QColor::fromRgbF(0.02f, 0.024f, 0.03f, 1.0f); }
inline QColor panel() { return QColor::fromRgbF(0.045f, 0.05f, 0.06f, 1.0f); }
inline QColor panel2() { return QColor::fromRgbF(0.07f, 0.076f, 0.09f, 1.0f); }
inline QColor purple() { return QColor::fromRgbF(0.46f, 0.30f, 0.78f, 1.0f); }
inline QColor brandGold() { return QColor::fromRgbF(0.84f, 0.69f, 0.38f, 1.0f); }
inline QColor textSecondary() { return QColor::fromRgbF(1.0f, 1.0f, 1.0f, 0.6f); }
// white at the given opacity, and any colour at an opacity
inline QColor white(double opacity) { return QColor::fromRgbF(1.0f, 1.0f, 1.0f, float(opacity)); }
inline QColor withOpacity(QColor c, double opacity) {
    c.setAlphaF(float(c.alphaF() * opacity));
    return c;
}
} // namespace WorkspaceColors
