#pragma once
// What the application does at start before any window exists.
#include <memory>

#include "platform/desktop/OnlineUpdates.h"

class QApplication;

struct AppSession {
    // Present only when this build is configured for online updates.
    std::unique_ptr<Updater> updaterController;
};

// Installs the crash-report handler, starts the run record, turns SIGTERM and
// SIGINT into a normal quit, marks the run as finished cleanly at quit, and
// creates the updater when configured. Call once, after the application's
// names are set and after the quit work that must run before the run counts
// as clean has been connected.
AppSession startApplication(QApplication& app);
