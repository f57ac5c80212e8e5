// A change of selection in the grid eases out over 0.12 s, cell by cell;
// select-all changes at once.
#include "browser/PhotoGridView.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

PhotoGroupList groups(int n) {
    PhotoGroupList list;
    for (int i = 0; i < n; ++i)
        list.push_back(makePhotoGroup(QString("g%1").arg(i), QString("G%1").arg(i), {QString("/x/G%1.JPG").arg(i)}, 0,
                                      0, CullingFlag::none));
    return list;
}

} // namespace

TEST(GridSelectionAnimation, EaseOutCurve) {
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(0), 0);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(1), 1);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(0.5), 0.875);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(-1), 0);
    EXPECT_DOUBLE_EQ(PhotoGridView::easeOut(2), 1);
    double last = 0;
    for (int i = 1; i <= 20; ++i) {
        const double v = PhotoGridView::easeOut(i / 20.0);
        EXPECT_GT(v, last);
        last = v;
    }
}

TEST(GridSelectionAnimation, ChangedCellsAnimateAndSettle) {
    PhotoGridView grid;
    grid.resize(900, 600);
    grid.show();
    grid.setItems(groups(200));
    grid.setSelectedIDs({"g1"});
    grid.setSelectedIDs({"g2"});
    const auto oldCell = grid.selectionAnimationProgress("g1");
    const auto newCell = grid.selectionAnimationProgress("g2");
    ASSERT_TRUE(oldCell && newCell);
    EXPECT_LT(*newCell, 1.0);
    EXPECT_FALSE(grid.selectionAnimationProgress("g3"));
    grid.repaint();  // paints the mid-animation look without trouble
    TestSupport::spin(PhotoGridView::selectionAnimationMs + 120);
    EXPECT_FALSE(grid.selectionAnimationProgress("g1"));
    EXPECT_FALSE(grid.selectionAnimationProgress("g2"));

    QSet<QString> all;
    for (int i = 0; i < 200; ++i)
        all.insert(QString("g%1").arg(i));
    grid.setSelectedIDs(all);
    EXPECT_FALSE(grid.selectionAnimationProgress("g5"));
}
