// The workspace over the real window on a generated folder: Ctrl-clicks in
// the filmstrip pick several photos, P decides them all, and the decisions
// are read back from the folder's metadata file. Then "Copy" of a selection
// closes the workspace and the window's options follow.
#include "app/VelmorineApp.h"
#include "browser/BrowserState.h"
#include "browser/ContentView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Settings.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "workspace/filmstrip/FilmstripView.h"
#include "workspace/filmstrip/SelectedPhotosControls.h"

#include <QJsonObject>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class WorkspaceFilmstripQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // Number 10 gives "IMG_0010", so the names sort in number order.
    static QString stem(int i) { return QString("IMG_%1").arg(i, 4, 10, QLatin1Char('0')); }
    static QString id(int i) { return stem(i).toLower(); }

private slots:
    void initTestCase() {
        TestSupport::prepareMainWindowTests(config_);
        Settings::setValue("Velmorine.Workspace.OnboardingDismissed", true);
    }

    void ctrlClicksThenPThenTheMetadataFile() {
        QTemporaryDir dir;
        // One image is saved ten times; the photos are told apart by name, not by content.
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        for (int i = 1; i <= 10; ++i)
            QVERIFY(image.save(dir.path() + "/" + stem(i) + ".JPG", "JPG"));

        installBrowserServices();
        RootView window;
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        QCOMPARE(view->state().items().size(), size_t(10));
        view->refreshNow();

        view->state().setShowCullingWorkspace(true);
        CullingWorkspaceView* workspace = nullptr;
        // QTRY_VERIFY evaluates its expression again on each try, so the assignment inside repeats
        // the search until the workspace exists.
        QTRY_VERIFY((workspace = window.findChild<CullingWorkspaceView*>()) != nullptr);
        QTRY_VERIFY(workspace->isVisible());
        FilmstripView* strip = workspace->findChild<FilmstripView*>();
        QVERIFY(strip);
        QTRY_COMPARE(int(strip->items().size()), 10);
        // The cell is scrolled to the centre first, because its rectangle is in viewport
        // coordinates and a click outside the viewport would miss.
        auto click = [&](int index, Qt::KeyboardModifiers modifiers) {
            strip->scrollToCentre(index, false);
            QTest::mouseClick(strip->viewport(), Qt::LeftButton, modifiers, strip->cellViewportRect(index).center());
        };
        click(1, Qt::ControlModifier);
        click(4, Qt::ControlModifier);
        click(6, Qt::ControlModifier);
        // Cells count from zero and names from one: cells 1, 4 and 6 are photos 2, 5 and 7.
        QCOMPARE(workspace->state().selectedIDs(), QSet<QString>({id(2), id(5), id(7)}));
        QTRY_VERIFY(workspace->isActiveWindow());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : workspace;
        QTest::keyClick(target, Qt::Key_P);
        QTest::keyClick(target, Qt::Key_4);  // green for all three
        // The current photo stays at index 6, the last one clicked: with several photos selected,
        // P does not step on.
        QCOMPARE(workspace->state().currentIndex(), 6);

        QVERIFY(PhotoMetadataStore::flushAll(5000));
        const QJsonObject json = TestSupport::readMetadataFile(dir.path());
        for (int i : {2, 5, 7}) {
            QCOMPARE(json[id(i)].toObject()["flag"].toString(), QString("pick"));
            QCOMPARE(json[id(i)].toObject()["labelNumber"].toInt(), 4);
        }
        QVERIFY(!json.contains(id(1)));
        // Photo 6 lies between two picked ones, so a range in place of single picks would show up
        // here.
        QVERIFY(!json.contains(id(6)));

        // Copy: the workspace closes, the window's options come 0.3 s later
        // with the three photos.
        auto* controls = workspace->findChild<SelectedPhotosControls*>();
        controls->copyButton()->click();
        // Closing is immediate and checked without a wait; the options come later and are waited
        // for.
        QVERIFY(!view->state().showCullingWorkspace());
        QTRY_VERIFY(view->state().showMoveOptions());
        QStringList moving;
        for (const auto& g : view->state().moveOptionGroups())
            moving << g->id();
        // Compared as a list, so the order of the photos counts as well as which ones they are.
        QCOMPARE(moving, QStringList({id(2), id(5), id(7)}));
        QVERIFY(!view->state().transferIsMove());
        // The options are closed before the window is destroyed at the end of the test.
        view->state().setShowMoveOptions(false);
    }
};

QTEST_MAIN(WorkspaceFilmstripQTest)
#include "WorkspaceFilmstripQTest.moc"
