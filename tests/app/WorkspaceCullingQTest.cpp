// Culling in the workspace opened from the real main window on a generated
// folder: Space opens it on the selected photo, arrows step, P, X and 3
// decide and label, Escape closes it; the decisions are then read back from
// disk (metadata file, XMP sidecars, colour tags).
#include "app/VelmorineApp.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "platform/core/Settings.h"
#include "ui/Sheet.h"
#include "support/ScratchMount.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"
#include "browser/BrowserServices.h"
#include "workspace/window/CullingWorkspaceView.h"
#include "browser/ToolbarView.h"
#include "workspace/window/WorkspaceTopBar.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QJsonObject>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

class WorkspaceCullingQTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // Zero-padded to four digits, so stem(3) is "IMG_0003" and names sort in number order; id(3)
    // is "img_0003".
    static QString stem(int i) { return QString("IMG_%1").arg(i, 4, 10, QLatin1Char('0')); }
    // Lower case matches both the group ids in the window and the keys of the metadata file, so
    // one helper serves both checks.
    static QString id(int i) { return stem(i).toLower(); }

    // Null when no sheet is open or the current one is of another type. The tests wait on it for
    // opening and for closing, and ask for it anew after each opening because the previous pointer
    // may be gone.
    CullingWorkspaceView* workspace(ContentView* view) {
        return qobject_cast<CullingWorkspaceView*>(view->sheets()->current());
    }

