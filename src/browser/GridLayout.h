#pragma once
// Geometry of the thumbnail grid: one adaptive column description (as many
// columns as fit at the minimum width, each stretched up to the maximum),
// 14 points between columns and rows, an 18-point inset, the block of columns
// centred. Plain arithmetic so it is tested without a window.
#include <QRectF>
#include <utility>

namespace GridLayout {

constexpr double spacing = 14;
constexpr double inset = 18;
constexpr double largestRequest = 220;

double columnMinimum(double thumbnailSize);
double columnMaximum(double thumbnailSize);
// The side in points asked of the thumbnail loader.
double requestedSide(double thumbnailSize);
// Height of a cell's image area.
double imageAreaHeight(double thumbnailSize);

struct Metrics {
    int columns = 1;
    double columnWidth = 0;
    double rowHeight = 0;
    double originX = 0;  // left edge of the first column
    int rows = 0;
    double contentHeight = 0;

    QRectF cellRect(int index) const;
    // Indices of the cells that intersect [top, bottom), as a half-open range.
    std::pair<int, int> visibleRange(double top, double bottom, int count) const;
};

// rowHeight is the cell's full height (image, label strip and info area).
Metrics compute(double viewportWidth, double thumbnailSize, double cellHeight, int count);

} // namespace GridLayout
