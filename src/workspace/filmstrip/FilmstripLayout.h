#pragma once
// Geometry of the filmstrip: one entry per shown photo, a scene header above
// the entries that open a scene, so rows are uneven. The offsets are a table
// built once per layout pass; finding what a scroll position shows is a
// binary search, so a strip of 5,000 entries costs nothing until drawn.
#include <QRectF>
#include <utility>
#include <vector>

namespace FilmstripLayout {

constexpr double columnWidth = 216;
constexpr double horizontalPadding = 9;
constexpr double bottomPadding = 10;
constexpr double entrySpacing = 7;
constexpr double headerSpacing = 4;     // scene header to its cell
constexpr double headerTopPadding = 6;  // none for the strip's first entry
constexpr double cellPadding = 4;
constexpr double pictureWidth = 178;
constexpr double pictureHeight = 112;
constexpr double cellHeight = pictureHeight + 2 * cellPadding;

struct Table {
    // Per entry, in content coordinates.
    std::vector<double> entryTops;
    std::vector<double> cellTops;
    std::vector<bool> opensScene;
    double contentHeight = 0;
    double width = columnWidth;

    int count() const { return static_cast<int>(cellTops.size()); }
    QRectF cellRect(int index) const;
    // The header's text line above the cell; empty when the entry opens no scene.
    QRectF headerRect(int index) const;
    // The whole entry: header (with its top padding) and cell.
    QRectF entryRect(int index) const;
    // Entries that intersect [top, bottom), as a half-open range.
    std::pair<int, int> visibleRange(double top, double bottom) const;
    // The entry whose cell holds the point, or -1.
    int cellAt(double x, double y) const;
    // The scroll offset that centres the entry's cell in a viewport this high.
    double centredOffset(int index, double viewportHeight) const;
};

// sceneStarts: ascending positions that open a scene; headerHeight: one text
// line of the header's font.
Table compute(int count, const std::vector<int>& sceneStarts, double headerHeight, double width = columnWidth);

} // namespace FilmstripLayout