private slots:
    // Runs once before the tests, so the settings are in place when the first window is built.
    void initTestCase() {
        TestSupport::prepareMainWindowTests(config_);
        Settings::setValue(QString::fromLatin1(CullingWorkspaceState::onboardingDismissedKey), true);
    }

    // The path through the photos is 2, 3, 4, 5, then back to 4 and 3. Pick and reject step on by
    // themselves, a label does not, and the file checks at the end rest on that order.
    void spaceArrowsDecisionsAndEscapeEndOnDisk() {
        QTemporaryDir dir;
        for (int i = 1; i <= 6; ++i) {
            // Odd numbers are landscape (640 x 400) and even ones portrait (360 x 560), each with
            // its own hue from 50 to 300.
            QImage image(i % 2 ? 640 : 360, i % 2 ? 400 : 560, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 50, 200, 200));
            QVERIFY(image.save(dir.path() + "/" + stem(i) + ".JPG", "JPG"));
        }
        // A raw twin for photo 3 makes it a pair; the folder must still count as six items, not
        // seven.
        TestSupport::writeFile(dir.path(), stem(3) + ".NEF", "raw bytes");

        installBrowserServices();
        RootView window;
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        QCOMPARE(view->state().items().size(), size_t(6));
        view->refreshNow();
        PhotoGridView* grid = view->grid();
        // cellRect() is in content coordinates while the click needs viewport ones, so the scroll
        // offset is taken off: a centre at y 500 scrolled by 120 is clicked at y 380. Index 1 is
        // photo 2.
        const QPoint first = grid->cellRect(1).center().toPoint() - QPoint(0, grid->verticalScrollBar()->value());
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first);
        QCOMPARE(view->state().selectedID(), std::optional<QString>(id(2)));

        // Sent to whatever holds the focus, as a real key press would be, with the grid as
        // fallback.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Space);
        QTRY_VERIFY(workspace(view));
        CullingWorkspaceView* cover = workspace(view);
        // The keys below go by the application's focus widget, so the workspace has to be the
        // active window first.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(cover));
        QVERIFY(cover->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(cover->windowModality(), Qt::WindowModal);
        QCOMPARE(cover->model().currentGroup()->id(), id(2));
        // The large preview arrives and is shown.
        QTRY_VERIFY(cover->state().fullImage() && !cover->state().loadingImage());

        // The target is looked up anew for each key, because the focus may move between two
        // presses.
        auto press = [&](Qt::Key key) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : cover;
            QTest::keyClick(target, key);
        };
        press(Qt::Key_Space);                  // zoom
        QCOMPARE(cover->state().zoom(), 1.8);
        press(Qt::Key_Right);                  // 3, zoom back to fit
        QCOMPARE(cover->model().currentGroup()->id(), id(3));
        QCOMPARE(cover->state().zoom(), 1.0);
        press(Qt::Key_P);                      // 3 pick, on to 4
        press(Qt::Key_X);                      // 4 reject, on to 5
        QCOMPARE(cover->model().currentGroup()->id(), id(5));
        // From 5, two steps back land on 3: the rejected photo 4 is still a stop on the way.
        press(Qt::Key_Left);
        press(Qt::Key_Left);                   // back on 3
        press(Qt::Key_3);                      // 3 yellow
        QCOMPARE(cover->model().currentGroup()->id(), id(3));
        // The window's own groups carry the decisions at once.
        QCOMPARE(view->state().items()[2]->flag(), CullingFlag::pick);
        QCOMPARE(view->state().items()[2]->labelNumber(), 3);

        press(Qt::Key_Escape);
        QTRY_VERIFY(!view->state().showCullingWorkspace());
        QTRY_VERIFY(!workspace(view));

        // Decisions may still be waiting to be written, so the stores are flushed before the files
        // are read.
        QVERIFY(PhotoMetadataStore::flushAll(5000));
        const QJsonObject json = TestSupport::readMetadataFile(dir.path());
        QCOMPARE(json[id(3)].toObject()["flag"].toString(), QString("pick"));
        QCOMPARE(json[id(3)].toObject()["labelNumber"].toInt(), 3);
        QCOMPARE(json[id(4)].toObject()["flag"].toString(), QString("reject"));
        // Photo 2 was selected, opened and zoomed but never decided on, so it must have no record.
        QVERIFY(!json.contains(id(2)));
        QVERIFY(TestSupport::readFile(dir.path() + "/" + stem(3) + ".xmp").contains("xmp:Label=\"Yellow\""));
        // Kept until last, because QSKIP leaves the function: the JSON and the sidecar are already
        // checked on a file system without extended attributes.
        if (!TestSupport::supportsUserXattrs(dir.path()))
            QSKIP("no user extended attributes here, so no colour tags to read");
        // The colour tag has its own numbering: label number 3 is read back as 5.
        QCOMPARE(FileLabels::read(dir.path() + "/" + stem(3) + ".JPG"), std::optional<int>(5));  // yellow
    }

    // Each opening is closed again and waited out before the next, so a leftover workspace cannot
    // pass for a new one.
    void theGridTheMenuAndTheToolbarOpenItToo() {
        QTemporaryDir dir;
        for (int i = 1; i <= 3; ++i) {
            QImage image(200, 150, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(dir.path() + "/" + stem(i) + ".JPG", "JPG"));
        }
        installBrowserServices();
        RootView window;
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QToolButton* button = view->toolbar()->workspaceButton();
        view->refreshNow();
        QVERIFY(!button->isEnabled());  // nothing on show yet
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        view->refreshNow();
        QVERIFY(button->isEnabled());

        // Double click on a cell.
        PhotoGridView* grid = view->grid();
        const QPoint third = grid->cellRect(2).center().toPoint() - QPoint(0, grid->verticalScrollBar()->value());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, third);
        QTRY_VERIFY(workspace(view));
        QCOMPARE(workspace(view)->model().currentGroup()->id(), id(3));
        QCOMPARE(view->state().selectedID(), std::optional<QString>(id(3)));
        // "Tutup" closes it.
        workspace(view)->topBar()->findChild<QPushButton*>("workspaceClose")->click();
        QTRY_VERIFY(!view->state().showCullingWorkspace());
        QTRY_VERIFY(!workspace(view));

        // The context menu's first entry, on the clicked group.
        std::unique_ptr<QMenu> menu(view->contextMenu(view->state().items()[0], view));
        QCOMPARE(menu->actions().first()->text(), QString("Buka Workspace Culling"));
        menu->actions().first()->trigger();
        QTRY_VERIFY(workspace(view));
        QCOMPARE(workspace(view)->model().currentGroup()->id(), id(1));
        workspace(view)->dismiss();
        QTRY_VERIFY(!workspace(view));

        // The toolbar button, on the selected photo.
        button->click();
        QTRY_VERIFY(workspace(view));
        // Photo 1, not the double-clicked 3: opening from the menu entry has moved the starting
        // point.
        QCOMPARE(workspace(view)->model().currentGroup()->id(), id(1));
        // Return in the grid opens it as well, once closed.
        workspace(view)->dismiss();
        QTRY_VERIFY(!workspace(view));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Return);
        QTRY_VERIFY(workspace(view));
        workspace(view)->dismiss();
        QTRY_VERIFY(!workspace(view));
    }
    // The photos are written while the small tmpfs is still writable, then it is remounted
    // read-only so that saving a decision fails for real.
    void aFailedSaveIsShownOverTheWorkspace() {
        ScratchMount mount(QStringLiteral("tmpfs"), QStringLiteral("size=4m"));
        if (!mount.ok())
            QSKIP(qPrintable(QStringLiteral("no scratch mount: ") + mount.reason()));
        for (int i = 1; i <= 2; ++i) {
            QImage image(120, 90, QImage::Format_RGB32);
            image.fill(Qt::darkRed);
            QVERIFY(image.save(mount.path() + "/" + stem(i) + ".JPG", "JPG"));
        }
        if (!mount.remountReadOnly())
            QSKIP("the scratch mount cannot be made read-only here");

        installBrowserServices();
        QStringList titles;
        QWidget* shownOver = nullptr;
        auto previous = BrowserServices::shared().presentInfoAlert;
        // The active window is noted at the moment of the alert, since that tells what a message
        // would appear over. The former handler is put back at the end because this one writes to
        // local variables.
        BrowserServices::shared().presentInfoAlert = [&](const QString& title, const QString&) {
            titles << title;
            shownOver = QApplication::activeWindow();
        };
        RootView window;
        QVERIFY(TestSupport::showActive(window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, mount.path()));
        QCOMPARE(view->state().items().size(), size_t(2));
        view->controller().selectSingle(id(1));
        view->state().setShowCullingWorkspace(true);
        QTRY_VERIFY(workspace(view));
        CullingWorkspaceView* cover = workspace(view);
        QVERIFY(QTest::qWaitForWindowActive(cover));
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(cover));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : cover, Qt::Key_P);
        // The pick shows in memory even though it cannot be written.
        QCOMPARE(view->state().items()[0]->flag(), CullingFlag::pick);
        // The result is not checked: the write is expected to fail, and the alert it leads to is
        // what counts.
        PhotoMetadataStore::flushAll(5000);
        QTRY_VERIFY_WITH_TIMEOUT(!titles.isEmpty(), 5000);
        QCOMPARE(titles.first(), QString("Perubahan tidak tersimpan"));
        QCOMPARE(shownOver, static_cast<QWidget*>(cover));
        BrowserServices::shared().presentInfoAlert = previous;
        cover->dismiss();
        QTRY_VERIFY(!workspace(view));
    }
};

QTEST_MAIN(WorkspaceCullingQTest)
#include "WorkspaceCullingQTest.moc"
