/*
 * Tests the run record and the crash report listing. The run record is kept in Settings: starting
 * a run takes up the clean flag left by the run before and stores false, and a normal end stores
 * true, so a false found at the next start points to a crash. The listing comes from the files in
 * the crash report folder, and the diagnostic text draws on both. The fixture resets the settings
 * and the folder before each test, since both outlast a single test.
 */
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/CrashReports.h"
#include "platform/core/Settings.h"
#include "support/TestSupport.h"

#include <QClipboard>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

const QString kClean = QString::fromLatin1(AppDiagnostics::kCleanShutdownKey);
const QString kActivity = QString::fromLatin1(AppDiagnostics::kLastActivityKey);
const QString kActivityDate = QString::fromLatin1(AppDiagnostics::kLastActivityDateKey);

// Records what the run record asks the desktop to open.
class OpenRecorder : public QObject {
    Q_OBJECT
public:
    // Kept in call order, so a test can match each URL to the call that caused it by index.
    QList<QUrl> opened;
public slots:
    // Must stay a slot taking one QUrl: QDesktopServices finds it by the name "open" at run time.
    void open(const QUrl& url) { opened << url; }
};

// Returns void because ASSERT_EQ needs it; a failure is recorded but leaves only this helper, not
// the calling test. Times are whole seconds.
void setModified(const QString& path, qint64 secondsSinceEpoch) {
    utimbuf times{static_cast<time_t>(secondsSinceEpoch), static_cast<time_t>(secondsSinceEpoch)};
    ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0);
}

// Gives each test an empty, existing report folder and no stored run record.
class AppDiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const QString& key : {kClean, kActivity, kActivityDate})
            Settings::remove(key);
        // Removes the folder itself too, hence the mkpath after it.
        QDir(CrashReports::directory()).removeRecursively();
        QDir().mkpath(CrashReports::directory());
    }
    void TearDown() override { QDir(CrashReports::directory()).removeRecursively(); }

    // Writes a report with a set modification time, so that order by date doesn't depend on when
    // the file was written. Reports made without a time all share the same one.
    QString report(const QString& name, qint64 modified = 1'700'000'000) {
        const QString path = TestSupport::writeFile(CrashReports::directory(), name, "report");
        setModified(path, modified);
        return path;
    }
};

// Plays three runs in one process: each beginRun stands for a new start, and whether
// applicationWillTerminate came before it decides how the last run is judged.
TEST_F(AppDiagnosticsTest, RunRecordAcrossRuns) {
    // First run of an installation: clean, and the record says so.
    AppDiagnostics::beginRun();
    EXPECT_TRUE(AppDiagnostics::previousRunWasClean());
    EXPECT_EQ(AppDiagnostics::lastActivity(), QStringLiteral("Application started"));
    // The flag turns false at the start, not at the end, so a process that dies at any later point
    // leaves false behind.
    EXPECT_EQ(Settings::boolValue(kClean), std::optional<bool>(false));

    // That run ends without will-terminate (a crash): the next start sees it.
    AppDiagnostics::mark(QStringLiteral("Opening folder: Shoot \u2014 recursive=false"));
    AppDiagnostics::beginRun();
    EXPECT_FALSE(AppDiagnostics::previousRunWasClean());
    EXPECT_TRUE(AppDiagnostics::diagnosticText().contains(QStringLiteral("Previous run clean: NO / POSSIBLE CRASH\n")));
    // beginRun has overwritten the "Opening folder" line, so the crashed run's last activity can
    // no longer be read here.
    EXPECT_EQ(AppDiagnostics::lastActivity(), QStringLiteral("Application started"));

    // This one terminates normally: the one after is clean again.
    AppDiagnostics::applicationWillTerminate();
    EXPECT_EQ(AppDiagnostics::lastActivity(), QStringLiteral("Application terminated normally"));
    EXPECT_EQ(Settings::boolValue(kClean), std::optional<bool>(true));
    AppDiagnostics::beginRun();
    EXPECT_TRUE(AppDiagnostics::previousRunWasClean());
}

