/*
 * Turns a photo count and the scene starts into running vertical offsets, then answers geometry
 * questions from them. compute fills parallel arrays with one slot per entry, and the rectangle,
 * range, hit-test and centring methods read those arrays without changing them. Both offset arrays
 * ascend, which the binary searches in visibleRange rely on.
 */
#include "workspace/filmstrip/FilmstripLayout.h"

#include <algorithm>

namespace FilmstripLayout {

Table compute(int count, const std::vector<int>& sceneStarts, double headerHeight, double width) {
    Table t;
    t.width = width;
    const auto n = static_cast<size_t>(std::max(0, count));
    t.entryTops.resize(n);
    t.cellTops.resize(n);
    t.opensScene.assign(n, false);
    // Starts outside the list are skipped, and a repeated start sets the same flag again.
    for (int start : sceneStarts) {
        if (start >= 0 && start < count)
            t.opensScene[static_cast<size_t>(start)] = true;
    }
    double y = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0)
            y += entrySpacing;
        t.entryTops[i] = y;
        // With headerHeight 10 and scenes at 0 and 2, the entry tops are 0, 141, 268, the cell
        // tops 14, 141, 288, and contentHeight is 418.
        if (t.opensScene[i])
            y += (i == 0 ? 0 : headerTopPadding) + headerHeight + headerSpacing;
        t.cellTops[i] = y;
        y += cellHeight;
    }
    t.contentHeight = n == 0 ? 0 : y + bottomPadding;
    return t;
}

QRectF Table::cellRect(int index) const {
    if (index < 0 || index >= count())
        return {};
    return QRectF(horizontalPadding, cellTops[static_cast<size_t>(index)], width - 2 * horizontalPadding, cellHeight);
}

QRectF Table::headerRect(int index) const {
    if (index < 0 || index >= count() || !opensScene[static_cast<size_t>(index)])
        return {};
    const double bottom = cellTops[static_cast<size_t>(index)] - headerSpacing;
    const double top = entryTops[static_cast<size_t>(index)] + (index == 0 ? 0 : headerTopPadding);
    return QRectF(horizontalPadding, top, width - 2 * horizontalPadding, bottom - top);
}

QRectF Table::entryRect(int index) const {
    if (index < 0 || index >= count())
        return {};
    const double top = entryTops[static_cast<size_t>(index)];
    return QRectF(horizontalPadding, top, width - 2 * horizontalPadding,
                  cellTops[static_cast<size_t>(index)] + cellHeight - top);
}

std::pair<int, int> Table::visibleRange(double top, double bottom) const {
    if (count() == 0 || bottom <= top)
        return {0, 0};
    // First entry whose bottom lies below `top`.
    auto firstIt = std::upper_bound(cellTops.begin(), cellTops.end(), top - cellHeight);
    const int first = static_cast<int>(firstIt - cellTops.begin());
    // First entry that begins at or after `bottom`.
    auto lastIt = std::lower_bound(entryTops.begin(), entryTops.end(), bottom);
    const int last = static_cast<int>(lastIt - entryTops.begin());
    return {std::min(first, last), last};
}

int Table::cellAt(double x, double y) const {
    const auto [first, last] = visibleRange(y, y + 1);
    for (int i = first; i < last; ++i) {
        // The range also holds an entry when the point is on its header, so the cell itself is
        // tested.
        if (cellRect(i).contains(x, y))
            return i;
    }
    return -1;
}

double Table::centredOffset(int index, double viewportHeight) const {
    const QRectF r = cellRect(index);
    if (r.isNull())
        return 0;
    const double maxOffset = std::max(0.0, contentHeight - viewportHeight);
    // Near the ends the cell can't be centred: a cell centre at 348 in a 200 high viewport asks
    // for 248, but content of 418 stops it at 218.
    return std::clamp(r.center().y() - viewportHeight / 2.0, 0.0, maxOffset);
}

} // namespace FilmstripLayout
