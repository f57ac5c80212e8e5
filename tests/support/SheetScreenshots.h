#pragma once
// What the sheet widget tests share for looking at a sheet: a PNG of a widget
// when VELMORINE_SCREENSHOTS names a folder, and a dark palette to show it in.
#include <QPalette>
#include <QString>

class QWidget;

// Saves w as <name>.png in $VELMORINE_SCREENSHOTS; does nothing when unset.
void saveShot(QWidget& w, const QString& name);
QPalette darkPalette();
