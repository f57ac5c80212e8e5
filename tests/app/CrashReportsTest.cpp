#include "platform/AppDiagnostics.h"
#include "platform/CrashReports.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Run only as the child of CrashReportsTest: installs the handler and dies.
TEST(CrashReportsChild, DISABLED_CrashesOnPurpose) {
    const QString folder = qEnvironmentVariable("VELMORINE_CRASH_CHILD_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    // No core file: the test wants only our report.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CrashReports::install(folder);
    CrashReports::setLastActivity(QStringLiteral("Opening workspace preview: IMG_0042.CR3"),
                                  QStringLiteral("2026-12-31T02:52:10Z"));
    if (qEnvironmentVariable("VELMORINE_CRASH_CHILD_SIGNAL") == QLatin1String("abort"))
        std::abort();
    volatile int* nowhere = nullptr;
    *nowhere = 42;
}

struct ChildRun {
    QProcess::ExitStatus status;
    QStringList reports;
};

ChildRun crashChild(const QString& folder, const QString& how) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORINE_CRASH_CHILD_DIR"), folder);
    env.insert(QStringLiteral("VELMORINE_CRASH_CHILD_SIGNAL"), how);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=CrashReportsChild.DISABLED_CrashesOnPurpose")});
    EXPECT_TRUE(child.waitForFinished(30000));
    return {child.exitStatus(), QDir(folder).entryList(QDir::Files)};
}

TEST(CrashReportsTest, CrashingProcessWritesAReport) {
    struct Case {
        QString how;
        QString signal;
    } cases[] = {{QStringLiteral("segv"), QStringLiteral("SIGSEGV (11)")},
                 {QStringLiteral("abort"), QStringLiteral("SIGABRT (6)")}};
    for (const Case& c : cases) {
        QTemporaryDir temp;
        const QString folder = temp.path() + QStringLiteral("/Velmorine/DiagnosticReports");
        const ChildRun run = crashChild(folder, c.how);
        // The process still dies of its signal after the report.
        EXPECT_EQ(run.status, QProcess::CrashExit) << c.how.toStdString();
        ASSERT_EQ(run.reports.size(), 1) << c.how.toStdString();
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Velmorine-\\d{8}T\\d{6}Z(-\\d+)?\\.crash$"))
                        .match(run.reports.first())
                        .hasMatch())
            << run.reports.first().toStdString();
        const QString text = QString::fromUtf8(TestSupport::readFile(folder + QLatin1Char('/') + run.reports.first()));
        EXPECT_TRUE(text.startsWith(QStringLiteral("Velmorine crash report\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Signal: ") + c.signal)) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Last activity: Opening workspace preview: IMG_0042.CR3\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("Last activity time: 2026-12-31T02:52:10Z\n")));
        EXPECT_TRUE(QRegularExpression(QStringLiteral("Time: \\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z\n")).match(text).hasMatch());
        const int backtrace = text.indexOf(QStringLiteral("Backtrace:\n"));
        ASSERT_GE(backtrace, 0);
        EXPECT_GE(text.mid(backtrace).count(QLatin1Char('\n')), 3) << "a backtrace has frames";
        EXPECT_TRUE(text.contains(QStringLiteral("app_tests"))) << "frames name the crashing program";
    }
}

TEST(CrashReportsTest, ViewerListsTheReportsOfTheCrashFolder) {
    // The run record reads the folder the handler writes into.
    const QString folder = CrashReports::directory();
    QDir(folder).removeRecursively();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Velmorine/DiagnosticReports")));
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_STATE_HOME")));
    const ChildRun run = crashChild(folder, QStringLiteral("segv"));
    ASSERT_EQ(run.reports.size(), 1);
    const QStringList listed = AppDiagnostics::recentCrashReports();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(QFileInfo(listed.first()).fileName(), run.reports.first());
    EXPECT_TRUE(AppDiagnostics::diagnosticText().endsWith(QStringLiteral("Latest report: ") + run.reports.first() +
                                                          QLatin1Char('\n')));
    QDir(folder).removeRecursively();
}

TEST(CrashReportsTest, DirectoryFollowsXdgStateHome) {
    const QByteArray saved = qgetenv("XDG_STATE_HOME");
    qputenv("XDG_STATE_HOME", "/tmp/state-x");
    EXPECT_EQ(CrashReports::directory(), QStringLiteral("/tmp/state-x/Velmorine/DiagnosticReports"));
    qputenv("XDG_STATE_HOME", "relative/state"); // not absolute: ignored
    EXPECT_EQ(CrashReports::directory(), QDir::homePath() + QStringLiteral("/.local/state/Velmorine/DiagnosticReports"));
    qunsetenv("XDG_STATE_HOME");
    EXPECT_EQ(CrashReports::directory(), QDir::homePath() + QStringLiteral("/.local/state/Velmorine/DiagnosticReports"));
    qputenv("XDG_STATE_HOME", saved);
}

} // namespace
