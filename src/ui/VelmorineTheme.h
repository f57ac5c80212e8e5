#pragma once
// The palette of the browser window, its sidebar and grid cell and the start
// guide. Qt has no colours that resolve themselves per appearance, so an
// adaptive colour is a light/dark pair resolved against the palette it is
// drawn with; a palette counts as dark when its window colour is dark (Qt 6.4
// reports no colour scheme), which covers high-contrast dark themes too.
#include <QColor>
#include <QPalette>

class QWidget;

struct AdaptiveColor {
    QColor light;
    QColor dark;

    QColor resolved(bool darkAppearance) const { return darkAppearance ? dark : light; }
    QColor resolved(const QPalette& palette) const;
    QColor resolved(const QWidget* widget) const;
};

namespace VelmorineTheme {

// True when the palette's window colour is dark.
bool isDarkAppearance(const QPalette& palette);

const AdaptiveColor& background();
const AdaptiveColor& panel();
const AdaptiveColor& card();
const AdaptiveColor& border();
const AdaptiveColor& accent();
const AdaptiveColor& accentSoft();
// The same in both appearances.
const QColor& selected();

AdaptiveColor adaptive(const QColor& light, const QColor& dark);

// The platform's standard colours (red, orange, ... gray) as light/dark pairs.
const AdaptiveColor& systemRed();
const AdaptiveColor& systemOrange();
const AdaptiveColor& systemYellow();
const AdaptiveColor& systemGreen();
const AdaptiveColor& systemBlue();
const AdaptiveColor& systemPurple();
const AdaptiveColor& systemGray();
// Primary text is the palette's window text; secondary is it at 55 %.
QColor primaryText(const QPalette& palette);
QColor secondaryText(const QPalette& palette);

} // namespace VelmorineTheme
