#pragma once
// Geometry of the subfolder strip: which layout a stored value gives, how tall
// the list is, and where each card sits, so only visible cards are drawn.
#include <QRect>
#include <QString>

namespace SubfolderStripLayout {

constexpr const char* horizontal = "horizontal";
constexpr const char* vertical = "vertical";

constexpr int inset = 2;                    // left, right and bottom of the list
// The list is 57 points per row (capped), so a row and its spacing take
// exactly that: 42 points of content with 4 above and below, then 7 apart.
// Taller rows would make two or three rows scroll by a few points.
constexpr int verticalRowHeight = 42 + 8;
constexpr int verticalSpacing = 7;
constexpr int verticalStep = verticalRowHeight + verticalSpacing;
constexpr int verticalCap = 172;
constexpr int horizontalCardWidth = 168 + 24;
constexpr int horizontalCardHeight = 62 + 18;
constexpr int horizontalSpacing = 10;
constexpr int horizontalHeight = 84;

// Only "vertical" gives the vertical list.
bool isVertical(const QString& stored);
// The height of the list's scroll area.
int listHeight(int subfolderCount, bool vertical);
// Card i within content of the given width (vertical) or height (horizontal).
QRect cardRect(int index, bool vertical, int extent);
// The scrolling length of the content: its height (vertical) or width (horizontal).
int contentLength(int subfolderCount, bool vertical);

} // namespace SubfolderStripLayout
