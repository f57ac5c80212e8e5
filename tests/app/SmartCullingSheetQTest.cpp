// The smart-culling sheet over the window with a scripted engine: opened by
// Ctrl+Shift+S, its screens and footer buttons through a run, the cards and
// their marks, lazily asked thumbnails, and the hand-back to the grid.
#include "analysis/ui/SmartCullingView.h"
#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "ui/Sheet.h"
#include "support/BrowserServicesGuard.h"
#include "support/TestSupport.h"
#include "WidgetTestHome.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QLineEdit>
#include <QtTest>

// Both tests replace the model's analyze function, so the verdicts and the moment they arrive are
// chosen by the test and no photo is really judged.
class SmartCullingSheetQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

    // One captured call of analyze. Keeping the callbacks lets the test hold a run open, report
    // progress and finish it when it wants to.
    struct Run {
        PhotoGroupList groups;
        std::function<void(int, int)> progress;
        std::function<void(std::vector<BlurPhotoResult>)> done;
    };

    // Builds a verdict tied to its group by id and pointer. Confidence and target count are the
    // same for all results, so only verdict and sharpness tell them apart.
    static BlurPhotoResult result(const PhotoGroupPtr& g, BlurVerdict verdict, double sharpness) {
        BlurPhotoResult r;
        r.id = g->id();
        r.group = g;
        r.verdict = verdict;
        r.sharpness = sharpness;
        r.confidence = 0.876;
        r.targetCount = 3;
        return r;
    }

    // visualRect() is in viewport coordinates, so the click has to go to the viewport and not to
    // the list itself.
    static void clickCard(QListView* list, int row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    }

