#include "browser/BrowserColors.h"

namespace BrowserColors {

bool isDark(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

QColor background(bool dark) { return dark ? QColor::fromRgbF(0.025f, 0.032f, 0.04f) : QColor::fromRgbF(0.965f, 0.97f, 0.98f); }
QColor panel(bool dark) { return dark ? QColor::fromRgbF(0.045f, 0.055f, 0.065f) : QColor::fromRgbF(0.995f, 0.995f, 1.0f); }
QColor card(bool dark) { return dark ? QColor::fromRgbF(0.06f, 0.07f, 0.08f) : QColor::fromRgbF(0.935f, 0.945f, 0.96f); }
QColor border(bool dark) { return dark ? QColor::fromRgbF(1, 1, 1, 0.075f) : QColor::fromRgbF(0, 0, 0, 0.12f); }
QColor accent(bool dark) { return dark ? QColor::fromRgbF(1.0f, 0.6f, 0.08f) : QColor::fromRgbF(0.7f, 0.34f, 0.01f); }
QColor accentSoft(bool dark) { return dark ? QColor::fromRgbF(0.5f, 0.28f, 0.05f) : QColor::fromRgbF(0.99f, 0.86f, 0.7f); }
QColor selected() { return QColor::fromRgbF(0.1f, 0.5f, 1.0f); }
QColor sidebarPanel(bool dark) { return dark ? QColor::fromRgbF(0.04f, 0.05f, 0.06f) : QColor::fromRgbF(0.97f, 0.97f, 1.0f); }
QColor cellCard(bool dark) { return dark ? QColor::fromRgbF(0.055f, 0.065f, 0.075f) : QColor::fromRgbF(0.935f, 0.945f, 0.96f); }

QColor primaryText(const QPalette& palette) { return palette.color(QPalette::WindowText); }
QColor secondaryText(const QPalette& palette) {
    QColor c = palette.color(QPalette::WindowText);
    c.setAlphaF(0.55f);
    return c;
}
QColor tertiaryText(const QPalette& palette) {
    QColor c = palette.color(QPalette::WindowText);
    c.setAlphaF(0.33f);
    return c;
}

} // namespace BrowserColors
