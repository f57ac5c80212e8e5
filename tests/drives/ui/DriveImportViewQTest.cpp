// The drive-import sheet as shown: progress until the scan's result arrives,
// then the rows with their selection; clicks choose a row and open it; a
// result that comes after the sheet has closed is dropped.
// With VELMORINE_SCREENSHOTS set to a folder, the states are saved there as PNG.
#include "app/WidgetTestHome.h"
#include "drives/ui/DriveImportRows.h"
#include "drives/ui/DriveImportView.h"
#include "drives/ui/SegmentedPicker.h"
#include "support/SheetScreenshots.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <atomic>
#include <thread>

namespace {

// A scan that waits until released, so the progress state can be seen.
struct HeldScan {
    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    // The returned function holds this object's address, so a HeldScan must outlive the scans it
    // started and not just the sheet. The scan has to run off the GUI thread: the test sets
    // release later on that thread and would otherwise hang.
    DriveImportView::Scanner scanner() {
        return [this](const QString& volume) {
            ++runs;
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return DriveScan::scan(volume);
        };
    }
};

// The name must exist in the sheet, as the result of findChild is used unchecked.
QString label(QWidget& w, const char* name) { return w.findChild<QLabel*>(name)->text(); }

} // namespace

// Qt Test runs each private slot as a test, in the order declared. A HeldScan lets a test decide
// when the result arrives; the empty and unreadable drives use the sheet's own scanner.
class DriveImportViewQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;

