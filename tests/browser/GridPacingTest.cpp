// The grid's visible-range diff and the thumbnail pacing it drives: loads a
// moment after a cell stays on screen, drops a few seconds after it leaves,
// one retry of an empty answer, stale answers ignored.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Dispatch.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <gtest/gtest.h>

using TestSupport::spin;
using TestSupport::waitUntil;

namespace {

// Runs a real ContentView on a folder of 200 small files, with the thumbnail loader replaced by
// one that records its requests. The tests read pacing from when requests appear and how many
// there are.
class GridPacingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A copy of the shared services, put back in TearDown so that later tests don't call
        // lambdas that hold a destroyed fixture.
        saved_ = BrowserServices::shared();
        BrowserServices::shared().presentInfoAlert = [](const QString&, const QString&) {};
        // The request is recorded at once but answered in a later turn of the main loop, as a real
        // load would be. That leaves a time in which a cell is loading and its grid can be
        // replaced.
        BrowserServices::shared().loadThumbnailAsync = [this](const QString& path, double side,
                                                               std::function<bool()> still,
                                                               BrowserServices::ThumbnailCompletion done) {
            requests << path;
            sides << side;
            // Taken when the request is made, so changing emptyAnswers later doesn't alter answers
            // already on their way.
            const bool empty = emptyAnswers;
            Dispatch::onMain([done, still, empty] {
                // The still-wanted check runs when the answer is due, not when it was asked for; a
                // load no longer wanted ends with nullopt, the same as an empty answer.
                if (empty || !still())
                    done(std::nullopt);
                else
                    done(QImage(8, 6, QImage::Format_RGB32));
            });
        };
        for (int i = 0; i < 200; ++i)
            TestSupport::writeFile(dir.path(), QString("P%1.JPG").arg(i, 3, 10, QLatin1Char('0')));
        view = std::make_unique<ContentView>();
        view->resize(1200, 800);
        view->show();
        view->controller().loadFolder(dir.path(), true);
        ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
        view->refreshNow();
    }
    void TearDown() override {
        // The view goes first, while the replaced services are still in place.
        view.reset();
        BrowserServices::shared() = saved_;
    }

    // Gives nullptr for an unknown id. The tests use the result directly, so they must pass ids of
    // the loaded folder, such as "p000" for P000.JPG.
    PhotoGroupPtr item(const QString& id) {
        for (const auto& g : view->state().items())
            if (g->id() == id)
                return g;
        return nullptr;
    }

    QTemporaryDir dir;
    std::unique_ptr<ContentView> view;
    QStringList requests;
    QList<double> sides;
    bool emptyAnswers = false;
    BrowserServices saved_;
};

} // namespace

TEST_F(GridPacingTest, VisibleCellsLoadAfterTheirDelayAndOnlyThey) {
    PhotoGridView* grid = view->grid();
    const QStringList visible = grid->visibleIDs();
    ASSERT_FALSE(visible.isEmpty());
    EXPECT_LT(visible.size(), 60);
    EXPECT_EQ(visible.first(), "p000");
    EXPECT_TRUE(requests.isEmpty()) << "nothing before 0.08 s";
    ASSERT_TRUE(waitUntil([&] { return requests.size() == visible.size(); }));
    // The count has already been reached; the extra wait would let a surplus request show up
    // before it is compared again.
    spin(150);
    EXPECT_EQ(requests.size(), visible.size());
    EXPECT_EQ(sides.first(), 178);
    for (const QString& id : visible)
        EXPECT_TRUE(waitUntil([&] { return item(id)->thumbnail().has_value(); }, 1000)) << id.toStdString();
    EXPECT_FALSE(item("p199")->thumbnail());
    for (const QString& id : visible)
        EXPECT_TRUE(view->state().scrollCoordinator()->isVisible(id));
    EXPECT_FALSE(view->state().scrollCoordinator()->isVisible("p199"));
}

