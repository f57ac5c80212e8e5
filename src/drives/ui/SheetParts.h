#pragma once
// Small pieces the drive and ship sheets share: text at a pixel size and
// weight (fonts from SheetBasics), secondary text, section captions, dividers, symbol labels, the
// two-column frame and its close button.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>

class QDialog;
class QFrame;
class QToolButton;
class QWidget;

namespace SheetParts {

// A label at a pixel size and weight; secondary text at the theme's 55 %.
QLabel* text(const QString& content, int px, QFont::Weight weight, bool secondary, QWidget* parent);
// A caption such as "DRIVE" or "APLIKASI EDIT": 10 px bold, secondary.
QLabel* caption(const QString& content, QWidget* parent);
// A one-pixel line, horizontal or vertical.
QFrame* divider(QWidget* parent, bool vertical = false);
// The sheet's frame: the header over two columns (the right one takes the
// spare width), the footer below, with dividing lines between them.
void layOutColumns(QDialog* sheet, QWidget* header, QWidget* left, QWidget* right, QWidget* footer);
// The header's borderless close button ("Tutup"); the sheet gives its icon.
QToolButton* closeButton(const QString& objectName, int iconSide, QWidget* parent);
// A label showing a symbol of the sheets' set, square, in a colour.
QLabel* symbol(const QString& name, int px, const QColor& color, QWidget* parent);
// The colour as a style-sheet value with its alpha.
QString rgba(const QColor& c);
// The palette's text colour at a given opacity.
QColor primaryAt(const QWidget* widget, double opacity);

} // namespace SheetParts
