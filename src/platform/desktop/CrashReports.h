#pragma once
// Linux has no per-user crash reporter, so the application writes its own
// reports: a fatal-signal handler puts "Velmorine-<UTC time>.crash" (signal,
// time, the last activity line and a backtrace) into
// $XDG_STATE_HOME/Velmorine/DiagnosticReports, then lets the signal kill the
// process as it would have. The crash viewer lists and opens that folder.
#include <QString>

namespace CrashReports {

// The report folder: $XDG_STATE_HOME (when absolute) or ~/.local/state, then
// "Velmorine/DiagnosticReports". Read anew on every call.
QString directory();

// Installs the handler for SIGSEGV, SIGBUS, SIGILL, SIGFPE and SIGABRT,
// writing into folder (created when missing). Everything the handler needs is
// prepared here: it reads no settings and allocates nothing.
void install(const QString& folder = directory());
bool isInstalled();

// Keeps the latest activity line and its time for the next report.
void setLastActivity(const QString& line, const QString& time);

} // namespace CrashReports
