// The filmstrip, tabs, chips, selection controls, reset, rail, crop panel and
// inspector inside the workspace, driven as a person would, over fake
// services.
#include "workspace/WorkspaceFakes.h"
#include "app/WidgetTestHome.h"
#include "workspace/filmstrip/ColorChipsView.h"
#include "workspace/panels/CropCompositionPanel.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/filmstrip/FilmstripColumn.h"
#include "workspace/filmstrip/FilmstripView.h"
#include "workspace/panels/InspectorPanel.h"
#include "workspace/filmstrip/MediaTabsView.h"
#include "workspace/filmstrip/SelectedPhotosControls.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {

// A shown workspace window over fake services, with what it asks of them recorded. The lambdas
// handed to the view keep this, so the struct has to stay where it was built; the view is the last
// member, so it is destroyed before the fakes and lists it uses.
struct Workspace {
    WorkspaceFakes fakes;
    std::vector<QString> thumbnailRequests;
    std::vector<double> thumbnailSizes;
    // The groups handed over and whether they are to be moved (true) or copied (false), one entry
    // for each call.
    std::vector<std::pair<PhotoGroupList, bool>> transfers;
    std::unique_ptr<CullingWorkspaceView> view;

    explicit Workspace(PhotoGroupList items, std::optional<QString> initial = std::nullopt) {
        CullingWorkspaceServices services = fakes.services();
        // Records the request and never calls the completion, so no thumbnail arrives and the
        // tests can count requests alone.
        services.loadThumbnailAsync = [this](const QString& path, double size, std::function<bool()>,
                                             CullingWorkspaceServices::ImageCompletion) {
            thumbnailRequests.push_back(path);
            thumbnailSizes.push_back(size);
        };
        CullingWorkspaceInputs in = fakes.inputs(std::move(items), std::move(initial));
        in.onTransfer = [this](const PhotoGroupList& groups, bool isMove) { transfers.push_back({groups, isMove}); };
        view = std::make_unique<CullingWorkspaceView>(std::move(in), services, nullptr);
        view->resize(1500, 900);
        view->show();
    }
    CullingWorkspaceState& s() { return view->state(); }
    CullingWorkspaceModel& m() { return view->model(); }
    FilmstripView* strip() { return view->findChild<FilmstripView*>(); }
    // The cell's rectangle is in viewport coordinates, so it is read after the scroll; taken
    // before it, the click would land on another row or outside the viewport.
    void clickCell(int index, Qt::KeyboardModifiers mods = {}) {
        FilmstripView* st = strip();
        st->scrollToCentre(index, false);
        QTest::mouseClick(st->viewport(), Qt::LeftButton, mods, st->cellViewportRect(index).center());
    }
    // Events are processed on both sides of the drain: work already queued runs first, and
    // whatever the drain queues in turn is handled before the caller looks.
    void settle() {
        QCoreApplication::processEvents();
        fakes.drain();
        QCoreApplication::processEvents();
    }
};

// Builds groups "p000", "p001" and so on, padded to three digits so that the order of the names
// matches the index. Indexes 0, 4, 8 and so on carry colour label 1, the others none, and no group
// has a flag.
PhotoGroupList shoot(int count) {
    PhotoGroupList items;
    for (int i = 0; i < count; ++i)
        items.push_back(testGroup(QString("p%1").arg(i, 3, 10, QLatin1Char('0')), {}, i % 4 == 0 ? 1 : 0,
                                  CullingFlag::none, i * 20.0));
    return items;
}

} // namespace

// QtTest runs the private slots one by one. Each builds its own Workspace, so no selection, filter
// or recorded call carries over from one to the next.
class WorkspacePartsQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

