/*
 * Answers the browser's colour requests by passing them to the shared theme, except for two fills
 * defined here. Text colours are worked out from a palette rather than from the dark flag.
 */
#include "browser/BrowserColors.h"

#include "ui/VelmorineTheme.h"

namespace BrowserColors {

bool isDark(const QPalette& palette) { return VelmorineTheme::isDarkAppearance(palette); }

QColor background(bool dark) { return VelmorineTheme::background().resolved(dark); }
QColor panel(bool dark) { return VelmorineTheme::panel().resolved(dark); }
QColor card(bool dark) { return VelmorineTheme::card().resolved(dark); }
QColor border(bool dark) { return VelmorineTheme::border().resolved(dark); }
QColor accent(bool dark) { return VelmorineTheme::accent().resolved(dark); }
QColor accentSoft(bool dark) { return VelmorineTheme::accentSoft().resolved(dark); }
QColor selected() { return VelmorineTheme::selected(); }

QColor sidebarPanel(bool dark) {
    // The pair is built once, on the first call; later calls just choose between its near-white
    // and near-black fill.
    static const AdaptiveColor colour =
        VelmorineTheme::adaptive(QColor::fromRgbF(0.97f, 0.97f, 1.0f), QColor::fromRgbF(0.04f, 0.05f, 0.06f));
    return colour.resolved(dark);
}

QColor cellCard(bool dark) {
    static const AdaptiveColor colour =
        VelmorineTheme::adaptive(QColor::fromRgbF(0.935f, 0.945f, 0.96f), QColor::fromRgbF(0.055f, 0.065f, 0.075f));
    return colour.resolved(dark);
}

QColor primaryText(const QPalette& palette) { return VelmorineTheme::primaryText(palette); }
QColor secondaryText(const QPalette& palette) { return VelmorineTheme::secondaryText(palette); }
QColor tertiaryText(const QPalette& palette) {
    QColor c = VelmorineTheme::primaryText(palette);
    // Replaces the alpha of a local copy rather than scaling it, so the text is 33 % opaque
    // whatever alpha the primary colour had.
    c.setAlphaF(0.33f);
    return c;
}

} // namespace BrowserColors
