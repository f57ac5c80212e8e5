/*
 * Checks the dialog that tells the user how the previous run ended and which crash reports there
 * are. Each test prepares the state first, with AppDiagnostics calls for the run record and plain
 * files for the reports, then shows the view and reads its labels, symbol and buttons. Both kinds
 * of state live outside the view, so init() clears them before each test.
 */
#include "WidgetTestHome.h"
#include "app/CrashDiagnosticsView.h"
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/CrashReports.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <utime.h>

class CrashDiagnosticsViewQTest : public QObject {
    Q_OBJECT
    WidgetTestHome home;

    // Leaves out hidden and empty labels, so a text counts only when the user could read it.
    static QStringList visibleTexts(const QWidget& w) {
        QStringList texts;
        for (QLabel* l : w.findChildren<QLabel*>())
            if (l->isVisibleTo(&w) && !l->text().isEmpty())
                texts << l->text();
        return texts;
    }
    // Writes a report and sets its access and modification times by hand, in seconds since 1970.
    // The order by age then does not depend on how fast the test writes its files.
    static void report(const QString& name, time_t modified) {
        const QString path = TestSupport::writeFile(CrashReports::directory(), name, "report");
        utimbuf times{modified, modified};
        QCOMPARE(::utime(QFile::encodeName(path).constData(), &times), 0);
    }

private slots:
    // Qt Test calls this before each test function. With the three keys removed, the next beginRun
    // finds no earlier run, as on a first start.
    void init() {
        QDir(CrashReports::directory()).removeRecursively();
        Settings::remove(QString::fromLatin1(AppDiagnostics::kLastActivityKey));
        Settings::remove(QString::fromLatin1(AppDiagnostics::kLastActivityDateKey));
        Settings::remove(QString::fromLatin1(AppDiagnostics::kCleanShutdownKey));
    }

    void cleanRunWithoutReports() {
        // No earlier run is on record, and that counts as a normal end: the view must not report a
        // crash.
        AppDiagnostics::beginRun();
        CrashDiagnosticsView view;
        view.show();
        QCOMPARE(view.size(), QSize(650, 420));
        const QStringList texts = visibleTexts(view);
        for (const char* expected : {"Velmorine Crash Diagnostics",
                                     "Informasi untuk mencari penyebab aplikasi tiba-tiba tertutup.",
                                     "Run sebelumnya ditutup normal.", "Aktivitas terakhir", "Application started",
                                     "Crash report Linux", "0 report Velmorine ditemukan.",
                                     "Belum ada report Velmorine yang ditemukan."})
            QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
        QCOMPARE(view.statusSymbol(), QStringLiteral("checkmark.circle.fill"));
        QVERIFY(!view.latestReport()->isVisibleTo(&view));
        QVERIFY(!view.openLatestButton()->isEnabled());
        QVERIFY(view.openFolderButton()->isEnabled());
        QCOMPARE(view.openFolderButton()->text(), QStringLiteral("Buka Folder Crash Reports"));
        QCOMPARE(view.openLatestButton()->text(), QStringLiteral("Buka Report Terbaru"));
        QCOMPARE(view.copyButton()->text(), QStringLiteral("Copy Diagnostics"));
        QCOMPARE(view.closeButton()->text(), QStringLiteral("Tutup"));
    }

    void crashedRunWithReports() {
        AppDiagnostics::beginRun(); // this run never terminates normally...
        AppDiagnostics::beginRun(); // ...so the next one sees a crash
        // Twelve reports, each a second newer than the one before, so number 11 is the newest.
        // Sorted by name, "Velmorine-9" would come last, so the check for number 11 below tells
        // order by time from order by name.
        for (int i = 0; i < 12; ++i)
            report(QStringLiteral("Velmorine-%1.crash").arg(i), 1'700'000'000 + i);
        CrashDiagnosticsView view;
        view.show();
        const QStringList texts = visibleTexts(view);
        QVERIFY(texts.contains(QStringLiteral("Run sebelumnya kemungkinan berakhir abnormal / crash.")));
        QCOMPARE(view.statusSymbol(), QStringLiteral("exclamationmark.triangle.fill"));
        // The list stops at ten, though twelve files are there.
        QCOMPARE(view.reportCount()->text(), QStringLiteral("10 report Velmorine ditemukan."));
        QVERIFY(view.latestReport()->isVisibleTo(&view));
        QCOMPARE(view.latestReport()->text(), QStringLiteral("Velmorine-11.crash"));
        QVERIFY(!view.noReport()->isVisibleTo(&view));
        QVERIFY(view.openLatestButton()->isEnabled());
        QVERIFY(view.latestReport()->textInteractionFlags() & Qt::TextSelectableByMouse);
        QVERIFY(view.lastActivity()->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // The same view object is shown twice. The record and the folder change while it is hidden, so
    // texts read only in the constructor would be out of date.
    void readsTheRecordAnewWhenShown() {
        AppDiagnostics::beginRun();
        CrashDiagnosticsView view;
        view.show();
        view.hide();
        AppDiagnostics::mark(QStringLiteral("Folder loaded: Shoot \u2014 3 groups"));
        // Reports with the ending .ips count as well as those with .crash.
        report(QStringLiteral("Velmorine-late.ips"), 1'700'000'000);
        view.show();
        QCOMPARE(view.lastActivity()->text(), QStringLiteral("Folder loaded: Shoot \u2014 3 groups"));
        QCOMPARE(view.reportCount()->text(), QStringLiteral("1 report Velmorine ditemukan."));
    }

    void copyPutsTheReportAndStaysOpen() {
        AppDiagnostics::beginRun();
        CrashDiagnosticsView view;
        view.show();
        QTest::mouseClick(view.copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), AppDiagnostics::diagnosticText());
        // Copying is no answer to the dialog, so it must not close it.
        QVERIFY(view.isVisible());
    }

    void escapeAndTutupClose() {
        // Each way of closing gets a fresh view, since the first one is closed by then.
        for (bool escape : {true, false}) {
            CrashDiagnosticsView view;
            view.show();
            // The window has to be on screen before input is sent to it.
            QVERIFY(QTest::qWaitForWindowExposed(&view));
            if (escape)
                QTest::keyClick(&view, Qt::Key_Escape);
            else
                QTest::mouseClick(view.closeButton(), Qt::LeftButton);
            QVERIFY(!view.isVisible());
            // Both ways reject the dialog; neither counts as accepting it.
            QCOMPARE(view.result(), int(QDialog::Rejected));
        }
    }
};

QTEST_MAIN(CrashDiagnosticsViewQTest)
#include "CrashDiagnosticsViewQTest.moc"
