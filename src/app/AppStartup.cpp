/*
 * Sets up crash handling, the run record and signal handling, in that order, before any updater
 * exists; the returned AppSession owns that updater, so its lifetime decides how long check
 * results are shown.
 */
#include "app/AppStartup.h"

#include "app/CheckForUpdatesView.h"
#include "platform/desktop/AppDiagnostics.h"
#include "platform/desktop/CrashReports.h"
#include "platform/core/TerminationSignals.h"

#include <QApplication>

AppSession startApplication(QApplication& app) {
    CrashReports::install();
    AppDiagnostics::beginRun();
    TerminationSignals::quitApplicationOnTermination();
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { AppDiagnostics::applicationWillTerminate(); });

    AppSession session;
    session.updaterController = OnlineUpdates::makeUpdaterIfConfigured();
    // The active window is looked up when a result arrives, since no window exists yet at this
    // point.
    if (Updater* updater = session.updaterController.get())
        QObject::connect(updater, &Updater::checkFinished, updater, [](const UpdateCheckResult& result) {
            showUpdateCheckResult(QApplication::activeWindow(), result);
        });
    return session;
}
