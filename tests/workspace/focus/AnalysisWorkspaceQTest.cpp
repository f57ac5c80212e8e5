// The analysis parts inside the workspace, driven as a person would over a
// fake engine: the focus button's run with its progress and popover, the
// score rows, the rail's "Filter" and "Info", the pins over the photo and
// their hover at both zoom levels, and the close-ups panel beside the photo.
#include "workspace/WorkspaceFakes.h"
#include "app/WidgetTestHome.h"

#include "workspace/viewer/AnalysisMarkerLayout.h"
#include "workspace/panels/CloseUpCards.h"
#include "workspace/panels/CloseUpsPanel.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/focus/FocusFilterPopover.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

namespace {

// Drives the real workspace view with its services replaced. The fake detectBlur measures nothing:
// it stores the groups and callbacks of each call in Workspace::runs, and a test plays the engine
// by invoking them later. Results come from such a run or go straight into the state through
// setFocusResults, built by twoFaces() and landscape(). Checks then compare widgets, found by type
// or object name, with the state behind them, usually after settle() has let posted work land.
struct FakeEngineRun {
    PhotoGroupList groups;
    std::function<void(int, int)> progress;
    std::function<void(std::vector<BlurPhotoResult>)> completion;
};

// The detectBlur lambda captures this, so a Workspace must stay where it was built. The view is
// declared after fakes, runs and items and is therefore destroyed before them.
struct Workspace {
    WorkspaceFakes fakes;
    std::vector<FakeEngineRun> runs;
    PhotoGroupList items;
    std::unique_ptr<CullingWorkspaceView> view;
    QImage preview;

    explicit Workspace(PhotoGroupList list) : items(std::move(list)) {
        CullingWorkspaceServices services = fakes.services();
        // Never calls its completion, so no thumbnail arrives.
        services.loadThumbnailAsync = [](const QString&, double, std::function<bool()>,
                                         CullingWorkspaceServices::ImageCompletion) {};
        services.detectBlur = [this](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                                     std::function<void(std::vector<BlurPhotoResult>)> completion) {
            runs.push_back({groups, std::move(progress), std::move(completion)});
        };
        preview = QImage(800, 600, QImage::Format_RGB32);
        preview.fill(QColor(90, 110, 130));
        view = std::make_unique<CullingWorkspaceView>(fakes.inputs(items), services, nullptr);
        view->resize(1500, 900);
        view->show();
        QCoreApplication::processEvents();
        // Reads items[0], so the list must hold at least one group. Without this answer the first
        // photo would have no preview to show or to cut close-ups from.
        fakes.loader.answer(items[0]->primaryURL(), preview);
        settle();
    }
    CullingWorkspaceState& s() { return view->state(); }
    WorkspaceViewer* viewer() { return view->viewer(); }
    ToolRailView* rail() { return view->findChild<ToolRailView*>(); }
    FocusFilterPopover* popover() { return view->findChild<FocusFilterPopover*>(); }
    CloseUpsPanel* closeUps() { return view->findChild<CloseUpsPanel*>(); }
    template <class T> T* named(const char* name) { return view->findChild<T*>(QString::fromLatin1(name)); }
    // The click goes to the rail itself, at the centre of the button's rectangle, and so passes
    // through the rail's own hit testing.
    void clickRail(ToolRailView::Button b) { QTest::mouseClick(rail(), Qt::LeftButton, {}, rail()->buttonRect(b).center()); }
    // The first pass delivers pending Qt events, which may queue work in the fakes. drain() runs
    // that work, and the second pass delivers the events it caused in turn.
    void settle() {
        QCoreApplication::processEvents();
        fakes.drain();
        QCoreApplication::processEvents();
    }
};

FaceAssessment faceAt(int id, QRectF rect, BlurVerdict verdict) {
    FaceAssessment f;
    f.id = id;
    f.rect = rect;
    // Grows the face by 0.02 on each side, in fractions of the image: a rect at (0.30, 0.20) sized
    // 0.12 x 0.16 becomes one at (0.28, 0.18) sized 0.16 x 0.20.
    f.closeUpRect = rect.adjusted(-0.02, -0.02, 0.02, 0.02);
    f.verdict = verdict;
    f.focus = verdict == BlurVerdict::sharp ? 0.8 : 0.2;
    f.eyeState = FaceEyeState::open;
    f.reasoning = QStringLiteral("Kualitas tinggi, fokus tajam");
    return f;
}

// The face ids 0 and 1 equal their positions in faceAssessments, and the hover test relies on that
// when it aims at entry 1 and expects id 1. The sharpness of 0.97 lands on score 10, which the row
// test filters by.
BlurPhotoResult twoFaces(const PhotoGroupPtr& g) {
    BlurPhotoResult r;
    r.id = g->id();
    r.group = g;
    r.sharpness = 0.97;
    r.verdict = BlurVerdict::sharp;
    r.focusKind = BlurFocusKind::eyes;
    r.targetCount = 2;
    r.faceAssessments = {faceAt(0, QRectF(0.30, 0.20, 0.12, 0.16), BlurVerdict::sharp),
                         faceAt(1, QRectF(0.60, 0.25, 0.10, 0.14), BlurVerdict::blur)};
    r.focusRegions = {r.faceAssessments[0].rect, r.faceAssessments[1].rect};
    return r;
}

// Has neither faces nor focus regions although targetCount is 10, so there is nothing to cut
// close-ups from. Its sharpness of 0.3 scores below 10, which puts it on the other side of the
// filter from twoFaces().
BlurPhotoResult landscape(const PhotoGroupPtr& g) {
    BlurPhotoResult r;
    r.id = g->id();
    r.group = g;
    r.sharpness = 0.3;
    r.verdict = BlurVerdict::blur;
    r.focusKind = BlurFocusKind::multiRegion;
    r.targetCount = 10;
    return r;
}

// The video sits at index 2 between the photos, so a run has to skip it: four items, three of them
// measured.
PhotoGroupList shoot() {
    return {testGroup("p0"), testGroup("p1"), testGroup("v", {"v.mov"}), testGroup("p2")};
}

} // namespace

class AnalysisWorkspaceQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

private slots:
    void focusButtonRunsWithProgressThenTheRowsFilter() {
        Workspace w(shoot());
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto* button = w.named<QToolButton>("focusButton");
        QVERIFY(button);
        QCOMPARE(button->text(), QStringLiteral("Fokus"));
        auto* progress = w.named<QWidget>("analysisProgress");
        QVERIFY(!progress->isVisible());

        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(w.s().filter(), WorkspaceFilter::focus);
        QVERIFY(w.s().showFocusPanel());
        // The flag is set at once, but the popup may need a turn of the event loop to show, hence
        // the waiting check.
        QTRY_VERIFY(w.popover()->isVisible());
        QCOMPARE(w.popover()->size(), QSize(380, 540));
        QVERIFY(w.popover()->windowFlags() & Qt::Popup);
        QCOMPARE(int(w.runs.size()), 1);
        QCOMPARE(ids(w.runs[0].groups), QStringList({"p0", "p1", "p2"}));
        QVERIFY(progress->isVisible());
        auto* counter = w.named<QLabel>("analysisProgressText");
        QCOMPARE(counter->text(), QStringLiteral("Memeriksa fokus 0/3"));
        // Modes wait for a score or results.
        QVERIFY(!w.popover()->modeButton(FocusFilterMode::below)->isEnabled());

        w.runs[0].progress(1, 3);
        // Progress is posted rather than applied directly, so the queue must be drained before the
        // label is read.
        w.settle();
        QCOMPARE(counter->text(), QStringLiteral("Memeriksa fokus 1/3"));
        // No key works during the run.
        const int before = w.s().currentIndex();
        QTest::keyClick(w.view.get(), Qt::Key_Right);
        QCOMPARE(w.s().currentIndex(), before);

        // One photo could not be measured.
        w.runs[0].completion({twoFaces(w.items[0]), landscape(w.items[1])});
        w.settle();
        QVERIFY(!progress->isVisible());
        // On completion the progress counter becomes the number of results, 2, while the total
        // stays at the 3 photos sent. The gap is the unmeasured p2.
        QCOMPARE(w.s().analysisProgress(), 2);
        QCOMPARE(w.s().analysisTotal(), 3);
        QCOMPARE(w.popover()->headerCount()->text(), QStringLiteral("2"));
        QVERIFY(w.popover()->modeButton(FocusFilterMode::below)->isEnabled());
        // isVisibleTo() asks whether the button would show inside the popup, so the answer does
        // not depend on the popup itself being on screen.
        QVERIFY(!w.popover()->clearButton()->isVisibleTo(w.popover()));

        // Choosing a row compares exactly, which is why the button title then ends in "=".
        w.popover()->scoreRow(10)->click();
        QCOMPARE(w.s().focusFilterScore(), 10);
        QCOMPARE(button->text(), QStringLiteral("Fokus 10 ="));
        QVERIFY(w.popover()->clearButton()->isVisibleTo(w.popover()));
        w.popover()->includeUnscored()->click();
        // The box starts ticked, so one click clears it. p2 has no result and drops out, which
        // leaves p0 alone at score 10.
        QVERIFY(!w.s().includeUnscoredFocus());
        QCOMPARE(ids(w.view->model().displayItems()), QStringList({"p0"}));
        w.popover()->modeButton(FocusFilterMode::below)->click();
        // "Below" is strict: p0 scores exactly 10 and goes, p1 stays.
        QCOMPARE(ids(w.view->model().displayItems()), QStringList({"p1"}));
        QCOMPARE(button->text(), QStringLiteral("Fokus 10 ↓"));
        w.popover()->clearButton()->click();
        QCOMPARE(w.s().focusFilterScore(), std::nullopt);
        // Clearing removes the score only. The focus filter itself stays on.
        QCOMPARE(w.s().filter(), WorkspaceFilter::focus);

        // Closing the popup clears its flag; the rail's "Filter" opens it again
        // without touching the filter or starting a run.
        w.popover()->hide();
        QVERIFY(!w.s().showFocusPanel());
        // A filter other than focus, so that a rail button which set the focus filter would be
        // noticed.
        w.s().setFilter(WorkspaceFilter::people);
        w.clickRail(ToolRailView::Button::filter);
        QTRY_VERIFY(w.popover()->isVisible());
        QCOMPARE(w.s().filter(), WorkspaceFilter::people);
        QCOMPARE(int(w.runs.size()), 1);
        w.popover()->hide();

        // The decision bar's run: review filter, first photo.
        w.view->model().runAutoAnalysis(true);
        // Results from the first run are already there, yet this entry point measures again.
        QCOMPARE(int(w.runs.size()), 2);
        w.runs[1].completion({twoFaces(w.items[0]), landscape(w.items[1])});
        w.settle();
        // The filter was people until now, so the completion itself must have switched it to
        // review.
        QCOMPARE(w.s().filter(), WorkspaceFilter::review);
        QCOMPARE(w.s().currentIndex(), 0);
    }

    void pinsFollowThePhotoAndTakeTheHover() {
        Workspace w(shoot());
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto results = w.s().focusResults();
        results.insert(QStringLiteral("p0"), twoFaces(w.items[0]));
        // Puts a result in place directly, so the pins can be tested without a run.
        w.s().setFocusResults(results);
        auto* markers = w.named<QToolButton>("markersToggle");
        QVERIFY(markers && markers->isVisible());
        QCOMPARE(markers->toolTip(), QStringLiteral("Tampilkan/sembunyikan marker AI"));
        QTest::mouseClick(markers, Qt::LeftButton);
        QVERIFY(w.s().showFocusBoxes());

        for (double zoom : {1.0, 1.8}) {
            w.s().setZoom(zoom);
            // stageToViewer() depends on the zoom, so the pin is worked out only once the view has
            // reached the new one. Computed earlier, it could point beside the face.
            QTRY_COMPARE(w.viewer()->displayedZoom(), zoom);
            const BlurPhotoResult& r = w.s().focusResults()[QStringLiteral("p0")];
            const QPointF pin = w.viewer()->stageToViewer(
                AnalysisMarkers::faceMarkerCenter(r.faceAssessments[1].rect, w.viewer()->fittedRect()));
            QTest::mouseMove(w.viewer(), pin.toPoint());
            QTRY_COMPARE(w.s().hoveredFaceID(), std::optional<int>(1));
            // The step below the pin grows with the zoom, 60 pixels at 1.0 and 108 at 1.8, so it
            // covers the same distance on the photo in both passes.
            QTest::mouseMove(w.viewer(), (pin + QPointF(0, 60 * zoom)).toPoint());
            QTRY_COMPARE(w.s().hoveredFaceID(), std::nullopt);
        }
        QVERIFY(!w.viewer()->grab().isNull());
        // Markers off: no hover is taken.
        QTest::mouseClick(markers, Qt::LeftButton);
        QVERIFY(!w.s().showFocusBoxes());
        w.s().setZoom(1.0);
        const QPointF pin = w.viewer()->stageToViewer(AnalysisMarkers::faceMarkerCenter(
            w.s().focusResults()[QStringLiteral("p0")].faceAssessments[0].rect, w.viewer()->fittedRect()));
        QTest::mouseMove(w.viewer(), pin.toPoint());
        // Absence cannot be waited for, as a retrying check would pass at once. Events run first,
        // then the hover must still be empty.
        QCoreApplication::processEvents();
        QCOMPARE(w.s().hoveredFaceID(), std::nullopt);
    }

    void closeUpsPanelBesideThePhoto() {
        Workspace w(shoot());
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        QVERIFY(!w.view->closeUpsPanel()->isVisible()); // no result yet
        auto results = w.s().focusResults();
        results.insert(QStringLiteral("p0"), twoFaces(w.items[0]));
        results.insert(QStringLiteral("p1"), landscape(w.items[1]));
        w.s().setFocusResults(results);
        // The result came without the crops: the toggle builds them.
        auto* toggle = w.named<QToolButton>("closeUpsToggle");
        QVERIFY(toggle);
        // The close-ups start switched on, so this first press turns them off. The rail button
        // below turns them on again.
        QTest::mouseClick(toggle, Qt::LeftButton);
        QVERIFY(!w.s().showCloseUps());
        QVERIFY(!w.view->closeUpsPanel()->isVisible());

        // Opening the close-ups with the inspector open closes the inspector.
        w.clickRail(ToolRailView::Button::detail);
        QVERIFY(w.s().showInfo());
        w.clickRail(ToolRailView::Button::closeUps);
        QVERIFY(w.s().showCloseUps());
        QVERIFY(!w.s().showInfo());
        // Crops are cut in the fakes' background queue, so it has to run before hasCrop() can be
        // true.
        w.settle();
        QVERIFY(w.view->closeUpsPanel()->isVisible());
        QCOMPARE(w.closeUps()->badgeText(), std::optional<QString>(QStringLiteral("2 faces")));
        const auto cards = w.closeUps()->faceCards();
        QCOMPARE(cards.size(), 2);
        QVERIFY(cards[0]->hasCrop());
        QVERIFY(cards[1]->hasCrop());
        const int width = w.view->closeUpsPanel()->width();
        QVERIFY2(width >= 350 && width <= 500, qPrintable(QString::number(width)));

        // A landscape without regions: no panel; a video: none either.
        w.s().setCurrentIndex(1);
        // The preview is answered so that the missing panel is due to the result without regions
        // and not to a missing image.
        w.fakes.loader.answer(w.items[1]->primaryURL(), w.preview);
        w.settle();
        QVERIFY(!w.view->closeUpsPanel()->isVisible());
        w.s().setCurrentIndex(2);
        w.settle();
        QVERIFY(!w.view->closeUpsPanel()->isVisible());
        QVERIFY(!toggle->isVisible()); // the strip's toggles hide for videos
    }

    void closingMidRunWithThePopupOpenDropsTheLateResults() {
        Workspace w(shoot());
        QVERIFY(QTest::qWaitForWindowExposed(w.view.get()));
        auto results = w.s().focusResults();
        results.insert(QStringLiteral("p0"), twoFaces(w.items[0]));
        w.s().setFocusResults(results);
        // Pins take the hover only while the markers are on, and the test wants a live hover at
        // the moment of closing.
        w.s().setShowFocusBoxes(true);
        const QPointF pin = w.viewer()->stageToViewer(AnalysisMarkers::faceMarkerCenter(
            w.s().focusResults()[QStringLiteral("p0")].faceAssessments[0].rect, w.viewer()->fittedRect()));
        QTest::mouseMove(w.viewer(), pin.toPoint());
        QTRY_VERIFY(w.s().hoveredFaceID().has_value());
        // A result for p0 does not hold back the run, so runs[0] exists for the late calls below.
        w.view->model().runAutoAnalysis(false);
        w.s().setShowFocusPanel(true);
        QTRY_VERIFY(w.popover()->isVisible());
        // Crops of the photo on screen are being cut when the workspace closes.
        w.view->model().prepareCloseUpCrops(w.items[0], w.preview, twoFaces(w.items[0]));
        // Without a crop job still waiting, the close below would not exercise that path.
        QVERIFY(!w.fakes.background.empty());
        // From here on s(), viewer() and the finders must not be called, since they go through the
        // view. The callbacks kept in runs outlive it and have to cope with the model being gone.
        w.view.reset();
        w.runs[0].progress(1, 3);
        w.runs[0].completion({landscape(w.items[1])});
        w.settle();
        // The crop job was run by settle() after the workspace had closed, and it queued nothing
        // further.
        QVERIFY(w.fakes.background.empty());
    }
};

QTEST_MAIN(AnalysisWorkspaceQTest)
#include "AnalysisWorkspaceQTest.moc"