private slots:
    void ctrlClicksThenPDecidesTheSelection() {
        Workspace w(shoot(40));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QVERIFY(w.strip());
        QCOMPARE(int(w.strip()->items().size()), 40);
        w.clickCell(3, Qt::ControlModifier);
        w.clickCell(5, Qt::ControlModifier);
        // The two Ctrl clicks leave 3 and 5 selected with the anchor on 5. Shift then replaces the
        // selection with the run from the anchor to 7, so p003 drops out and the anchor stays
        // where it was.
        w.clickCell(7, Qt::ShiftModifier);
        QCOMPARE(w.s().selectedIDs(), QSet<QString>({"p005", "p006", "p007"}));
        QCOMPARE(w.s().selectionAnchorID(), std::optional<QString>("p005"));
        QCOMPARE(w.s().currentIndex(), 7);
        QVERIFY(w.s().workspaceFocused());
        auto* column = w.view->findChild<FilmstripColumn*>();
        QVERIFY(column->selectedLabel()->isVisible());
        QCOMPARE(column->selectedLabel()->text(), QString("3 dipilih"));
        // The top bar's controls count the same.
        auto* controls = w.view->findChild<SelectedPhotosControls*>();
        QVERIFY(w.view->selectionControlsPlace()->isVisible());
        QCOMPARE(controls->countLabel()->text(), QString("3 dipilih"));

        // One key press writes the flag once for each selected group, in display order. The
        // current index stays at 7: deciding a selection does not step to the next photo.
        QVERIFY(w.m().handleKey(Qt::Key_P, {}, "p"));
        std::vector<std::pair<QString, CullingFlag>> expected = {
            {"p005", CullingFlag::pick}, {"p006", CullingFlag::pick}, {"p007", CullingFlag::pick}};
        QCOMPARE(w.fakes.flags, expected);
        QCOMPARE(w.s().currentIndex(), 7);

        // Copy hands the selection on show, in display order.
        controls->copyButton()->click();
        QCOMPARE(w.transfers.size(), size_t(1));
        QCOMPARE(ids(w.transfers[0].first), QStringList({"p005", "p006", "p007"}));
        QVERIFY(!w.transfers[0].second);
        controls->moveButton()->click();
        QVERIFY(w.transfers[1].second);

        // "Batal" in the strip's header clears the selection; the controls go.
        column->cancelButton()->click();
        QVERIFY(w.s().selectedIDs().isEmpty());
        QVERIFY(!w.view->selectionControlsPlace()->isVisible());
    }

    void aClickLoadsAtOnceWithoutScrollingAKeyScrolls() {
        Workspace w(shoot(300));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        FilmstripView* st = w.strip();
        st->scrollToCentre(0, false);
        // Read after the strip is put at the top, so that any difference later comes from the
        // click. Cell 2 is already in sight, and choosing it must not make the strip jump under
        // the pointer.
        const int before = st->verticalScrollBar()->value();
        QTest::mouseClick(st->viewport(), Qt::LeftButton, {}, st->cellViewportRect(2).center());
        QCOMPARE(w.s().currentIndex(), 2);
        QVERIFY(!w.s().suppressNextAutoScroll());  // consumed by the change
        QCOMPARE(st->verticalScrollBar()->value(), before);
        QVERIFY(!w.fakes.loader.requests.empty());  // at once, no wait
        QCOMPARE(w.fakes.loader.requests.back().path, QString("/photos/p002.jpg"));

        // Twelve steps from index 2 end on 14. Unlike the click, these moves bring the current
        // cell to the middle of the strip, within 3 pixels; the check retries because the scroll
        // may still be under way.
        for (int i = 0; i < 12; ++i)
            w.m().moveNext();
        QTRY_VERIFY(std::abs(st->cellViewportRect(14).center().y() - st->viewport()->height() / 2) <= 3);
    }

    void cellsLoadTheirThumbnailsAfterStayingOnScreen() {
        Workspace w(shoot(300));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QTRY_VERIFY(!w.thumbnailRequests.empty());
        const QStringList visible = w.strip()->visibleIDs();
        // The total settles at the number of cells in sight, so none of them asks twice and none
        // outside the viewport asks at all.
        QTRY_COMPARE(int(w.thumbnailRequests.size()), visible.size());
        QCOMPARE(w.thumbnailSizes.front(), 150.0);
        // A fast pass to the end loads nothing on the way.
        const size_t loaded = w.thumbnailRequests.size();
        QScrollBar* bar = w.strip()->verticalScrollBar();
        // The loop never returns to the event loop, so the cells passed on the way do not stay on
        // screen long enough to ask for a thumbnail.
        for (int v = 0; v < bar->maximum(); v += bar->pageStep())
            bar->setValue(v);
        bar->setValue(bar->maximum());
        QTest::qWait(200);
        // The wait lets the cells at the end make their requests. The total may grow by just those
        // in sight there; one request from a cell passed on the way would break the equality.
        // Their IDs start with "p2" because the last of 300 groups is p299.
        QCOMPARE(w.thumbnailRequests.size(), loaded + w.strip()->visibleIDs().size());
        QVERIFY(w.thumbnailRequests.back().startsWith("/photos/p2"));
    }

    void chipsCountByTabAndNarrowTheList() {
        PhotoGroupList items = {testGroup("a", {"a.nef", "a.jpg"}, 1), testGroup("b", {"b.jpg"}, 1),
                                testGroup("c", {"c.nef"}, 5), testGroup("d", {"d.jpg"}, 0, CullingFlag::reject)};
        Workspace w(items);
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto* chips = w.view->findChild<ColorChipsView*>();
        auto* tabs = w.view->findChild<MediaTabsView*>();
        QVERIFY(chips && tabs);
        QCOMPARE(tabs->countLabel()->text(), QString("4 file/kelompok"));
        // Set first to show that choosing a label puts the flag filter back to all. Were rejected
        // kept, label 1 would leave nothing, since the one rejected group, "d", has no label.
        w.s().setFilter(WorkspaceFilter::rejected);
        QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(1).center());
        QCOMPARE(w.s().activeLabelFilters(), QSet<int>({1}));
        QCOMPARE(w.s().filter(), WorkspaceFilter::all);
        QCOMPARE(w.s().currentIndex(), 0);
        QCOMPARE(ids(w.m().displayItems()), QStringList({"a", "b"}));
        // Choosing labels selects what is left on show.
        QCOMPARE(w.s().selectedIDs(), QSet<QString>({"a", "b"}));
        // The list and the selection are checked straight after the click, but the count label is
        // read after the event loop has turned.
        w.settle();
        QCOMPARE(tabs->countLabel()->text(), QString("2 file/kelompok"));

        // The RAW tab counts the RAW copies.
        tabs->tab(PhotoFileTypeFilter::raw)->click();
        QCOMPARE(w.s().mediaFilter(), PhotoFileTypeFilter::raw);
        // "b" goes because it has no RAW file, and "c" because its label is 5 while chip 1 is
        // still on. That leaves "a", with its NEF.
        QCOMPARE(ids(w.m().displayItems()), QStringList({"a"}));
        w.settle();
        // A second click on the same chip takes label 1 out of the filter, so "c" comes back
        // beside "a" while the RAW tab still holds.
        QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(1).center());  // off again
        QCOMPARE(ids(w.m().displayItems()), QStringList({"a", "c"}));

        // A chip that leaves nothing: the inspector says so.
        w.s().setShowInfo(true);
        // The RAW groups carry labels 1 and 5, so chip 7 matches neither and the list becomes
        // empty.
        QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(7).center());
        QVERIFY(w.m().displayItems().empty());
        w.settle();
        auto* inspector = w.view->findChild<InspectorPanel*>();
        QVERIFY(w.view->inspectorPanel()->isVisible());
        QVERIFY(inspector->showsEmptyState());
    }

    void resetClearsEveryLabelThroughTheWindowAndKeepsFlags() {
        PhotoGroupList items = {testGroup("a", {"a.nef", "a.jpg"}, 1, CullingFlag::pick), testGroup("b", {}, 0),
                                testGroup("c", {}, 3, CullingFlag::reject), testGroup("d", {}, 3)};
        Workspace w(items);
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        // Going to the RAW tab and back puts a second object for "a" into play. The reset must
        // still write the label of "a" once, not once for each copy.
        w.s().setMediaFilter(PhotoFileTypeFilter::raw);  // a RAW copy of "a"
        w.s().setMediaFilter(PhotoFileTypeFilter::all);
        w.s().setActiveLabelFilters({3});
        w.s().setCurrentIndex(1);
        auto* reset = w.view->findChild<ResetLabelsButton*>();
        QVERIFY(reset->isEnabled());
        QTest::mouseClick(reset, Qt::LeftButton);
        QVERIFY(w.s().showResetLabelsConfirmation());
        QMessageBox* box = nullptr;
        // The dialog need not exist when the click returns, so the lookup is repeated until it
        // appears among the view's children.
        QTRY_VERIFY((box = w.view->findChild<QMessageBox*>()) != nullptr);
        // Three photos carry a label: "a", "c" and "d". The count covers the whole set, although
        // the filter on label 3 leaves just "c" and "d" on show.
        QVERIFY(box->informativeText().contains("pada 3 foto"));
        QAbstractButton* resetButton = nullptr;
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "Reset")
                resetButton = b;
        resetButton->click();
        QTRY_VERIFY(!w.s().showResetLabelsConfirmation());
        // "a" is reset although the filter hid it, and "b" is not written because it had no label
        // to clear.
        std::vector<std::pair<QString, int>> expected = {{"a", 0}, {"c", 0}, {"d", 0}};
        QCOMPARE(w.fakes.labels, expected);
        QVERIFY(w.s().activeLabelFilters().isEmpty());
        QCOMPARE(items[0]->flag(), CullingFlag::pick);
        QCOMPARE(items[2]->flag(), CullingFlag::reject);
        // With the label filter cleared all four groups are on show again, so 3 is the last valid
        // index.
        QVERIFY(w.s().currentIndex() <= 3);
        w.settle();
        QVERIFY(!reset->isEnabled());

        // Index clamped to what is left on show.
        Workspace v({testGroup("x", {}, 2), testGroup("y", {}, 2)});
        // Both groups stay on show after this reset, so index 1 is still valid and is kept.
        v.s().setCurrentIndex(1);
        v.m().resetAllColorLabels();
        QCOMPARE(v.s().currentIndex(), 1);
        v.s().setFilter(WorkspaceFilter::picked);  // nothing on show
        // No group is picked, so the list is empty and index 1 points at nothing. The reset brings
        // it to 0, not to -1.
        v.s().setCurrentIndex(1);
        v.m().resetAllColorLabels();
        QCOMPARE(v.s().currentIndex(), 0);
    }

    void thePathCopiesAndCullingKeysStillWorkOverIt() {
        Workspace w(shoot(5));
        // A widget has keyboard focus only while its window is active, so the focus check and the
        // key presses below depend on this.
        w.view->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.view.get()));
        w.s().setShowInfo(true);
        QTRY_VERIFY(w.view->findChild<QLabel*>("inspectorPath") != nullptr);
        auto* path = w.view->findChild<QLabel*>("inspectorPath");
        QCOMPARE(path->text(), QString("/photos/p000.jpg"));
        QTest::mouseClick(path, Qt::LeftButton, {}, QPoint(2, 2));
        // Selected after the click, which gives the label focus but would drop a selection made
        // earlier.
        path->setSelection(0, path->text().size());
        QVERIFY(path->hasSelectedText());
        QTRY_VERIFY(path->hasFocus());
        // Emptied first, so that the path found there afterwards can only come from this copy.
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(path, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("/photos/p000.jpg"));
        // A label is no text input: P still decides the photo on screen.
        QTest::keyClick(path, Qt::Key_P);
        QVERIFY(!w.fakes.flags.empty());
        QCOMPARE(w.fakes.flags.front(), std::make_pair(QString("p000"), CullingFlag::pick));
    }

    void railOpensOnePanelAtATimeAndTheFrameFollowsThePanel() {
        Workspace w(shoot(5));
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto* rail = w.view->findChild<ToolRailView*>();
        QVERIFY(rail->isActive(ToolRailView::Button::closeUps));
        // The close-ups panel is open from the start. Opening crop closes it, and opening detail
        // closes crop in turn.
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->buttonRect(ToolRailView::Button::crop).center());
        QVERIFY(w.s().showCropPanel());
        QVERIFY(!w.s().showCloseUps());
        QVERIFY(w.view->cropPanel()->isVisible());
        QVERIFY(rail->isActive(ToolRailView::Button::crop));
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->buttonRect(ToolRailView::Button::detail).center());
        QVERIFY(w.s().showInfo());
        QVERIFY(!w.s().showCropPanel());
        QVERIFY(w.view->inspectorPanel()->isVisible());
        QVERIFY(!w.view->cropPanel()->isVisible());
        // A click on the button of the panel already open closes it, and no other panel takes its
        // place.
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->buttonRect(ToolRailView::Button::detail).center());
        QVERIFY(!w.s().showInfo() && !w.s().showCropPanel() && !w.s().showCloseUps());
        // The filter button lights up because a filter is on, with no panel open.
        w.s().setFilter(WorkspaceFilter::picked);
        QVERIFY(rail->isActive(ToolRailView::Button::filter));

        // The panel sets the frame; closing it keeps the frame on the photo.
        QTest::mouseClick(rail, Qt::LeftButton, {}, rail->buttonRect(ToolRailView::Button::crop).center());
        auto* panel = w.view->findChild<CropCompositionPanel*>();
        panel->presetButton("4:5")->click();
        panel->gridSwitch()->click();
        QCOMPARE(w.s().cropAspect(), QString("4:5"));
        QVERIFY(w.s().showCompositionGrid());
        panel->closeButton()->click();
        QVERIFY(!w.s().showCropPanel());
        // Closing the panel changes showCropPanel alone; the chosen aspect belongs to the state
        // and outlives the panel.
        QCOMPARE(w.s().cropAspect(), QString("4:5"));
    }
};

QTEST_MAIN(WorkspacePartsQTest)
#include "WorkspacePartsQTest.moc"
