// The drive-import sheet over the real window: offered for a mounted card,
// it opens the chosen folder with its file kind and subfolders; a card
// pulled while its sheet scans closes the sheet and its result is dropped.
#include "WidgetTestHome.h"
#include "app/VelmorineApp.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "drives/ui/DriveImportView.h"
#include "platform/core/Settings.h"
#include "ui/Sheet.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QPushButton>
#include <QtTest>

// The tests share one set of browser services and one alert list. init() puts both back to a known
// state before each test, so a stub or alert from one test can't be seen by the next.
class DriveImportSheetQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;
    // Copy of the services as installBrowserServices() set them up. init() starts from it and
    // cleanupTestCase() puts it back.
    BrowserServices saved_;
    QStringList alerts;

    // Null when the window has no sheet host, when no sheet is up, or when the current sheet is of
    // another type. The tests therefore poll this one function for both the opening and the
    // closing of the import sheet.
    static DriveImportView* sheetOf(ContentView& window) {
        return qobject_cast<DriveImportView*>(window.sheets() ? window.sheets()->current() : nullptr);
    }

private slots:
    void initTestCase() {
        installBrowserServices();
        saved_ = BrowserServices::shared();
        Settings::setValue(QStringLiteral("Velmorine.Guide.Seen.v1"), true);
    }
    void init() {
        BrowserServices& s = BrowserServices::shared();
        // The saved services go in first; assigning them after the stubs below would wipe the
        // stubs out.
        s = saved_;
        alerts.clear();
        s.presentInfoAlert = [this](const QString& title, const QString&) { alerts << title; };
        // The same traits, both flags set, for whatever path is asked about, so a plain folder in
        // a temporary directory can play the card.
        s.volumeTraits = [](const QString&) {
            return std::optional<BrowserServices::VolumeTraits>(BrowserServices::VolumeTraits{true, true});
        };
        // An empty list keeps the drives of the machine running the test out of it.
        s.volumeRoots = [] { return std::vector<std::shared_ptr<FolderNode>>(); };
    }
    void cleanupTestCase() { BrowserServices::shared() = saved_; }

    void openingAFolderOfTheCardLoadsItWithSubfolders() {
        QTemporaryDir dir;
        const QString card = TestSupport::makeFolder(dir.path(), "CARD");
        TestSupport::writeFile(card, "DCIM/100CANON/IMG_1.CR3");
        TestSupport::writeFile(card, "DCIM/100CANON/IMG_1.JPG");
        TestSupport::writeFile(card, "DCIM/101CANON/IMG_2.JPG");
        ContentView window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.controller().volumeMounted(card);
        QTRY_VERIFY(sheetOf(window) != nullptr);
        DriveImportView* sheet = sheetOf(window);
        // The scan has to end before the chosen folder and the Open button are read.
        QTRY_VERIFY(!sheet->state().isScanning());
        // The card holds two camera folders; the sheet proposes their parent rather than one of
        // them.
        QCOMPARE(sheet->state().selectedFolderURL(), card + "/DCIM");
        sheet->state().setFileFilter(PhotoFileTypeFilter::jpeg);
        auto* open = sheet->findChild<QPushButton*>("driveOpen");
        QVERIFY(open->isEnabled());
        QTest::mouseClick(open, Qt::LeftButton);
        // The drive is cleared within the click itself, so this is checked without polling. The
        // sheet's closing and the folder load come later and are polled.
        QVERIFY(!window.state().detectedDrive());
        QCOMPARE(window.state().fileTypeFilter(), PhotoFileTypeFilter::jpeg);
        QVERIFY(window.state().includeSubfolders());
        QTRY_VERIFY(sheetOf(window) == nullptr);
        QTRY_COMPARE(window.state().currentFolder().value_or(QString()), card + "/DCIM");
        QTRY_VERIFY(!window.state().isLoading());
        // DCIM has no photos directly in it, so a load without subfolders would give 0 items. The
        // two are IMG_1 from 100CANON and IMG_2 from 101CANON.
        QCOMPARE(window.state().items().size(), size_t(2));  // both camera folders, in place
    }

    void aCardPulledWhileItsSheetScansClosesTheSheet() {
        QTemporaryDir dir;
        const QString card = TestSupport::makeFolder(dir.path(), "CARD");
        TestSupport::writeFile(card, "IMG_1.JPG");
        ContentView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.controller().volumeMounted(card);
        QTRY_VERIFY(sheetOf(window) != nullptr);
        // A QPointer turns null when its object is destroyed, so the check below proves that the
        // sheet is deleted and not just hidden.
        QPointer<DriveImportView> sheet = sheetOf(window);
        // Sent as soon as the sheet is up, with no wait for the scan to end.
        window.controller().volumeUnmounted(card);
        QVERIFY(!window.state().detectedDrive());
        QTRY_VERIFY(sheet.isNull());
        // Leaves time for a late scan result to arrive; it must not open a folder.
        QTest::qWait(100);
        QVERIFY(!window.state().currentFolder());

        // Pulled after the choice, before the folder load: the load's alert.
        window.controller().volumeMounted(card);
        QTRY_VERIFY(sheetOf(window) != nullptr);
        QTRY_VERIFY(!sheetOf(window)->state().isScanning());
        QTest::mouseClick(sheetOf(window)->findChild<QPushButton*>("driveOpen"), Qt::LeftButton);
        QVERIFY(QDir(card).removeRecursively());
        // The whole list is compared, and it is emptied only in init(), so this also shows that
        // the unmount above raised no alert.
        QTRY_COMPARE(alerts, QStringList{"Tidak bisa membuka folder"});
        QTRY_VERIFY(sheetOf(window) == nullptr);
        TestSupport::makeFolder(dir.path(), "CARD");

        // Dismissed by Esc: the next card can be offered.
        window.controller().volumeMounted(card);
        QTRY_VERIFY(sheetOf(window) != nullptr);
        QTest::keyClick(sheetOf(window), Qt::Key_Escape);
        QVERIFY(!window.state().detectedDrive());
        QTRY_VERIFY(sheetOf(window) == nullptr);
    }

    void aReadOnlyCardReportsTheDecisionsItCannotSave() {
        ScratchMount card(QStringLiteral("tmpfs"), QStringLiteral("size=8m"));
        if (!card.ok())
            QSKIP(qPrintable(card.reason()));
        // The photos have to be written before the remount, which makes the card refuse writes.
        TestSupport::writeFile(card.path(), "DCIM/100CANON/IMG_1.JPG");
        TestSupport::writeFile(card.path(), "DCIM/100CANON/IMG_2.JPG");
        if (!card.remountReadOnly())
            QSKIP("remounting read-only refused here");
        ContentView window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.controller().volumeMounted(card.path());
        QTRY_VERIFY(sheetOf(window) != nullptr);
        QTRY_VERIFY(!sheetOf(window)->state().isScanning());
        QTest::mouseClick(sheetOf(window)->findChild<QPushButton*>("driveOpen"), Qt::LeftButton);
        QTRY_COMPARE(window.state().currentFolder().value_or(QString()), card.path() + "/DCIM");
        QTRY_COMPARE(window.state().items().size(), size_t(2));
        // The photos lie a folder further down, in a store of their own.
        window.controller().setLabel(3, {window.state().items().front()});
        // The failed save is reported some time after setLabel() returns, hence the polling.
        // Testing with contains() leaves room for other alerts in the list.
        QTRY_VERIFY_WITH_TIMEOUT(alerts.contains("Perubahan tidak tersimpan"), 10000);
    }
};

QTEST_MAIN(DriveImportSheetQTest)
#include "DriveImportSheetQTest.moc"