// Only a stored false, as a boolean or as the text "false", counts as a crash. A missing value,
// the number 0 and the text "no" all count as clean.
TEST_F(AppDiagnosticsTest, StoredCleanShutdownValues) {
    struct Case {
        QVariant stored;
        bool clean;
    } cases[] = {
        {QVariant(), true},           {QVariant(true), true},         {QVariant(false), false},
        {QStringLiteral("true"), true}, {QStringLiteral("false"), false}, {QStringLiteral("no"), true},
        {QVariant(0), true},          {QVariant(1), true},            {QStringLiteral(""), true},
    };
    // The cases share one key, and beginRun leaves false in it, so each round must set or remove
    // the value first. An invalid QVariant stands for no entry at all.
    for (const Case& c : cases) {
        if (c.stored.isValid())
            Settings::setValue(kClean, c.stored);
        else
            Settings::remove(kClean);
        AppDiagnostics::beginRun();
        EXPECT_EQ(AppDiagnostics::previousRunWasClean(), c.clean) << c.stored.toString().toStdString();
        // Whatever was there is replaced by false for the running process.
        EXPECT_EQ(Settings::boolValue(kClean), std::optional<bool>(false));
    }
}

// The line must come back unchanged, with its outer spaces and its non-ASCII dash.
TEST_F(AppDiagnosticsTest, MarkStoresLineAndUtcTime) {
    const QString line = QStringLiteral("  Selecting IMG_0001.CR3 — with spaces  ");
    AppDiagnostics::mark(line);
    EXPECT_EQ(AppDiagnostics::lastActivity(), line);
    const QString date = AppDiagnostics::lastActivityDate();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$")).match(date).hasMatch())
        << date.toStdString();
    // The trailing Z makes Qt read the date as UTC, so both sides are in the same zone; five
    // seconds are allowed for a slow run.
    EXPECT_LE(qAbs(QDateTime::fromString(date, Qt::ISODate).secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST_F(AppDiagnosticsTest, TextWithNothingRecorded) {
    Settings::remove(kActivity);
    Settings::remove(kActivityDate);
    const QString text = AppDiagnostics::diagnosticText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_TRUE(text.endsWith(QLatin1Char('\n')));
    ASSERT_EQ(lines.size(), 8); // seven lines and the empty rest after the last line feed
    EXPECT_EQ(lines[0], QStringLiteral("Velmorine Crash Diagnostics"));
    EXPECT_EQ(lines[1], QString(26, QLatin1Char('=')));
    EXPECT_EQ(lines[3], QStringLiteral("Last activity: Belum ada catatan."));
    EXPECT_EQ(lines[4], QStringLiteral("Last activity time: \u2014"));
    // With no reports the text ends after the folder line; a "Latest report" line would raise the
    // count of eight above.
    EXPECT_EQ(lines[5], QStringLiteral("Crash reports found: 0"));
    EXPECT_EQ(lines[6], QStringLiteral("Crash reports folder: ") + CrashReports::directory());
    EXPECT_FALSE(lines[6].endsWith(QLatin1Char('/')));
}

// The product name may stand anywhere in the file name and in any case, but the extension must
// come last. Hidden files and files in subfolders are left out.
TEST_F(AppDiagnosticsTest, CrashListFiltersByNameAndExtension) {
    struct Case {
        QString name;
        bool listed;
    } cases[] = {
        {QStringLiteral("Velmorine-20261231T010203Z.crash"), true},
        {QStringLiteral("velmorine_2026-01-01.ips"), true},
        {QStringLiteral("VELMORINE-x.CRASH"), true},
        {QStringLiteral("Other-Velmorine.IPS"), true},
        {QStringLiteral("Velmorine-notes.txt"), false},
        {QStringLiteral("Velmorine.crash.txt"), false},
        {QStringLiteral("Finder-2026.crash"), false},
        {QStringLiteral(".Velmorine-hidden.crash"), false},
        {QStringLiteral("sub/Velmorine-nested.crash"), false},
    };
    // Nine files stay under the limit of ten, so a missing name is due to the filter and not to
    // the cut.
    for (const Case& c : cases)
        report(c.name);
    QStringList listed;
    for (const QString& path : AppDiagnostics::recentCrashReports())
        listed << QFileInfo(path).fileName();
    // Compares bare file names, so the nested report would be noticed if the listing went into
    // subfolders.
    for (const Case& c : cases)
        EXPECT_EQ(listed.contains(QFileInfo(c.name).fileName()), c.listed) << c.name.toStdString();
}

TEST_F(AppDiagnosticsTest, CrashListOrderAndLimit) {
    // Twelve reports, modified one minute apart, written in shuffled order.
    const int order[] = {7, 2, 11, 0, 5, 9, 1, 10, 3, 8, 6, 4};
    // Report 07, for instance, gets 1'700'000'000 + 420 seconds, so a higher number means a newer
    // file.
    for (int i : order)
        report(QStringLiteral("Velmorine-%1.crash").arg(i, 2, 10, QLatin1Char('0')), 1'700'000'000 + 60 * i);
    const QStringList reports = AppDiagnostics::recentCrashReports();
    // Newest first: index 0 is report 11 and index 9 is report 02, while 00 and 01, the oldest,
    // fall out.
    ASSERT_EQ(reports.size(), 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(QFileInfo(reports[i]).fileName(), QStringLiteral("Velmorine-%1.crash").arg(11 - i, 2, 10, QLatin1Char('0')));
    const QString text = AppDiagnostics::diagnosticText();
    // The count is that of the shortened list, ten, not of the twelve files in the folder.
    EXPECT_TRUE(text.contains(QStringLiteral("Crash reports found: 10\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("Latest report: Velmorine-11.crash\n")));
}

TEST_F(AppDiagnosticsTest, EqualDatesKeepListingOrderAndUnreadableDatesGoLast) {
    // b is written before a with the same date, yet a is expected first, so the order of writing
    // must not decide ties.
    report(QStringLiteral("Velmorine-b.crash"), 1'700'000'000);
    report(QStringLiteral("Velmorine-a.crash"), 1'700'000'000);
    report(QStringLiteral("Velmorine-old.crash"), 1'600'000'000);
    // A dangling link has no readable date.
    ASSERT_EQ(::symlink("/nonexistent/target", QFile::encodeName(CrashReports::directory() + "/Velmorine-dangling.crash").constData()), 0);
    QStringList names;
    for (const QString& path : AppDiagnostics::recentCrashReports())
        names << QFileInfo(path).fileName();
    // The dangling link is still listed, but even behind the report with the oldest readable date.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Velmorine-a.crash"), QStringLiteral("Velmorine-b.crash"),
                                  QStringLiteral("Velmorine-old.crash"), QStringLiteral("Velmorine-dangling.crash")}));
}

// A missing folder is treated like an empty one, and the text is still built.
TEST_F(AppDiagnosticsTest, MissingFolderGivesNoReports) {
    QDir(CrashReports::directory()).removeRecursively();
    EXPECT_TRUE(AppDiagnostics::recentCrashReports().isEmpty());
    EXPECT_TRUE(AppDiagnostics::diagnosticText().contains(QStringLiteral("Crash reports found: 0\n")));
}

TEST_F(AppDiagnosticsTest, OpenLatestFallsBackOnTheFolder) {
    OpenRecorder recorder;
    // Sends file URLs to the recorder instead of the desktop. The first open call comes while the
    // folder is empty, so it must yield the folder.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    AppDiagnostics::openLatestCrashReport();
    // The newest report is written first, so picking the last file written would give the wrong
    // one.
    const QString newest = report(QStringLiteral("Velmorine-new.crash"), 1'700'000'100);
    report(QStringLiteral("Velmorine-older.crash"), 1'700'000'000);
    AppDiagnostics::openLatestCrashReport();
    AppDiagnostics::openCrashReportsFolder();
    // Undone before the assertions, since a failing ASSERT returns early and the handler would
    // then point to a destroyed recorder.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_EQ(recorder.opened.size(), 3);
    EXPECT_EQ(recorder.opened[0].toLocalFile(), CrashReports::directory());
    EXPECT_EQ(recorder.opened[1].toLocalFile(), newest);
    EXPECT_EQ(recorder.opened[2].toLocalFile(), CrashReports::directory());
}

TEST_F(AppDiagnosticsTest, CopyPutsOnePlainText) {
    // Puts other text there first, so that a copy that does nothing can't pass.
    QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
    AppDiagnostics::mark(QStringLiteral("Folder loaded: Shoot"));
    AppDiagnostics::copyDiagnostics();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    // The text is built anew here, so it matches only if copying changes neither the activity nor
    // the reports.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), AppDiagnostics::diagnosticText());
}

} // namespace

#include "AppDiagnosticsTest.moc"
