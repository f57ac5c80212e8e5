// The real main window on a generated folder: opened from the sidebar's
// callback, it shows one cell per group and the count in the status line.
#include "app/CrashDiagnosticsView.h"
#include "app/UserGuideView.h"
#include "app/VelmorineApp.h"
#include "browser/ContentView.h"
#include "browser/EmptyStateView.h"
#include "browser/PhotoGridView.h"
#include "browser/StatusBarView.h"
#include "browser/ThumbnailCell.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/desktop/AppDiagnostics.h"
#include "platform/core/Settings.h"
#include "support/ImageFixtures.h"
#include "support/MainWindowSession.h"

#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// The tests share one process and one settings folder, and Qt Test runs them in the order they are
// declared. The initial window size is applied once per process, so the test that checks it has to
// stay first; the later ones mark the guide as seen before they build a window.
class MainWindowQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // Reads the titles afresh from the menu bar on each call, so a language change shows in a
    // window that is already open.
    static QStringList menuTitles(RootView& window) {
        QStringList out;
        for (QAction* a : window.menuBar()->actions())
            out << a->text();
        return out;
    }

private slots:
    void initTestCase() {
        // Settings of this run live in a private folder.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    }

    void theGuideOpensOnceOnTheFirstLaunch() {
        // Without the key the next window counts as the first launch.
        Settings::remove(RootView::guideSeenKey);
        {
            // The inner block destroys this window before the second is built, so the second one
            // finds the stored key but no window left from before.
            RootView first;
            first.show();
            QVERIFY(QTest::qWaitForWindowExposed(&first));
            QCOMPARE(first.contentView()->size(), QSize(1200, 800));
            QVERIFY(ContentView::didSetInitialWindowSize);
            // The key is already stored once the window is exposed, before the guide itself has
            // been waited for.
            QCOMPARE(Settings::boolValue(RootView::guideSeenKey), std::optional<bool>(true));
            QTRY_VERIFY(first.findChild<UserGuideView*>() != nullptr);
        }
        RootView second;
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // Gives a guide that would open late the time to do so; its absence checked at once would
        // prove little.
        QTest::qWait(50);
        QVERIFY2(second.contentView()->size() != QSize(1200, 800), "the initial size is set once per process");
        QVERIFY(second.findChild<UserGuideView*>() == nullptr);
    }

    void menuTextsFollowTheLanguageSetting() {
        Settings::setValue(RootView::guideSeenKey, true);
        // The code is matched with its case: "EN" is not taken as English and the menus stay
        // Indonesian. The third title is bilingual and is the same in both languages.
        Settings::setValue("Velmorine.AppLanguage", "EN");
        RootView window;
        QCOMPARE(menuTitles(window), (QStringList{"Velmorine", "Diagnostik", "Bahasa / Language", "Bantuan"}));
        Settings::setValue("Velmorine.AppLanguage", "en");
        // The same window is read again straight after the setting changed, so the menus must
        // retitle themselves without being rebuilt by the caller and without a turn of the event
        // loop.
        QCOMPARE(menuTitles(window), (QStringList{"Velmorine", "Diagnostics", "Bahasa / Language", "Help"}));
        const QList<QAction*> appItems = window.menuBar()->actions().first()->menu()->actions();
        QCOMPARE(appItems.first()->text(), QString("About Velmorine Corvane"));
        QAction* crash = window.menuBar()->actions().at(1)->menu()->actions().first();
        QCOMPARE(crash->text(), QString("Crash Diagnostics"));
        Settings::setValue("Velmorine.AppLanguage", "");
        QCOMPARE(menuTitles(window).last(), QString("Bantuan"));
    }

    // Ctrl+Alt+Shift+D opens the crash diagnostics; Ctrl+Alt+D alone is the
    // desktop's on several Linux desktops and does nothing here.
    void theCrashDiagnosticsKeys() {
        Settings::setValue(RootView::guideSeenKey, true);
        RootView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // Shortcuts fire in the active window, so a key sent before the activation could be lost,
        // and the first check below would then pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction* crash = window.menuBar()->actions().at(1)->menu()->actions().first();
        QCOMPARE(crash->shortcut(), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_D));
        QCOMPARE(crash->shortcut().toString(), QString("Ctrl+Alt+Shift+D"));
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier);
        // Time for a wrongly opened window to appear before its absence is checked.
        QTest::qWait(50);
        QVERIFY(window.findChild<CrashDiagnosticsView*>() == nullptr);
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
        QTRY_VERIFY(window.findChild<CrashDiagnosticsView*>() != nullptr);
        window.findChild<CrashDiagnosticsView*>()->close();
    }

    void opensAFolderIntoTheGridAndStatusLine() {
        Settings::setValue(RootView::guideSeenKey, true);
        QTemporaryDir dir;
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (int i = 1; i <= 30; ++i) {
            const QString stem = dir.path() + QString("/DSC_%1").arg(i, 4, 10, QLatin1Char('0'));
            QVERIFY(image.save(stem + ".JPG", "JPG"));
            // Every third photo gets a RAW file of the same stem: 3, 6 and so on to 30, ten in
            // all. The folder then holds 40 files but 30 groups, the number expected below.
            if (i % 3 == 0) {
                QFile raw(stem + ".NEF");
                QVERIFY(raw.open(QIODevice::WriteOnly));
                // Not a decodable picture; the pairing needs no more than the name.
                raw.write("not really raw");
            }
        }
        // Must turn up in the list of subfolders and leave the item count at 30.
        QDir(dir.path()).mkdir("Day 2");

        installBrowserServices();
        RootView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContentView* view = window.contentView();
        auto* status = window.findChild<StatusBarView*>();
        QVERIFY(status);
        // Before a folder is opened the status line shows a count of zero and the empty view is in
        // its "no folder" mode.
        QCOMPARE(status->countLabel()->text(), QString("0 file/kelompok"));
        auto* empty = window.findChild<EmptyStateView*>();
        QVERIFY(empty && empty->isVisible());
        QCOMPARE(empty->mode(), EmptyStateView::Mode::noFolder);
        QVERIFY(window.menuBar()->actions().size() >= 1);
        QCOMPARE(window.menuBar()->actions().first()->text(), QString("Velmorine"));

        // The sidebar's folder callback is what a click on a tree row calls.
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        QCOMPARE(view->state().items().size(), size_t(30));
        QCOMPARE(view->state().subfolders(), QStringList{dir.path() + "/Day 2"});
        // The grid and the labels are read below without polling, so the refresh has to come
        // first.
        view->refreshNow();
        QVERIFY(view->grid()->isVisible());
        QCOMPARE(status->countLabel()->text(), QString("30 file/kelompok"));
        const QStringList onScreen = view->grid()->visibleIDs();
        QVERIFY(!onScreen.isEmpty());
        QCOMPARE(onScreen.first(), QString("dsc_0001"));
        // The grid's list of cells on screen and the coordinator's own idea of what is visible
        // must agree for each of them.
        for (const QString& id : onScreen)
            QVERIFY(view->state().scrollCoordinator()->isVisible(id));
        // Index 2 is DSC_0003, the first photo with a RAW twin, so its badge must have a text.
        QCOMPARE(view->grid()->items().at(2)->extensionBadge().isEmpty(), false);

        // A click on the third cell selects it; the status line names it.
        const QPoint centre = view->grid()->cellRect(2).center().toPoint();
        // The grid has not been scrolled in this test, so the cell's rectangle serves as a
        // viewport position without taking off a scroll offset.
        QTest::mouseClick(view->grid()->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QCOMPARE(view->state().selectedID(), QString("dsc_0003"));
        // The activity text keeps the case of the file name, while the group's id is in lower
        // case.
        QCOMPARE(AppDiagnostics::lastActivity(), QString("Selecting DSC_0003"));
        // The click has changed the state; the labels are read after another refresh.
        view->refreshNow();
        QVERIFY(status->selectionLabel()->isVisible());
        QCOMPARE(status->selectionLabel()->text(), QString("1 dipilih"));
        QCOMPARE(status->selectedNameLabel()->text(), QString("DSC_0003"));
    }

    // A DNG whose only readable picture is its 8 x 8 first IFD shows the
    // cell's placeholder ("Preview tidak tersedia"), not a white square.
    void aStrippedDngShowsThePlaceholder() {
        Settings::setValue(RootView::guideSeenKey, true);
        QTemporaryDir dir;
        // Written as DSC_0002, so it comes second, after the healthy JPEG that is there for
        // comparison.
        ImageFixtures::writeStrippedDng(dir.path(), "DSC_0002.DNG");
        QImage image(640, 480, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(dir.path() + "/DSC_0001.JPG", "JPG"));
        installBrowserServices();
        RootView window;
        window.resize(1100, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        ContentView* view = window.contentView();
        view->refreshNow();
        const PhotoGroupList& items = view->state().items();
        QCOMPARE(items.size(), size_t(2));
        // Loading runs in the background, so both outcomes are awaited together: a thumbnail for
        // the JPEG and a failure for the DNG. Comparing before that could catch either cell still
        // loading.
        QTRY_VERIFY_WITH_TIMEOUT(items[0]->thumbnail() && items[1]->loadFailed(), 10000);
        // contentFor() decides from the group alone, so no cell has to be found on screen.
        QCOMPARE(ThumbnailCell::contentFor(*items[1]), ThumbnailCell::Content::failed);
        QCOMPARE(ThumbnailCell::contentFor(*items[0]), ThumbnailCell::Content::image);
        // Saves a picture of the window when the variable names a folder. The result of the test
        // does not depend on it.
        if (const QString shots = qEnvironmentVariable("VELMORINE_SHOTS"); !shots.isEmpty()) {
            QTest::qWait(300);
            window.grab().save(shots + "/grid-stripped-dng.png");
        }
    }
};

QTEST_MAIN(MainWindowQTest)
#include "MainWindowQTest.moc"