TEST_F(GridPacingTest, CellsFlashingPastLoadNothingAndLeftCellsDropTheirThumbnails) {
    PhotoGridView* grid = view->grid();
    const QStringList top = grid->visibleIDs();
    ASSERT_TRUE(waitUntil([&] { return item(top.first())->thumbnail().has_value(); }));
    view->controller().selectSingle(top.first());  // the current item keeps its thumbnail
    view->refreshNow();
    spin(400);  // the scroll to the current item, already at the top
    QElapsedTimer sinceLeaving;
    sinceLeaving.start();
    // Both jumps happen without a turn of the event loop between them, so the middle cells are
    // never on screen long enough for their load delay to run out.
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum() / 2);
    const QStringList middle = grid->visibleIDs();
    grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
    const QStringList bottom = grid->visibleIDs();
    ASSERT_FALSE(middle.isEmpty());
    EXPECT_NE(middle.first(), top.first());
    EXPECT_EQ(bottom.last(), "p199");
    const int before = int(requests.size());
    // The count must grow by exactly the bottom cells. A request from a middle cell would push it
    // past that number and the wait would fail.
    ASSERT_TRUE(waitUntil([&] { return int(requests.size()) == before + int(bottom.size()); }));
    for (const QString& id : middle) {
        if (bottom.contains(id))
            continue;
        EXPECT_FALSE(requests.contains(dir.path() + "/" + item(id)->displayName() + ".JPG")) << id.toStdString();
    }
    while (sinceLeaving.elapsed() < 3000)
        spin(50);
    if (sinceLeaving.elapsed() < 5500) {  // a very busy machine may already be past the delay
        EXPECT_TRUE(item(top.last())->thumbnail()) << "kept for 6 s after leaving";
    }
    // At least 3 s have passed since leaving, so 4.5 s more reaches 7.5 s, beyond the 6 s for
    // which a thumbnail is kept. The last cell of the top is used because the first is current and
    // exempt.
    ASSERT_TRUE(waitUntil([&] { return !item(top.last())->thumbnail(); }, 4500));
    EXPECT_TRUE(item(top.first())->thumbnail()) << "the current item keeps its thumbnail";
    EXPECT_TRUE(item("p199")->thumbnail());
}

TEST_F(GridPacingTest, AnEmptyAnswerIsRetriedOnceThenMarkedFailed) {
    // SetUp's view has already been loading with good answers, so it is dropped and the record
    // cleared before a new view starts with empty ones.
    view.reset();
    requests.clear();
    emptyAnswers = true;
    view = std::make_unique<ContentView>();
    view->resize(1200, 800);
    view->show();
    view->controller().loadFolder(dir.path(), true);
    ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
    view->refreshNow();
    const QString first = view->grid()->visibleIDs().first();
    ASSERT_TRUE(waitUntil([&] { return item(first)->loadFailed(); }));
    // One first try and one retry; the failed mark comes only after the second empty answer.
    EXPECT_EQ(requests.count(dir.path() + "/P000.JPG"), 2);
    EXPECT_FALSE(item(first)->thumbnailLoading());
}

TEST_F(GridPacingTest, AnswersForAReplacedGridChangeNothing) {
    // Holding the old groups keeps them alive after the reload, so a late answer written to them
    // would be seen.
    const auto old = view->state().items();
    ASSERT_TRUE(waitUntil([&] { return !requests.isEmpty(); }));
    view->controller().loadFolder(dir.path(), false);  // a new coordinator and new group objects
    ASSERT_TRUE(waitUntil([&] { return !view->state().isLoading(); }));
    spin(100);
    for (const auto& g : old)
        EXPECT_FALSE(g->thumbnailLoading() && g->thumbnail());
    view->refreshNow();
    ASSERT_TRUE(waitUntil([&] { return item("p000")->thumbnail().has_value(); }));
}

TEST_F(GridPacingTest, ANewCurrentItemIsScrolledToTheMiddle) {
    PhotoGridView* grid = view->grid();
    view->controller().moveSelection(1);  // no current item: the first one, already in view
    view->refreshNow();
    view->state().setSelectedID(QString("p150"));
    view->refreshNow();
    ASSERT_TRUE(waitUntil([&] { return grid->visibleIDs().contains("p150"); }));
    // Longer than the 0.25 s scroll, because the cell comes into view before the scroll has come
    // to rest.
    spin(400);
    // cellRect is in content coordinates; taking off the scroll value gives the place in the
    // viewport.
    const QRectF cell = grid->cellRect(150).translated(0, -grid->verticalScrollBar()->value());
    EXPECT_NEAR(cell.center().y(), grid->viewport()->height() / 2.0, 2.0);
}

TEST_F(GridPacingTest, ClosingTheWorkspaceReloadsOnlyVisibleCellsThatLostTheirThumbnail) {
    const QStringList visible = view->grid()->visibleIDs();
    ASSERT_TRUE(waitUntil([&] { return item(visible.last())->thumbnail().has_value(); }));
    view->state().setShowCullingWorkspace(true);
    // Puts one visible cell in the state of a lost thumbnail with a failed load, while the others
    // keep theirs. Closing the workspace must then ask for this one alone and clear its failed
    // mark.
    item(visible.first())->setThumbnail(std::nullopt);
    item(visible.first())->setLoadFailed(true);
    const int before = int(requests.size());
    view->state().setShowCullingWorkspace(false);
    // Checked without waiting: the reload is requested during the call that closes the workspace,
    // not after the usual delay.
    EXPECT_EQ(int(requests.size()), before + 1);
    EXPECT_EQ(requests.last(), dir.path() + "/P000.JPG");
    EXPECT_FALSE(item(visible.first())->loadFailed());
    ASSERT_TRUE(waitUntil([&] { return item(visible.first())->thumbnail().has_value(); }));
}
