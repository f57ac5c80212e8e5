#pragma once
// Copies or moves one file to an exact destination path so that the
// destination name never holds a half-written file: a copy goes into a hidden
// temporary file in the destination folder, is flushed to disk and checked
// against the source, and only then takes the destination name. A move
// within one file system is a rename; across file systems it is such a copy,
// and the source goes only once the copy and its folder entry are on disk.
// Synchronous, on the caller's thread; every failure comes back as the result.
#include "fileops/TransferError.h"
#include "platform/files/FileTransfer.h"

#include <QDateTime>
#include <QString>

namespace VelmorineFileTransfer {

using Attributes = FileTransfer::FileInfo;

// The item itself (a symbolic link reports itself).
TransferResult attributes(const QString& path, Attributes& out);
// Whether item and folder lie on one file system; the folder is followed
// through links, since that is where a rename into it lands.
TransferResult onSameVolume(const QString& item, const QString& folder, bool& same);
// True for anything with the name, a dangling link included.
bool exists(const QString& path);

// Gives a finished file the destination name. Without overwrite an existing
// item is never replaced; with it, a file (or link) is replaced in one
// rename and a folder is refused.
TransferResult commit(const QString& source, const QString& destination, bool overwrite);
TransferResult copy(const QString& from, const QString& to, bool overwrite);
TransferResult move(const QString& from, const QString& to, bool overwrite);

// A copy in two halves, so a run can flush one file while it copies the
// next. stageCopy does what copy() does up to the name: the checks, the
// temporary file, its data and metadata, the verification; its data is on
// its way to the disk but not yet flushed. finishStagedCopy flushes it and
// gives it the destination name; the caller then syncs the folder once for
// many files (a move removes its sources only after that). A staged copy
// that is not finished is discarded, which removes the temporary file.
struct StagedCopy {
    QString source;
    QString destination;
    QString folder;
    QString temporary;
    bool pending = false;
};
// before: the source's attributes as the caller read them.
TransferResult stageCopy(const QString& from, const QString& to, const Attributes& before, StagedCopy& out);
// Both halves of finishStagedCopy, for callers that flush on other threads.
TransferResult flushStagedCopy(const StagedCopy& staged);
TransferResult commitStagedCopy(StagedCopy& staged, bool overwrite);
TransferResult finishStagedCopy(StagedCopy& staged, bool overwrite);
void discardStagedCopy(StagedCopy& staged);

TransferError failure(const QString& message, std::optional<TransferError> underlying = std::nullopt);

// ".Velmorine-" + a new UUID + ".partial".
QString temporaryName();
bool isTemporaryName(const QString& name);
// Removes the temporary files an interrupted copy left in the folder: regular
// files named as above, untouched for more than 24 hours before now. Nothing
// else is touched. Returns how many went. Copies call it once per folder and
// process run.
int removeStaleTemporaryFiles(const QString& folder, const QDateTime& now = QDateTime::currentDateTimeUtc());

} // namespace VelmorineFileTransfer
