#pragma once
// The browser window's colours by light or dark, read from the shared palette
// (VelmorineTheme), plus the two one-off adaptive colours of the sidebar and
// the grid cell.
#include <QColor>
#include <QPalette>

namespace BrowserColors {

bool isDark(const QPalette& palette);

QColor background(bool dark);
QColor panel(bool dark);
QColor card(bool dark);
QColor border(bool dark);
QColor accent(bool dark);
QColor accentSoft(bool dark);
QColor selected();
// The sidebar's own panel and the grid cell's card fill.
QColor sidebarPanel(bool dark);
QColor cellCard(bool dark);
// Text colours derived from the palette.
QColor primaryText(const QPalette& palette);
QColor secondaryText(const QPalette& palette);
QColor tertiaryText(const QPalette& palette);

} // namespace BrowserColors
