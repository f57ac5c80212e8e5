/*
 * Works out the grid's columns and rows from the viewport width, then places cells and finds the
 * visible ones by arithmetic alone. compute() must fill the Metrics first, as cellRect() and
 * visibleRange() divide by its columns and row pitch.
 */
#include "browser/GridLayout.h"

#include <algorithm>
#include <cmath>

namespace GridLayout {

double columnMinimum(double thumbnailSize) { return std::max(thumbnailSize, 150.0); }
// Stays above columnMinimum() for every size, which std::clamp in compute() requires.
double columnMaximum(double thumbnailSize) { return std::max(thumbnailSize + 40.0, 178.0); }
double requestedSide(double thumbnailSize) { return std::min(thumbnailSize, largestRequest); }
double imageAreaHeight(double thumbnailSize) { return std::max(thumbnailSize * 0.82, 118.0); }

QRectF Metrics::cellRect(int index) const {
    const int row = index / columns;
    const int column = index % columns;
    return QRectF(originX + column * (columnWidth + spacing), inset + row * (rowHeight + spacing), columnWidth,
                  rowHeight);
}

std::pair<int, int> Metrics::visibleRange(double top, double bottom, int count) const {
    if (count <= 0 || bottom <= top)
        return {0, 0};
    const double pitch = rowHeight + spacing;
    // A row is visible when its cells reach into the band; the spacing below a row is not part of it.
    int firstRow = static_cast<int>(std::floor((top - inset + spacing) / pitch));
    // With rows 200 high the pitch is 214 and row 1 starts at 232: a bottom of 232 gives row 0 as
    // the last, 233 gives row 1.
    int lastRow = static_cast<int>(std::ceil((bottom - inset) / pitch)) - 1;
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, rows - 1);
    if (lastRow < firstRow)
        return {0, 0};
    const int first = firstRow * columns;
    const int last = std::min(count, (lastRow + 1) * columns);
    return first < last ? std::pair<int, int>{first, last} : std::pair<int, int>{0, 0};
}

Metrics compute(double viewportWidth, double thumbnailSize, double cellHeight, int count) {
    Metrics m;
    const double minimum = columnMinimum(thumbnailSize);
    const double maximum = columnMaximum(thumbnailSize);
    const double available = std::max(0.0, viewportWidth - 2 * inset);
    // n columns have n - 1 gaps, so one spacing is added to both sides of the division. For width
    // 500 and size 160, 478 / 174 gives 2 columns; the stretched 225 is cut to 200, and the
    // 414-wide block starts at 43.
    m.columns = std::max(1, static_cast<int>(std::floor((available + spacing) / (minimum + spacing))));
    const double stretched = (available - spacing * (m.columns - 1)) / m.columns;
    m.columnWidth = std::clamp(stretched, minimum, maximum);
    const double blockWidth = m.columns * m.columnWidth + (m.columns - 1) * spacing;
    m.originX = std::max(inset, (viewportWidth - blockWidth) / 2);
    m.rowHeight = cellHeight;
    m.rows = count > 0 ? (count + m.columns - 1) / m.columns : 0;
    m.contentHeight = m.rows > 0 ? 2 * inset + m.rows * cellHeight + (m.rows - 1) * spacing : 0;
    return m;
}

} // namespace GridLayout
