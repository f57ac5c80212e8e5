/*
 * Holds the palette of the interface as pairs of a light and a dark colour. The accessors return a
 * pair, and resolved() picks one side by how dark the window colour of the given palette is. The
 * text colours come straight from the palette instead, so they need no pair. Nothing here listens
 * for palette changes: a resolved colour is a plain value and has to be resolved again.
 */
#include "ui/VelmorineTheme.h"

#include <QWidget>

QColor AdaptiveColor::resolved(const QPalette& palette) const {
    return resolved(VelmorineTheme::isDarkAppearance(palette));
}

QColor AdaptiveColor::resolved(const QWidget* widget) const {
    // Without a widget there is no palette to judge by, so the light colour is used.
    return widget ? resolved(widget->palette()) : light;
}

namespace VelmorineTheme {

// Lightness runs from 0 to 255: a window grey of 127 counts as dark, 128 as light.
bool isDarkAppearance(const QPalette& palette) { return palette.color(QPalette::Window).lightness() < 128; }

AdaptiveColor adaptive(const QColor& light, const QColor& dark) { return {light, dark}; }

namespace {
QColor rgb(double r, double g, double b, double a = 1.0) { return QColor::fromRgbF(r, g, b, a); }
QColor hex(const char* text) { return QColor(QString::fromLatin1(text)); }
} // namespace

// Each colour is made on first use and shared for the rest of the process.
const AdaptiveColor& background() {
    static const AdaptiveColor c = adaptive(rgb(0.965, 0.97, 0.98), rgb(0.025, 0.032, 0.04));
    return c;
}
const AdaptiveColor& panel() {
    static const AdaptiveColor c = adaptive(rgb(0.995, 0.995, 1.0), rgb(0.045, 0.055, 0.065));
    return c;
}
const AdaptiveColor& card() {
    static const AdaptiveColor c = adaptive(rgb(0.935, 0.945, 0.96), rgb(0.06, 0.07, 0.08));
    return c;
}
const AdaptiveColor& border() {
    // Black or white at low opacity, so the border tints whatever it is drawn over.
    static const AdaptiveColor c = adaptive(rgb(0, 0, 0, 0.12), rgb(1, 1, 1, 0.075));
    return c;
}
const AdaptiveColor& accent() {
    // The logo's gradient runs between these same two colours but has its own copy of the numbers,
    // so a change here does not reach it.
    static const AdaptiveColor c = adaptive(rgb(0.7, 0.34, 0.01), rgb(1.0, 0.6, 0.08));
    return c;
}
const AdaptiveColor& accentSoft() {
    static const AdaptiveColor c = adaptive(rgb(0.99, 0.86, 0.7), rgb(0.5, 0.28, 0.05));
    return c;
}
// One colour for both appearances, hence no pair to resolve.
const QColor& selected() {
    static const QColor c = rgb(0.1, 0.5, 1.0);
    return c;
}

const AdaptiveColor& systemRed() {
    static const AdaptiveColor c = adaptive(hex("#FF3B30"), hex("#FF453A"));
    return c;
}
const AdaptiveColor& systemOrange() {
    static const AdaptiveColor c = adaptive(hex("#FF9500"), hex("#FF9F0A"));
    return c;
}
const AdaptiveColor& systemYellow() {
    static const AdaptiveColor c = adaptive(hex("#FFCC00"), hex("#FFD60A"));
    return c;
}
const AdaptiveColor& systemGreen() {
    static const AdaptiveColor c = adaptive(hex("#34C759"), hex("#30D158"));
    return c;
}
const AdaptiveColor& systemBlue() {
    static const AdaptiveColor c = adaptive(hex("#007AFF"), hex("#0A84FF"));
    return c;
}
const AdaptiveColor& systemPurple() {
    static const AdaptiveColor c = adaptive(hex("#AF52DE"), hex("#BF5AF2"));
    return c;
}
const AdaptiveColor& systemGray() {
    static const AdaptiveColor c = adaptive(hex("#8E8E93"), hex("#98989D"));
    return c;
}

QColor primaryText(const QPalette& palette) { return palette.color(QPalette::WindowText); }

QColor secondaryText(const QPalette& palette) {
    QColor c = palette.color(QPalette::WindowText);
    // Scales the alpha the text already has: opaque text ends at 0.55, text at 0.8 ends at 0.44.
    c.setAlphaF(c.alphaF() * 0.55f);
    return c;
}

} // namespace VelmorineTheme
