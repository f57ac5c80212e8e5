// A copy as a person makes it in the real window: the grid's context menu,
// the options sheet over the window, its transfer button, then a real copy
// on disk and the result alert, with only the folder chooser and the modal
// alerts answered by the test.
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "fileops/ui/MoveOptionsView.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Settings.h"
#include "ui/Sheet.h"
#include "support/MainWindowSession.h"
#include "support/TestSupport.h"
#include "WidgetTestHome.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

class TransferFromContextMenuQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home_;

private slots:
    // home_ is built with the test object, so the settings folder already points at a temporary
    // directory when this slot writes the key. The slot runs before either test builds a RootView.
    void initTestCase() { Settings::setValue(RootView::guideSeenKey, true); }

    // The three IMG_1 files count as one group, and the sheet narrows what is copied: the file
    // type choice drops the JPG while the wav goes along, which leaves 1 CR3 + 1 wav = 2 files.
    // Both the question and the result alert must name that number.
    void contextMenuThroughTheSheetToARealCopy() {
        QTemporaryDir dir;
        const QString shoot = TestSupport::makeFolder(dir.path(), "shoot");
        const QString dst = TestSupport::makeFolder(dir.path(), "dst");
        TestSupport::writeFile(shoot, "IMG_1.CR3", "raw");
        TestSupport::writeFile(shoot, "IMG_1.JPG", "jpeg");
        TestSupport::writeFile(shoot, "IMG_1.wav", "sound");
        TestSupport::writeFile(shoot, "IMG_2.JPG", "other");

        installBrowserServices();
        BrowserServices& services = BrowserServices::shared();
        QStringList alerts, confirmations;
        services.presentInfoAlert = [&](const QString& t, const QString& m) { alerts << t + ": " + m; };
        // The chooser answers with dst, so the transfer gets its destination without a dialog. The
        // question is answered with yes and its text kept for the comparison further down.
        services.presentFolderChooser = [&](const QString&, const std::optional<QString>&) -> std::optional<QString> { return dst; };
        services.presentTransferConfirmation = [&](const QString& message, const QString&, const QString&) {
            confirmations << message;
            return true;
        };

        RootView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, shoot));
        QCOMPARE(view->state().items().size(), size_t(2));
        PhotoGroupPtr pair;
        for (const auto& g : view->state().items())
            if (g->displayName() == "IMG_1")
                pair = g;
        QVERIFY(pair);

        // The unique_ptr deletes the menu at the end of the test. The action is triggered
        // directly, so the menu is never popped up and no nested event loop has to be ended.
        std::unique_ptr<QMenu> menu(view->contextMenu(pair, view));
        QAction* copy = nullptr;
        for (QAction* a : menu->actions())
            if (a->text() == "Salin selected photos…")
                copy = a;
        QVERIFY(copy);
        copy->trigger();

        // The cast gives null when no sheet is current as well as when it is of another type, so
        // one check covers both.
        auto* sheet = qobject_cast<MoveOptionsView*>(view->sheets()->current());
        QVERIFY(sheet);
        QVERIFY(!sheet->operationIsMove());
        QCOMPARE(view->state().moveOptionGroups().size(), size_t(1));
        // The wav count may not be ready at once, so the switch's visibility is read after it has
        // arrived.
        QTRY_VERIFY(sheet->wavCountKnown());
        QVERIFY(!sheet->wavSwitch()->isHidden());
        sheet->fileTypePicker()->setCurrentIndex(1);  // RAW saja
        sheet->wavSwitch()->click();
        sheet->transferButton()->click();

        // Both are checked without waiting: the click itself must close the options and drop their
        // groups, before the question is waited for.
        QVERIFY(!view->state().showMoveOptions());
        QVERIFY(view->state().moveOptionGroups().empty());
        QTRY_VERIFY(!confirmations.isEmpty());
        QCOMPARE(confirmations, QStringList{"Salin 2 file?"});
        // A real copy runs here, so the wait is up to 20 s instead of the 5 s default of
        // QTRY_VERIFY.
        QTRY_VERIFY_WITH_TIMEOUT(!alerts.isEmpty(), 20000);
        QCOMPARE(alerts, QStringList{"Penyalinan selesai: Berhasil: 2 file."});
        QCOMPARE(TestSupport::entryNames(dst), (QStringList{"IMG_1.CR3", "IMG_1.wav"}));
        QCOMPARE(TestSupport::readFile(dst + "/IMG_1.CR3"), QByteArray("raw"));
        QVERIFY(!view->sheets()->current());
        QTRY_VERIFY(!view->state().isLoading());
    }

    void escapeOnTheSheetIsCancel() {
        QTemporaryDir dir;
        TestSupport::writeFile(dir.path(), "A.JPG");
        installBrowserServices();
        RootView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        ContentView* view = window.contentView();
        QVERIFY(TestSupport::openFolder(window, dir.path()));
        view->controller().presentMoveOptions(view->state().items(), true);
        auto* sheet = qobject_cast<MoveOptionsView*>(view->sheets()->current());
        QVERIFY(sheet);
        QVERIFY(sheet->operationIsMove());
        // The key goes straight to the sheet, so the test does not depend on which widget has the
        // focus.
        QTest::keyClick(sheet, Qt::Key_Escape);
        QVERIFY(!view->state().showMoveOptions());
        QVERIFY(view->state().moveOptionGroups().empty());
        QVERIFY(!view->sheets()->current());
    }
};

QTEST_MAIN(TransferFromContextMenuQTest)
#include "TransferFromContextMenuQTest.moc"