private slots:
    void scansOnceThenShowsAndOpensTheChosenRow() {
        QTemporaryDir dir;
        const QString card = TestSupport::makeFolder(dir.path(), "EOS_DIGITAL");
        // ROOT_1 and three files in SHOOT lie where they count as photos: 4 in all, 2 RAW and 2
        // JPEG. The DCIM pair and the file in day2 lie too deep for those figures.
        for (const char* f : {"ROOT_1.JPG", "DCIM/100CANON/IMG_1.CR3", "DCIM/100CANON/IMG_1.JPG", "SHOOT/A.NEF",
                              "SHOOT/B.NEF", "SHOOT/B.JPG", "SHOOT/day2/x.jpg"})
            TestSupport::writeFile(card, f);
        HeldScan held;
        std::vector<std::pair<QString, PhotoFileTypeFilter>> opened;
        int dismissed = 0;
        DriveImportView sheet(
            card, [&](const QString& f, PhotoFileTypeFilter k) { opened.emplace_back(f, k); }, [&] { ++dismissed; },
            nullptr, held.scanner());
        QCOMPARE(sheet.minimumSize(), QSize(900, 560));
        QCOMPARE(sheet.maximumSize(), QSize(1100, 760));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // The scan is held at this point, so the checks of the progress state cannot race with its
        // result.
        QCOMPARE(label(sheet, "driveStatusLine"), QString("Membaca isi drive…"));
        QVERIFY(!sheet.findChild<QLabel*>("driveFolderCount")->isVisible());
        QVERIFY(!sheet.findChild<QPushButton*>("driveOpen")->isEnabled());
        QCOMPARE(label(sheet, "drivePhotoCount"), QString("0"));
        saveShot(sheet, "drive-progress");

        held.release = true;
        // Waiting this way runs the event loop, which the sheet needs in order to take the result.
        QVERIFY(QTest::qWaitFor([&] { return !sheet.state().isScanning(); }, 5000));
        QCOMPARE(label(sheet, "drivePhotoCount"), QString("4"));
        QCOMPARE(label(sheet, "driveRawCount"), QString("2"));
        QCOMPARE(label(sheet, "driveJpegCount"), QString("2"));
        QCOMPARE(label(sheet, "driveFolderCount"), QString("2 folder"));
        QCOMPARE(label(sheet, "driveFooterFirst"), QString("Siap membuka SHOOT"));
        QListView* list = sheet.rowList();
        // The root row comes first, then SHOOT with 3 direct photos, then DCIM with none. The root
        // row is not a folder, so 3 rows go with "2 folder".
        QCOMPARE(list->model()->rowCount(), 3);
        QCOMPARE(list->model()->index(0, 0).data().toString(), QString("Foto di root drive"));
        // The first real folder, SHOOT, is chosen at the start and not the root row above it.
        QVERIFY(list->model()->index(1, 0).data(DriveImportRows::selectedRole).toBool());
        saveShot(sheet, "drive-rows");

        // A click on the DCIM row chooses it; RAW only; open hands both back.
        const QRect dcim = list->visualRect(list->model()->index(2, 0));
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, dcim.center());
        QCOMPARE(sheet.state().selectedFolderURL(), card + "/DCIM");
        QVERIFY(list->model()->index(2, 0).data(DriveImportRows::selectedRole).toBool());
        // Emits the picker's signal in place of a click on a segment; it carries the filter as an
        // int.
        emit sheet.findChild<SegmentedPicker*>("driveFilePicker")->picked(int(PhotoFileTypeFilter::raw));
        QTest::mouseClick(sheet.findChild<QPushButton*>("driveOpen"), Qt::LeftButton);
        QCOMPARE(opened.size(), size_t(1));
        QCOMPARE(opened[0].first, card + "/DCIM");
        QCOMPARE(opened[0].second, PhotoFileTypeFilter::raw);
        // Choosing a row, changing the filter and opening must not start a second scan.
        QCOMPARE(held.runs.load(), 1);

        QTest::mouseClick(sheet.findChild<QPushButton*>("driveCancel"), Qt::LeftButton);
        QTest::mouseClick(sheet.findChild<QToolButton*>("driveClose"), Qt::LeftButton);
        QTest::keyClick(&sheet, Qt::Key_Escape);
        // Cancel, the close button and Escape each call the dismiss callback once, and none of
        // them opens a folder.
        QCOMPARE(dismissed, 3);
        QCOMPARE(opened.size(), size_t(1));
    }

    void aResultAfterTheSheetClosedIsDropped() {
        QTemporaryDir dir;
        TestSupport::writeFile(dir.path(), "IMG_1.JPG");
        HeldScan held;
        auto* sheet = new DriveImportView(dir.path(), {}, {}, nullptr, held.scanner());
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        QPointer<DriveImportView> guard(sheet);
        // Hiding counts as closing and must come before the release; the other way round, the
        // result could still be taken.
        sheet->hide();
        held.release = true;
        QTest::qWait(200);
        // Still scanning, after the scan has had time to end, means that its result was not
        // applied.
        QVERIFY(sheet->state().isScanning());
        // Closed and destroyed before its result: nothing to reach, nothing breaks.
        HeldScan later;
        auto* other = new DriveImportView(dir.path(), {}, {}, nullptr, later.scanner());
        other->show();
        QVERIFY(QTest::qWaitForWindowExposed(other));
        // The scan is still looping here, so its result will find no sheet. later and dir have to
        // stay alive until it has ended, which the wait below allows for.
        delete other;
        later.release = true;
        QTest::qWait(200);
        delete sheet;
    }

    void unreadableAndEmptyDrives() {
        QTemporaryDir dir;
        const QString empty = TestSupport::makeFolder(dir.path(), "EMPTY");
        DriveImportView emptySheet(empty, {}, {});
        emptySheet.show();
        QVERIFY(QTest::qWaitFor([&] { return !emptySheet.state().isScanning(); }, 5000));
        // Page 2 of the stack is the empty state; page 1, checked further down, is the error.
        QCOMPARE(emptySheet.findChild<QStackedWidget*>("driveSessionArea")->currentIndex(), 2);
        QCOMPARE(label(emptySheet, "driveFolderCount"), QString("0 folder"));
        saveShot(emptySheet, "drive-empty");

        // PULLED is never created, so the scan fails as it would for a drive that has gone.
        DriveImportView gone(dir.path() + "/PULLED", {}, {});
        gone.show();
        QVERIFY(QTest::qWaitFor([&] { return !gone.state().isScanning(); }, 5000));
        QCOMPARE(gone.findChild<QStackedWidget*>("driveSessionArea")->currentIndex(), 1);
        QVERIFY(!label(gone, "driveErrorText").isEmpty());
        QVERIFY(!gone.findChild<QPushButton*>("driveOpen")->isEnabled());
        saveShot(gone, "drive-unreadable");
    }

    // Dark appearance, for a look under Xvfb only.
    void darkLook() {
        if (qEnvironmentVariable("VELMORINE_SCREENSHOTS").isEmpty())
            QSKIP("screenshots not asked for");
        // The palette belongs to the whole application, so the old one is kept here and put back
        // at the end.
        const QPalette light = QApplication::palette();
        QApplication::setPalette(darkPalette());
        QTemporaryDir dir;
        const QString card = TestSupport::makeFolder(dir.path(), "EOS_DIGITAL");
        for (const char* f : {"ROOT_1.JPG", "DCIM/100CANON/IMG_1.CR3", "SHOOT/A.NEF", "SHOOT/B.JPG", "SHOOT/d/x.jpg"})
            TestSupport::writeFile(card, f);
        {
            HeldScan held;
            DriveImportView sheet(card, {}, {}, nullptr, held.scanner());
            sheet.show();
            QVERIFY(QTest::qWaitForWindowExposed(&sheet));
            // The scan is held, so no change of state can be waited for; a fixed time lets the
            // sheet settle before the picture.
            QTest::qWait(200);
            saveShot(sheet, "drive-progress-dark");
            held.release = true;
            QVERIFY(QTest::qWaitFor([&] { return !sheet.state().isScanning(); }, 5000));
            QTest::qWait(100);
            saveShot(sheet, "drive-rows-dark");
        }
        DriveImportView empty(TestSupport::makeFolder(dir.path(), "EMPTY"), {}, {});
        empty.show();
        QVERIFY(QTest::qWaitFor([&] { return !empty.state().isScanning(); }, 5000));
        saveShot(empty, "drive-empty-dark");
        DriveImportView gone(dir.path() + "/PULLED", {}, {});
        gone.show();
        QVERIFY(QTest::qWaitFor([&] { return !gone.state().isScanning(); }, 5000));
        saveShot(gone, "drive-unreadable-dark");
        QApplication::setPalette(light);
    }
};

// Supplies main with a QApplication. The moc file has to be included below because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_MAIN(DriveImportViewQTest)
#include "DriveImportViewQTest.moc"
