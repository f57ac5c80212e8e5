#pragma once
// The plainest pieces every sheet builds its text and sections from, for the
// folders that cannot reach the drive sheets' own parts.
#include <QFont>

class QColor;
class QFrame;
class QWidget;

namespace SheetBasics {

// A copy of the font at a pixel size and weight.
QFont pixelFont(const QFont& base, int px, QFont::Weight weight = QFont::Normal);
// A plain horizontal line between sections.
QFrame* divider(QWidget* parent);
// Draws the widget's text in a colour (its window-text and text roles).
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace SheetBasics
