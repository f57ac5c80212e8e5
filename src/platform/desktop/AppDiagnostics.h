#pragma once
// The run record: whether the previous run ended normally, the latest notable
// operation and when, and the application's crash reports. Kept in the user
// defaults so it survives a crash. Activity lines are English. Main thread
// only (the crash handler reads the last line from a buffer mark fills).
#include <QString>
#include <QStringList>

namespace AppDiagnostics {

inline constexpr const char* kCleanShutdownKey = "Velmorine.Diagnostics.cleanShutdown";
inline constexpr const char* kLastActivityKey = "Velmorine.Diagnostics.lastActivity";
inline constexpr const char* kLastActivityDateKey = "Velmorine.Diagnostics.lastActivityDate";

// Stores the line and the current UTC time (ISO 8601, whole seconds). No flush.
void mark(const QString& activity);
// Once per process at start: takes the previous run's outcome, then marks
// this run as not yet finished cleanly (flushed at once).
void beginRun();
// At normal termination: marks the run as finished cleanly (flushed at once).
void finishRun();
// The will-terminate step: the closing activity line, then finishRun.
void applicationWillTerminate();

bool previousRunWasClean();
QString lastActivity();     // "Belum ada catatan." when none is stored
QString lastActivityDate(); // "—" when none is stored

QString crashReportsDirectory();
// At most ten report paths, newest first; the folder is listed on every call.
QStringList recentCrashReports();
void openCrashReportsFolder();
void openLatestCrashReport();

QString diagnosticText();
void copyDiagnostics();

} // namespace AppDiagnostics
