/*
 * Checks that a crashing process leaves a report that can be read afterwards. A crash would end
 * the test program itself, so crashChild() starts the same program again with one disabled test
 * selected, and hands it the report folder and the kind of crash in environment variables. The
 * child installs the handler, records an activity and dies; the parent then looks at how it ended
 * and which files it left. The remaining tests cover the alternate stacks of worker threads, the
 * listing of reports and the choice of folder.
 */
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/CrashReports.h"
#include "platform/core/Dispatch.h"
#include "platform/core/OperationQueue.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/WorkerThreads.h"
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
#include <thread>

namespace {

// Deep enough to exhaust any thread's stack; the frame cannot be folded away.
volatile int g_overflowLimit = 1 << 30;
// Recurses until the stack runs out. Each call takes at least 4 KB, so a stack of 8 MB lasts for
// about 2,000 calls, far below the limit. The limit is volatile, so the compiler cannot work out
// where the recursion ends. The frame is read after the inner call, which keeps that call from
// becoming a loop.
int overflow(int depth) {
    volatile char frame[4096];
    frame[depth % sizeof frame] = char(depth);
    if (depth >= g_overflowLimit)
        return frame[0];
    return overflow(depth + 1) + frame[(depth * 7) % sizeof frame];
}

// Run only as the child of CrashReportsTest: installs the handler and dies.
TEST(CrashReportsChild, DISABLED_CrashesOnPurpose) {
    // Without the folder variable the test was not started by crashChild(), so it skips instead of
    // crashing a run that includes disabled tests.
    const QString folder = qEnvironmentVariable("VELMORINE_CRASH_CHILD_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    // No core file: the test wants only our report.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    CrashReports::install(folder);
    CrashReports::setLastActivity(QStringLiteral("Opening workspace preview: IMG_0042.CR3"),
                                  QStringLiteral("2026-12-31T02:52:10Z"));
    // Chooses the way to die. A value that matches none of the cases, such as "segv", reaches the
    // write through a null pointer at the end.
    const QString how = qEnvironmentVariable("VELMORINE_CRASH_CHILD_SIGNAL");
    if (how == QLatin1String("abort"))
        std::abort();
    // A stack overflow on each kind of thread the application starts.
    if (how == QLatin1String("overflow-pool"))
        Dispatch::global(Dispatch::Priority::utility, [] { overflow(0); });
    if (how == QLatin1String("overflow-operation")) {
        // Static, so that the queue outlives this block while its thread is still at work.
        static OperationQueue queue(QStringLiteral("Velmorine.Test"), 1, Dispatch::Priority::userInitiated);
        queue.addOperation([] { overflow(0); });
    }
    if (how == QLatin1String("overflow-serial")) {
        static SerialQueue queue(QStringLiteral("Velmorine.Test"), Dispatch::Priority::utility);
        queue.async([] { overflow(0); });
    }
    if (how == QLatin1String("overflow-async"))
        WorkerThreads::async([] { overflow(0); }).wait();
    // The work above was only queued. The main thread waits here so that the worker is the one to
    // crash.
    if (how.startsWith(QLatin1String("overflow")))
        std::this_thread::sleep_for(std::chrono::seconds(20));
    // Volatile keeps the compiler from dropping a write whose result is never used.
    volatile int* nowhere = nullptr;
    *nowhere = 42;
}

// How the child ended, and the bare names of the files it left in the report folder.
struct ChildRun {
    QProcess::ExitStatus status;
    QStringList reports;
};

ChildRun crashChild(const QString& folder, const QString& how) {
    QProcess child;
    // Starts from the parent's own environment, so the child keeps the other variables and only
    // gains these two.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORINE_CRASH_CHILD_DIR"), folder);
    env.insert(QStringLiteral("VELMORINE_CRASH_CHILD_SIGNAL"), how);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=CrashReportsChild.DISABLED_CrashesOnPurpose")});
    // Longer than the 20 seconds the child may sleep, so even a child whose worker did not crash
    // ends before the wait does.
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
        // Neither of these two folders exists yet, so the report can only appear if the code under
        // test creates them.
        const QString folder = temp.path() + QStringLiteral("/Velmorine/DiagnosticReports");
        const ChildRun run = crashChild(folder, c.how);
        // The process still dies of its signal after the report.
        EXPECT_EQ(run.status, QProcess::CrashExit) << c.how.toStdString();
        ASSERT_EQ(run.reports.size(), 1) << c.how.toStdString();
        // A UTC time stamp, with an optional number after it.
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
        // The heading's own line break counts too, so three breaks mean at least two lines of
        // frames.
        EXPECT_GE(text.mid(backtrace).count(QLatin1Char('\n')), 3) << "a backtrace has frames";
        EXPECT_TRUE(text.contains(QStringLiteral("app_tests"))) << "frames name the crashing program";
    }
}

// A worker thread that overflows its stack still leaves a report: each thread
// the application starts has an alternate stack for the handler.
TEST(CrashReportsTest, AWorkerThreadsStackOverflowWritesAReport) {
    // After a stack overflow the thread has no room left for a signal handler, so the handler can
    // run only on a separate stack, which each thread needs for itself. The four cases cover the
    // four ways of starting work on another thread.
    for (const char* how : {"overflow-pool", "overflow-operation", "overflow-serial", "overflow-async"}) {
        SCOPED_TRACE(how);
        QTemporaryDir temp;
        const QString folder = temp.path() + QStringLiteral("/Velmorine/DiagnosticReports");
        const ChildRun run = crashChild(folder, QString::fromLatin1(how));
        EXPECT_EQ(run.status, QProcess::CrashExit);
        ASSERT_EQ(run.reports.size(), 1);
        const QString text = QString::fromUtf8(TestSupport::readFile(folder + QLatin1Char('/') + run.reports.first()));
        EXPECT_TRUE(text.contains(QStringLiteral("Signal: SIGSEGV (11)"))) << text.toStdString();
    }
}

TEST(CrashReportsTest, ThreadsOfTheApplicationHaveAnAlternateStack) {
    // -1 means that the task has not run yet; afterwards the value is 0 or 1. They are atomic
    // because worker threads write them while this thread reads.
    std::atomic<int> pool{-1}, operation{-1}, serial{-1};
    Dispatch::global(Dispatch::Priority::utility, [&] { pool = WorkerThreads::hasAlternateStack(); });
    OperationQueue queue(QStringLiteral("Velmorine.Test"), 2, Dispatch::Priority::userInitiated);
    queue.addOperation([&] { operation = WorkerThreads::hasAlternateStack(); });
    SerialQueue serialQueue(QStringLiteral("Velmorine.Test"), Dispatch::Priority::utility);
    serialQueue.async([&] { serial = WorkerThreads::hasAlternateStack(); });
    // The get() waits for the answer, as the join() below does, so these two need no polling.
    EXPECT_TRUE(WorkerThreads::async([] { return WorkerThreads::hasAlternateStack(); }).get());
    bool onThread = false;
    WorkerThreads::thread([&] { onThread = WorkerThreads::hasAlternateStack(); }).join();
    EXPECT_TRUE(onThread);
    EXPECT_FALSE(std::async(std::launch::async, [] { return WorkerThreads::hasAlternateStack(); }).get())
        << "a plain thread has none: the check means something";
    // The three queued tasks run at a time of their own, so their answers are compared only once
    // all have arrived.
    ASSERT_TRUE(TestSupport::waitUntil([&] { return pool >= 0 && operation >= 0 && serial >= 0; }));
    EXPECT_EQ(pool.load(), 1);
    EXPECT_EQ(operation.load(), 1);
    EXPECT_EQ(serial.load(), 1);
}

TEST(CrashReportsTest, ViewerListsTheReportsOfTheCrashFolder) {
    // The run record reads the folder the handler writes into.
    const QString folder = CrashReports::directory();
    // Reports left by earlier tests would spoil the count of exactly one below.
    QDir(folder).removeRecursively();
    EXPECT_TRUE(folder.endsWith(QStringLiteral("/Velmorine/DiagnosticReports")));
    EXPECT_TRUE(folder.startsWith(qEnvironmentVariable("XDG_STATE_HOME")));
    const ChildRun run = crashChild(folder, QStringLiteral("segv"));
    ASSERT_EQ(run.reports.size(), 1);
    const QStringList listed = AppDiagnostics::recentCrashReports();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(QFileInfo(listed.first()).fileName(), run.reports.first());
    // The diagnostic text ends with the name of the newest report, here the only one.
    EXPECT_TRUE(AppDiagnostics::diagnosticText().endsWith(QStringLiteral("Latest report: ") + run.reports.first() +
                                                          QLatin1Char('\n')));
    // Leaves no report behind for tests that read the same folder.
    QDir(folder).removeRecursively();
}

// The folder is worked out anew at each call, so a change of the variable shows at once.
TEST(CrashReportsTest, DirectoryFollowsXdgStateHome) {
    // The variable belongs to the whole process, so it is put back at the end. The checks are
    // EXPECT and not ASSERT, so a failed one does not skip that step.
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
