// The strip's offset table: uneven rows where scenes open, and the visible
// range found by search over 5,000 entries.
#include "workspace/filmstrip/FilmstripLayout.h"

#include <gtest/gtest.h>

using namespace FilmstripLayout;

TEST(FilmstripLayoutTest, ScenesMakeRowsUneven) {
    const double header = 10;
    const Table t = compute(4, {0, 2}, header);
    // First entry: header without top padding, 4 to its cell.
    EXPECT_EQ(t.cellRect(0), QRectF(9, header + 4, 198, 120));
    EXPECT_EQ(t.headerRect(0), QRectF(9, 0, 198, header));
    // Second: 7 below the first cell, no header.
    EXPECT_DOUBLE_EQ(t.cellRect(1).top(), header + 4 + 120 + 7);
    EXPECT_TRUE(t.headerRect(1).isNull());
    // Third opens a scene: 6 of top padding, the header, 4.
    const double entry2 = t.cellRect(1).bottom() + 7;
    EXPECT_DOUBLE_EQ(t.headerRect(2).top(), entry2 + 6);
    EXPECT_DOUBLE_EQ(t.cellRect(2).top(), entry2 + 6 + header + 4);
    EXPECT_DOUBLE_EQ(t.contentHeight, t.cellRect(3).bottom() + 10);
    EXPECT_EQ(compute(0, {}, header).contentHeight, 0);
}

TEST(FilmstripLayoutTest, VisibleRangeAndHitTestOverFiveThousandScenes) {
    std::vector<int> starts(5000);
    for (int i = 0; i < 5000; ++i)
        starts[static_cast<size_t>(i)] = i;  // undated: a scene each
    const Table t = compute(5000, starts, 10);
    const double top = t.cellRect(2500).top() + 30;
    const auto [first, last] = t.visibleRange(top, top + 800);
    EXPECT_EQ(first, 2500);
    EXPECT_GT(last, first + 4);
    for (int i = first; i < last; ++i)
        EXPECT_TRUE(t.entryRect(i).intersects(QRectF(0, top, 216, 800))) << i;
    EXPECT_FALSE(t.entryRect(last).intersects(QRectF(0, top, 216, 800)));
    EXPECT_FALSE(t.entryRect(first - 1).intersects(QRectF(0, top, 216, 800)));

    const QRectF c = t.cellRect(4999);
    EXPECT_EQ(t.cellAt(c.center().x(), c.center().y()), 4999);
    EXPECT_EQ(t.cellAt(c.center().x(), t.headerRect(4999).center().y()), -1);
    EXPECT_EQ(t.cellAt(3, c.center().y()), -1);
    EXPECT_EQ(t.visibleRange(t.contentHeight + 10, t.contentHeight + 500).first, 5000);
}

TEST(FilmstripLayoutTest, CentringStaysInsideTheContent) {
    const Table t = compute(100, {0}, 10);
    EXPECT_EQ(t.centredOffset(0, 600), 0);
    EXPECT_DOUBLE_EQ(t.centredOffset(50, 600), t.cellRect(50).center().y() - 300);
    EXPECT_DOUBLE_EQ(t.centredOffset(99, 600), t.contentHeight - 600);
}
