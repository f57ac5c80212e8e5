#pragma once
// The prominent bordered button of a sheet: filled with the accent colour,
// its title in the accent's text colour; greyed while disabled. Applied again
// whenever the palette changes.
class QPalette;
class QPushButton;

namespace ProminentButton {

void apply(QPushButton* button, const QPalette& palette);

} // namespace ProminentButton
