#pragma once
// Colour labels 0..7 (none, red, orange, yellow, green, blue, purple, gray),
// their names, colours and the file-label numbers file managers use.
#include <QColor>
#include <QString>
#include <array>

namespace FinderLabel {

const std::array<QString, 8>& names();
constexpr std::array<int, 8> finderNumbers = {0, 6, 7, 5, 2, 4, 3, 1};
// Display colours by label number; label 0 is transparent.
const std::array<QColor, 8>& colors();
// The label number whose file-label number this is; 0 for any other number.
int appNumber(int finderNumber);

} // namespace FinderLabel
