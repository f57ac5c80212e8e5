/*
 * Checks that a termination signal lets the application leave its event loop and record a clean
 * end. The parent test starts this same program again as a child, selecting one disabled test by
 * name. The two talk through the child's standard output: a "ready" line tells the parent that the
 * signal may be sent. The texts printed here and those the parent looks for must change together.
 */
#include "app/AppStartup.h"
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/CrashReports.h"
#include "platform/core/Settings.h"

#include <QApplication>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Run only as the child of AppStartupTest: starts like the application, pretends
// the run before it crashed, waits for a termination signal, reports.
TEST(AppStartupChild, DISABLED_RunsUntilTerminated) {
    // Written before startApplication, so that the startup finds a record of an unclean end.
    Settings::setValue(QString::fromLatin1(AppDiagnostics::kCleanShutdownKey), false);
    const AppSession session = startApplication(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    std::printf("previousRunWasClean=%d installed=%d updater=%d\n", AppDiagnostics::previousRunWasClean(),
                CrashReports::isInstalled(), session.updaterController != nullptr);
    // The fallback is true, the opposite of what the parent expects, so a missing setting cannot
    // pass as false.
    std::printf("during=%s\n", Settings::boolValue(QString::fromLatin1(AppDiagnostics::kCleanShutdownKey)).value_or(true) ? "true" : "false");
    std::printf("ready\n");
    // A pipe is fully buffered; without the flush the parent would wait in vain for "ready".
    std::fflush(stdout);
    QTimer::singleShot(20000, [] { QCoreApplication::exit(3); }); // never hang the suite
    const int code = QCoreApplication::exec();
    std::printf("exit=%d clean=%s activity=%s\n", code,
                Settings::boolValue(QString::fromLatin1(AppDiagnostics::kCleanShutdownKey)).value_or(false) ? "true" : "false",
                qPrintable(AppDiagnostics::lastActivity()));
    std::fflush(stdout);
}

TEST(AppStartupTest, TerminationSignalEndsTheRunCleanly) {
    for (int sig : {SIGTERM, SIGINT}) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=AppStartupChild.DISABLED_RunsUntilTerminated")});
        ASSERT_TRUE(child.waitForStarted());
        QByteArray output;
        // Output may arrive in pieces, so it is gathered until the marker is there.
        while (!output.contains("ready\n") && child.waitForReadyRead(10000))
            output += child.readAllStandardOutput();
        ASSERT_TRUE(output.contains("ready\n")) << output.constData();
        ::kill(static_cast<pid_t>(child.processId()), sig);
        ASSERT_TRUE(child.waitForFinished(15000));
        output += child.readAllStandardOutput();
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << sig;
        EXPECT_TRUE(output.contains("previousRunWasClean=0 installed=1 updater=0\n")) << output.constData();
        EXPECT_TRUE(output.contains("during=false\n")) << output.constData();
        EXPECT_TRUE(output.contains("exit=0 clean=true activity=Application terminated normally\n")) << output.constData();
    }
}

} // namespace