private slots:
    // Follows one run from shortcut to hand-back. Five photos and a video are loaded; four photos
    // get a verdict, three of them blur, and two stay marked and become the grid's selection.
    void aRunFromTheKeyboardHandsTheMarkedPhotosBack() {
        QTemporaryDir dir;
        for (const char* f : {"A.JPG", "B.JPG", "C.JPG", "D.JPG", "E.JPG", "clip.MOV"})
            TestSupport::writeFile(dir.path(), f);

        // Made before the shared services are changed, and outside the block that holds the
        // window. The window is thus gone before the services are put back and before
        // thumbnailPaths, which the loader refers to, is destroyed.
        const TestSupport::BrowserServicesGuard restoreServices;
        BrowserServices& services = BrowserServices::shared();
        QStringList thumbnailPaths;
        services.loadThumbnailAsync = [&](const QString& path, double size, std::function<bool()>,
                                          BrowserServices::ThumbnailCompletion done) {
            // The grid behind the sheet asks at its own cell size.
            if (size != 180.0) {
                // Requests at other sizes are answered but not recorded, so the counts below
                // belong to the cards alone.
                done(std::nullopt);
                return;
            }
            thumbnailPaths << path;
            // None can be made: the card keeps asking when it shows again.
            done(std::nullopt);
        };
        installSmartCullingSheet(services);
        {
            ContentView window;
            window.resize(1200, 800);
            window.show();
            window.controller().loadFolder(dir.path(), true);
            QTRY_VERIFY(!window.state().isLoading());
            // Differs from the selection handed back later, which has to replace this one.
            window.state().setSelectedIDs({"a"});
            // The search field holds the keyboard when the sheet opens.
            window.activateWindow();
            // A widget gets keyboard focus only in an active window, so this comes before
            // setFocus().
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTest::qWait(150);
            window.findChild<QLineEdit*>()->setFocus();
            // Shows that the grid's focus at the end comes from the hand-back and is not left over
            // from here.
            QVERIFY(!window.grid()->hasFocus());

            QKeyEvent keys(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
            // The event goes straight to the window's handler; true means that it took the
            // shortcut even with a text field focused.
            QVERIFY(window.handleKeyDownEvent(keys));
            auto* sheet = qobject_cast<SmartCullingView*>(window.sheets()->current());
            QVERIFY(sheet);
            QCOMPARE(sheet->minimumSize(), QSize(920, 640));
            QCOMPARE(sheet->screens()->currentWidget(), sheet->startScreen());
            // Five of the six files: the video is not counted.
            QCOMPARE(sheet->currentFolderChoice()->text(), QString("Folder saat ini (5 foto)"));
            QVERIFY(sheet->currentFolderChoice()->isChecked());
            QVERIFY(sheet->subfolderChoice()->isEnabled());
            QVERIFY(sheet->levelButton(SmartCullingSheet::SensitivityLevel::normal)->isChecked());
            QVERIFY(sheet->closeButton()->isVisible());
            // The footer follows the screen: only closing is offered at the start, and the other
            // buttons appear with results.
            QVERIFY(!sheet->selectInGridButton()->isVisible());
            QVERIFY(!sheet->useAllButton()->isVisible());
            QVERIFY(!sheet->resetButton()->isVisible());

            std::vector<Run> runs;
            // Only stores the call, so the sheet stays on its progress screen until done is called
            // by hand.
            sheet->model().analyze = [&](const PhotoGroupList& groups, const SmartCullingService::Sensitivity&,
                                         std::function<void(int, int)> progress,
                                         std::function<void(std::vector<BlurPhotoResult>)> done) {
                runs.push_back({groups, std::move(progress), std::move(done)});
            };
            sheet->startButton()->click();
            QCOMPARE(runs.size(), size_t(1));
            QCOMPARE(runs[0].groups.size(), size_t(5));  // the video stays out
            QCOMPARE(sheet->screens()->currentWidget(), sheet->progressScreen());
            QCOMPARE(sheet->progressBar()->maximum(), 5);
            // Progress is passed as done and total; 2 of 5 must reach both the bar and the label.
            runs[0].progress(2, 5);
            QCOMPARE(sheet->progressBar()->value(), 2);
            QCOMPARE(sheet->progressLabel()->text(), QString("Menganalisis manusia: 2 dari 5…"));

            const PhotoGroupList& g = runs[0].groups;
            // D, at index 3, gets no result, so the count is 4 and not 5. E has no sharpness
            // number, yet its blur verdict still counts: A, C and E make 3 blur, B is the one
            // sharp photo, and review has 0.
            runs[0].done({result(g[0], BlurVerdict::blur, 0.21), result(g[1], BlurVerdict::sharp, 0.9),
                          result(g[2], BlurVerdict::blur, 0.3), result(g[4], BlurVerdict::blur,
                                                                         std::numeric_limits<double>::quiet_NaN())});
            QCOMPARE(sheet->screens()->currentWidget(), sheet->resultScreen());
            QCOMPARE(sheet->countLabel()->text().left(2), QString("4 "));
            QCOMPARE(sheet->tabButton(SmartCullingSheet::ResultTab::blur)->text().right(1), QString("3"));
            QCOMPARE(sheet->tabButton(SmartCullingSheet::ResultTab::review)->text().right(1), QString("0"));
            QVERIFY(sheet->selectInGridButton()->isVisible());
            // All blur photos start out marked, hence 3 before any click.
            QCOMPARE(sheet->selectInGridButton()->text(), QString("Pilih di Grid — Blur (3)"));
            QVERIFY(sheet->resetButton()->isVisible());
            QVERIFY(!sheet->useAllButton()->isVisible());

            QListView* cards = sheet->cardList();
            QCOMPARE(cards->model()->rowCount(), 3);
            QVERIFY(sheet->cardWidth() >= 190);
            // Thumbnails are asked for as the cards show, at 180 points.
            QTRY_VERIFY(thumbnailPaths.size() >= 3);
            // repaint() paints at once, so the new requests are in before the next line compares;
            // update() would only schedule them.
            const int asked = thumbnailPaths.size();
            cards->viewport()->repaint();
            QVERIFY2(thumbnailPaths.size() > asked, "still none: asked again");

            clickCard(cards, 1);  // C unmarked
            QCOMPARE(sheet->selectInGridButton()->text(), QString("Pilih di Grid — Blur (2)"));
            // With no marks left the button disappears instead of showing a zero.
            sheet->clearButton()->click();
            QVERIFY(!sheet->selectInGridButton()->isVisible());
            // Marks all three again and then takes C off, which leaves A and E for the hand-back.
            sheet->selectAllButton()->click();
            clickCard(cards, 1);

            sheet->tabButton(SmartCullingSheet::ResultTab::sharp)->click();
            QCOMPARE(cards->model()->rowCount(), 1);
            clickCard(cards, 0);  // a sharp card: nothing
            // The marks belong to the model, not to the visible tab: A and E survive the switch to
            // sharp.
            QCOMPARE(sheet->model().selectedBlurIDs().size(), 2);
            sheet->tabButton(SmartCullingSheet::ResultTab::review)->click();
            QCOMPARE(sheet->emptyState()->isVisible(), true);
            QCOMPARE(sheet->emptyTitle()->text(), QString("Tidak ada foto yang perlu Review"));

            // Becomes null when the sheet is deleted, so the later comparison never touches a dead
            // object.
            const QPointer<SmartCullingView> first(sheet);
            sheet->selectInGridButton()->click();
            // The state changes within the click, while the sheet itself may leave a little later,
            // so only the next check waits.
            QVERIFY(!window.state().showSmartCulling());
            QTRY_VERIFY(!window.sheets()->current());
            QCOMPARE(window.state().selectedIDs(), (QSet<QString>{g[0]->id(), g[4]->id()}));
            // With two photos selected, the first in list order is the current one.
            QCOMPARE(window.state().selectedID(), std::optional<QString>(g[0]->id()));
            // The grid holds the keyboard: the next key decides for them.
            // The window manager gives the window back its activation.
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QTRY_VERIFY(window.grid()->hasFocus());
            // Sent to the window and not to a widget, so the focus decides who receives it.
            QTest::keyClick(window.windowHandle(), Qt::Key_P);
            // Compares both ways: A and E must be picked, and the other items, the video included,
            // must not be.
            for (const PhotoGroupPtr& item : window.state().items())
                QCOMPARE(item->flag() == CullingFlag::pick, item->id() == g[0]->id() || item->id() == g[4]->id());
            // P moved on; the selection as handed back, for what follows.
            window.state().setSelectedIDs({g[0]->id(), g[4]->id()});

            // Reopened: the start screen again; "Tutup" hands nothing back.
            window.state().setShowSmartCulling(true);
            // Read right after the state changes, so the sheet has to open within that call.
            auto* again = qobject_cast<SmartCullingView*>(window.sheets()->current());
            // A new sheet (the first one may be gone, its address taken again).
            QVERIFY(again && (first.isNull() || again != first.data()));
            QCOMPARE(again->screens()->currentWidget(), again->startScreen());
            again->closeButton()->click();
            QTRY_VERIFY(!window.state().showSmartCulling());
            // Closing from the start screen leaves the selection as it was.
            QCOMPARE(window.state().selectedIDs(), (QSet<QString>{g[0]->id(), g[4]->id()}));
        }
    }

    // Two photos and two videos, split over a folder and its subfolder. Unlike the run on the
    // current folder, this source passes the videos along too, so the analysed set has 4 entries.
    void theSubfolderSourceHandsTheAnalysedSetBack() {
        QTemporaryDir dir;
        for (const char* f : {"A.JPG", "clip.MOV", "day2/B.JPG", "day2/clip2.MOV"})
            TestSupport::writeFile(dir.path(), f);
        const TestSupport::BrowserServicesGuard restoreServices;
        // No result is returned below, so no card will need a thumbnail.
        BrowserServices::shared().loadThumbnailAsync = nullptr;
        installSmartCullingSheet(BrowserServices::shared());
        {
            ContentView window;
            window.show();
            window.controller().loadFolder(dir.path(), true);
            QTRY_VERIFY(!window.state().isLoading());
            window.state().setShowSmartCulling(true);
            auto* sheet = qobject_cast<SmartCullingView*>(window.sheets()->current());
            QVERIFY(sheet);
            PhotoGroupList analysed;
            sheet->model().analyze = [&](const PhotoGroupList& groups, const SmartCullingService::Sensitivity&,
                                         std::function<void(int, int)>,
                                         std::function<void(std::vector<BlurPhotoResult>)> done) {
                analysed = groups;
                // Finishes inside the analyze call itself, so the sheet must cope with a run that
                // ends before the call returns.
                done({});
            };
            sheet->subfolderChoice()->click();
            QVERIFY(sheet->model().includeSubfolders());
            sheet->startButton()->click();
            // Waits because the groups need not be ready when the click returns. Once they are,
            // the result screen is due in the same call, so the next line does not wait.
            QTRY_COMPARE(analysed.size(), size_t(4));
            QCOMPARE(sheet->screens()->currentWidget(), sheet->resultScreen());
            QCOMPARE(sheet->emptyTitle()->text(), QString("Tidak ada foto yang masuk kategori kemungkinan blur"));
            // Offered even with nothing blurred, as the set can still go to the grid; the run on
            // the current folder kept this button hidden.
            QVERIFY(sheet->useAllButton()->isVisible());
            sheet->useAllButton()->click();
            QTRY_VERIFY(!window.sheets()->current());
            // The whole tree, each video once.
            QCOMPARE(window.state().items().size(), size_t(4));
        }
    }
};

// A class with Q_OBJECT in a .cpp file needs its moc output included at the end, or its
// meta-object is missing at link time.
QTEST_MAIN(SmartCullingSheetQTest)
#include "SmartCullingSheetQTest.moc"
