#pragma once
// Opening files with an installed application: the command lines of its
// desktop entry's Exec (field codes expanded by Applications::commandLines)
// are started detached with QProcess, each as an argument list, never
// through a shell, so a file name reaches the application as one argument
// whatever it holds (spaces, quotes, a leading dash, "$(...)", line breaks).
//
// What the callers use:
//   openLater(entryPath, files)  one application, all files in one request
//                                (the editor hand-off of the workspace)
//   openWithDefaultApplications  each file with its own default application
//                                (Ctrl+E in the grid)
// Both read the entries off the main thread and start the processes on it:
// a process keeps the scheduling priority of the thread that starts it, and
// the pools' utility threads run below the interface.
//   logOpenFailure(failure)      the system-log line of a failed hand-off
#include "platform/desktop/Applications.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace ApplicationLauncher {

// A start that failed: the entry's path and a short English reason.
struct Failure {
    QString entryPath;
    QString error;
    bool operator==(const Failure&) const = default;
};

// The bytes the kernel allows for a command line here: the system's limit
// less what the environment takes, with some room to spare.
qint64 systemArgumentLimit();
// The bytes one command line takes, counted as execve counts them.
qint64 argumentBytes(const QStringList& commandLine);

// The command lines that open the files with the entry: one per file for an
// entry that takes one file (%f, %u), one for all of them for an entry that
// takes a list (%F, %U). A list line that would pass argumentLimit is split
// into several lines over consecutive runs of the files; no file is dropped
// (a single file too long for the limit still gets its own line). Nothing
// when the entry's Exec is malformed.
std::optional<std::vector<QStringList>> plan(const DesktopEntry& entry, const QStringList& files,
                                             qint64 argumentLimit = systemArgumentLimit());

// Starts every command line of the entry for the files, detached, in order.
// An entry that cannot be read, is not an application or has a malformed
// Exec starts nothing. Returns the first failure; none when all started.
// Any thread; it returns once every process has been started. The processes
// inherit the calling thread's scheduling priority.
std::optional<Failure> open(const DesktopEntry& entry, const QStringList& files);
std::optional<Failure> open(const QString& entryPath, const QStringList& files);

// One application and the files it opens, in the order the files came.
struct Batch {
    QString entryPath;
    QStringList files;
    bool operator==(const Batch&) const = default;
};
// Each file with its default application (the first of applicationsToOpen,
// asked once per file type), batched by application in first-seen order. A
// file with no application is left out. Reads files: off the main thread.
std::vector<Batch> defaultApplicationBatches(const Applications& applications, const QStringList& files);

// Resolves the default applications of the files on a utility pool thread,
// then starts them on the main thread, in file order. `completion`, when
// given, runs on the main thread with the failures, after the last start.
void openWithDefaultApplications(const QStringList& files,
                                 std::function<void(std::vector<Failure>)> completion = {},
                                 std::optional<Applications::Locations> locations = std::nullopt);

// open(entryPath, files) with the entry read on a utility pool thread and
// the processes started on the main thread; `completion`, when given, runs
// there after the last start with the first failure, if any.
void openLater(const QString& entryPath, const QStringList& files,
               std::function<void(std::optional<Failure>)> completion = {});

// "Velmorine: gagal membuka foto di <entry>: <error>" to the system log.
QString openFailureLine(const Failure& failure);
void logOpenFailure(const Failure& failure);

} // namespace ApplicationLauncher
