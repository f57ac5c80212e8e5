/*
 * Pure arithmetic from an index or count to pixels, with no state, so drawing, hit testing and
 * scrolling can all work from the same numbers.
 */
#include "browser/SubfolderStripLayout.h"

#include <algorithm>

namespace SubfolderStripLayout {

bool isVertical(const QString& stored) { return stored == QLatin1String(vertical); }

int listHeight(int subfolderCount, bool isVerticalLayout) {
    if (!isVerticalLayout)
        return horizontalHeight;
    // Two folders give 2 * 57 = 114 and three give 171; four would give 228 and are capped at 172.
    // A negative count counts as 0.
    return std::min(std::max(subfolderCount, 0) * verticalStep, verticalCap);
}

QRect cardRect(int index, bool isVerticalLayout, int extent) {
    if (isVerticalLayout)
        return QRect(inset, index * (verticalRowHeight + verticalSpacing), std::max(0, extent - 2 * inset),
                     verticalRowHeight);
    // Centred vertically in the row above the bottom inset.
    const int top = std::max(0, (extent - inset - horizontalCardHeight) / 2);
    // With an extent of 84, top is (84 - 2 - 80) / 2 = 1; card 1 starts at x = 2 + 202 = 204.
    return QRect(inset + index * (horizontalCardWidth + horizontalSpacing), top, horizontalCardWidth,
                 horizontalCardHeight);
}

int contentLength(int subfolderCount, bool isVerticalLayout) {
    if (subfolderCount <= 0)
        return 0;
    if (isVerticalLayout)
        return subfolderCount * verticalRowHeight + (subfolderCount - 1) * verticalSpacing;
    return 2 * inset + subfolderCount * horizontalCardWidth + (subfolderCount - 1) * horizontalSpacing;
}

} // namespace SubfolderStripLayout
