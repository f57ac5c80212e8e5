#pragma once
// Small pieces the browser's views share.
#include <QColor>
#include <QFont>
#include <QString>

class QFrame;
class QWidget;

namespace ViewHelpers {

// A copy of the font at a size in pixels (one point is one pixel here).
QFont pixelFont(const QFont& base, int px, QFont::Weight weight = QFont::Normal);
// The last component of a folder path; "/" for the root.
QString folderName(const QString& folder);
// The colour as a style-sheet value with its alpha.
QString rgba(const QColor& c);
// A one-pixel line; its colour comes from the parent's palette.
QFrame* divider(QWidget* parent);

} // namespace ViewHelpers
