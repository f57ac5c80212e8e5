/*
 * Pins down the grid's geometry as plain arithmetic, with no widget involved. The first test goes
 * from thumbnail size to column limits and then to a whole layout; the second asks such a layout
 * which cells a vertical band touches.
 */
#include "browser/GridLayout.h"

#include <gtest/gtest.h>

TEST(GridLayout, AdaptiveColumnsFollowTheThumbnailSize) {
    // The results fit a minimum of max(150, size) and a maximum of max(178, size + 40): size 100
    // gives 150 and 178, size 300 gives 300 and 340.
    EXPECT_EQ(GridLayout::columnMinimum(178), 178);
    EXPECT_EQ(GridLayout::columnMaximum(178), 218);
    EXPECT_EQ(GridLayout::columnMinimum(100), 150);
    EXPECT_EQ(GridLayout::columnMaximum(100), 178);
    EXPECT_EQ(GridLayout::columnMinimum(300), 300);
    EXPECT_EQ(GridLayout::columnMaximum(300), 340);
    EXPECT_EQ(GridLayout::requestedSide(300), 220);
    EXPECT_EQ(GridLayout::requestedSide(178), 178);
    EXPECT_EQ(GridLayout::imageAreaHeight(100), 118);
    EXPECT_DOUBLE_EQ(GridLayout::imageAreaHeight(178), 145.96);

    // 960 wide: (960 - 36 + 14) / (178 + 14) = 4.88 -> 4 columns of (924 - 42) / 4 = 220.5, capped at 218.
    const auto m = GridLayout::compute(960, 178, 200, 10);
    EXPECT_EQ(m.columns, 4);
    EXPECT_EQ(m.columnWidth, 218);
    EXPECT_DOUBLE_EQ(m.originX, (960 - (4 * 218 + 3 * 14)) / 2.0);  // centred
    EXPECT_EQ(m.rows, 3);
    EXPECT_EQ(m.contentHeight, 36 + 3 * 200 + 2 * 14);
    // Narrow: one column, never below its minimum.
    const auto narrow = GridLayout::compute(100, 178, 200, 3);
    EXPECT_EQ(narrow.columns, 1);
    EXPECT_EQ(narrow.columnWidth, 178);
}

TEST(GridLayout, VisibleRangeCoversRowsReachingIntoTheBand) {
    const auto m = GridLayout::compute(960, 178, 200, 22);  // 4 columns, rows at 18, 232, 446, ...
    EXPECT_EQ(m.visibleRange(0, 100, 22), (std::pair<int, int>{0, 4}));
    EXPECT_EQ(m.visibleRange(0, 233, 22), (std::pair<int, int>{0, 8}));
    EXPECT_EQ(m.visibleRange(219, 231, 22), (std::pair<int, int>{0, 0}));  // only the gap between rows
    // The range is half open and ends at the item count: row 5 starts at cell 20, and with 22
    // items the end is 22, not 24.
    EXPECT_EQ(m.visibleRange(1200, 1500, 22), (std::pair<int, int>{20, 22}));  // last, partial row
    EXPECT_EQ(m.visibleRange(0, 100, 0), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(m.cellRect(5).topLeft(), QPointF(m.originX + 218 + 14, 18 + 214));
}
