/*
 * Writes each copy under a hidden temporary name beside its destination, compares the result with
 * the source, and renames it into place. stageCopy, flushStagedCopy and commitStagedCopy are the
 * steps in that order; copy chains them and then syncs the folder, while a caller that runs the
 * steps itself owes that sync. StagedCopy::pending records who must deal with the temporary file:
 * it is true from a successful stageCopy until a commit or discard. move tries a rename first and
 * falls back to copy plus removal of the source. Paths are standardized before they are compared,
 * and the set of swept folders is shared by the threads of the process.
 */
#include "fileops/VelmorineFileTransfer.h"

#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <mutex>

namespace VelmorineFileTransfer {

namespace {

using FileTransfer::FileType;

// POSIX lets the two codes be one number or two, and platforms differ, so both are tested.
bool notSupported(int error) { return error == EOPNOTSUPP || error == ENOTSUP; }

// Copies clear out old leftovers once per destination folder in a run, not
// once per file.
void sweepOnce(const QString& folder) {
    static std::mutex mutex;
    static QSet<QString> swept;
    {
        // The lock covers just the set, not the sweep, so a slow folder doesn't hold up copies
        // into others. The folder is entered before it is swept: a second thread goes ahead
        // without waiting, and its new temporary file is passed over because it is far younger
        // than 24 hours.
        std::lock_guard<std::mutex> lock(mutex);
        if (swept.contains(folder))
            return;
        swept.insert(folder);
    }
    removeStaleTemporaryFiles(folder);
}

// Two names of one file (a hard link, a bind mount, a folder reached through
// a link): replacing one with a copy and then removing the other would leave
// nothing.
bool sameFile(const QString& a, const QString& b) {
    // Device and inode must both match, since inode numbers repeat across file systems. If either
    // path can't be read, for instance because the destination doesn't exist yet, the answer is
    // false. A symbolic link to a file has its own inode and so doesn't count as that file.
    Attributes x;
    Attributes y;
    return FileTransfer::linkInfo(a, x) == 0 && FileTransfer::linkInfo(b, y) == 0 && x.device == y.device &&
           x.inode == y.inode;
}

TransferError sameFileError() { return failure(QStringLiteral("File sumber dan tujuan sama.")); }

TransferResult copyInto(const QString& from, const QString& temporary, const Attributes& before,
                        FileTransfer::Flush flush, Attributes& after, qint64& written) {
    if (before.type == FileType::symbolicLink) {
        // The link itself, never what it points at.
        if (const int error = FileTransfer::copySymbolicLink(from, temporary))
            return TransferError::posix(error);
        Attributes copied;
        if (const int error = FileTransfer::linkInfo(temporary, copied))
            return TransferError::posix(error);
        // stageCopy compares this with the source link's size, so a link passes the same test as a
        // regular file.
        written = copied.size;
        if (const int error = FileTransfer::linkInfo(from, after))
            return TransferError::posix(error);
        return std::nullopt;
    }
    int error = FileTransfer::copyRegularFile(from, temporary, FileTransfer::Metadata::all, flush, after, written);
    if (notSupported(error)) {
        // The target keeps less metadata (a FAT card): copy what it can.
        if (exists(temporary)) {
            // What the first attempt left must be gone before the second starts; if it can't be
            // removed, that error ends the copy.
            if (const int removal = FileTransfer::removeFile(temporary))
                return TransferError::posix(removal);
        }
        error = FileTransfer::copyRegularFile(from, temporary, FileTransfer::Metadata::bestEffort, flush, after,
                                              written);
    }
    if (error)
        return TransferError::posix(error);
    return std::nullopt;
}

// A removal that fails is not reported, so the error that led here stays the result. The leftover
// keeps its temporary name, which lets a later sweep pick it up.
void removeTemporary(const QString& temporary) {
    if (!temporary.isEmpty() && exists(temporary))
        FileTransfer::removeFile(temporary);
}

} // namespace

TransferResult attributes(const QString& path, Attributes& out) {
    if (const int error = FileTransfer::linkInfo(path, out))
        return TransferError::posix(error);
    return std::nullopt;
}

TransferResult onSameVolume(const QString& item, const QString& folder, bool& same) {
    // Set first, so an error return never leaves an old true in the caller's variable.
    same = false;
    Attributes a;
    Attributes b;
    if (auto error = attributes(item, a))
        return error;
    if (const int error = FileTransfer::followedInfo(folder, b))
        return TransferError::posix(error);
    same = a.device == b.device;
    return std::nullopt;
}

bool exists(const QString& path) {
    Attributes unused;
    return FileTransfer::linkInfo(path, unused) == 0;
}

TransferError failure(const QString& message, std::optional<TransferError> underlying) {
    return TransferError::failure(message, std::move(underlying));
}

TransferResult commit(const QString& source, const QString& destination, bool overwrite) {
    // If nothing has the name, control falls through to the rename that refuses to replace. An
    // item that turns up between this check and that rename therefore causes an error instead of
    // being lost.
    if (overwrite && exists(destination)) {
        Attributes existing;
        if (auto error = attributes(destination, existing))
            return error;
        // The type is that of the item itself: a link to a folder is a link here and gets
        // replaced, while a real folder is refused.
        if (existing.type == FileType::directory)
            return failure(QStringLiteral("Tujuan adalah folder: ") + Text::fileName(destination));
        if (const int error = FileTransfer::renameReplace(source, destination))
            return TransferError::posix(error);
        return std::nullopt;
    }
    if (const int error = FileTransfer::renameNoReplace(source, destination))
        return TransferError::posix(error);
    return std::nullopt;
}

TransferResult stageCopy(const QString& from, const QString& to, const Attributes& before, StagedCopy& out) {
    // Clears the output first, so after any early return the caller holds a copy that is not
    // pending and has nothing to discard.
    out = StagedCopy{};
    const QString destination = standardizedPath(to);
    if (standardizedPath(from) == destination)
        return sameFileError();
    if (before.type != FileType::regular && before.type != FileType::symbolicLink)
        return failure(QStringLiteral("Sumber bukan file biasa: ") + Text::fileName(from));
    const QString folder = Text::folderOf(destination);
    bool same = false;
    if (auto error = onSameVolume(from, folder, same))
        return error;
    if (sameFile(from, destination))
        return sameFileError();

    // Runs before this copy's own temporary file exists.
    sweepOnce(folder);
    // The temporary file sits in the destination's folder so that the final step is a rename
    // within one directory.
    const QString temporary = folder + QLatin1Char('/') + temporaryName();
    Attributes after;
    qint64 written = 0;
    auto error = copyInto(from, temporary, before, FileTransfer::Flush::later, after, written);
    // Catches a source that changed during the copy. If it had 4000 bytes before and 4100 after,
    // the sizes differ; if it was rewritten at the same length, the modification times differ. A
    // short copy shows as written != after.size.
    if (!error && (written != after.size || before.size != after.size ||
                   before.modificationNs != after.modificationNs || before.type != after.type)) {
        error = failure(QStringLiteral("File sumber berubah saat disalin: ") + Text::fileName(from) +
                        QStringLiteral(". Ulangi transfer."));
    }
    if (error) {
        removeTemporary(temporary);
        return error;
    }
    out = StagedCopy{from, destination, folder, temporary, true};
    return std::nullopt;
}

// Changes nothing in the staged copy: after an error it is still pending, and the caller has to
// discard it.
TransferResult flushStagedCopy(const StagedCopy& staged) {
    if (!staged.pending)
        return failure(QStringLiteral("File sumber berubah saat disalin: ") + Text::fileName(staged.source) +
                       QStringLiteral(". Ulangi transfer."));
    if (const int code = FileTransfer::syncFile(staged.temporary))
        return TransferError::posix(code);
    return std::nullopt;
}

// Does not flush, so flushStagedCopy must have succeeded first. The copy is spent either way: on
// success the temporary name has become the destination, on error the temporary file is removed. A
// second call gets the failure below.
TransferResult commitStagedCopy(StagedCopy& staged, bool overwrite) {
    if (!staged.pending)
        return failure(QStringLiteral("File sumber berubah saat disalin: ") + Text::fileName(staged.source) +
                       QStringLiteral(". Ulangi transfer."));
    auto error = commit(staged.temporary, staged.destination, overwrite);
    if (error)
        removeTemporary(staged.temporary);
    staged.pending = false;
    return error;
}

TransferResult finishStagedCopy(StagedCopy& staged, bool overwrite) {
    // No name ever holds data that is not on disk yet.
    if (auto error = flushStagedCopy(staged)) {
        discardStagedCopy(staged);
        return error;
    }
    return commitStagedCopy(staged, overwrite);
}

void discardStagedCopy(StagedCopy& staged) {
    if (staged.pending)
        removeTemporary(staged.temporary);
    staged.pending = false;
}

TransferResult copy(const QString& from, const QString& to, bool overwrite) {
    const QString destination = standardizedPath(to);
    if (standardizedPath(from) == destination)
        return sameFileError();
    Attributes before;
    if (auto error = attributes(from, before))
        return error;
    StagedCopy staged;
    if (auto error = stageCopy(from, destination, before, staged))
        return error;
    if (auto error = finishStagedCopy(staged, overwrite))
        return error;
    // The new name is on disk before anyone relies on it (a move removes
    // its source next).
    if (const int error = FileTransfer::syncFolder(staged.folder))
        return TransferError::posix(error);
    return std::nullopt;
}

TransferResult move(const QString& from, const QString& to, bool overwrite) {
    const QString destination = standardizedPath(to);
    if (standardizedPath(from) == destination)
        return sameFileError();
    const QString folder = Text::folderOf(destination);
    bool same = false;
    if (auto error = onSameVolume(from, folder, same))
        return error;
    if (sameFile(from, destination))
        return sameFileError();
    if (same) {
        auto error = commit(from, destination, overwrite);
        if (!error) {
            FileTransfer::syncFolder(folder);  // a rename loses nothing if it is not yet on disk
            return std::nullopt;
        }
        // One device number, yet two mounts (a bind mount, a subvolume).
        if (!error->isPosix(EXDEV))
            return error;
    }
    if (auto error = copy(from, destination, overwrite))
        return error;
    // Reached only after copy has synced the folder. If removal fails, both files stay and the
    // result is an error that carries the cause.
    if (const int removal = FileTransfer::removeFile(from)) {
        TransferError cause = TransferError::posix(removal);
        // The text is built before cause is moved into the failure, because it reads the cause's
        // description.
        const QString text =
            QStringLiteral("File tersalin ke tujuan, tetapi sumber tidak dapat dihapus: ") + cause.localizedDescription();
        return failure(text, std::move(cause));
    }
    return std::nullopt;
}

QString temporaryName() {
    return QStringLiteral(".Velmorine-") + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper() +
           QStringLiteral(".partial");
}

bool isTemporaryName(const QString& name) {
    // Ends in \z, not $, because $ would also match before a trailing newline, which a file name
    // may contain.
    static const QRegularExpression pattern(QStringLiteral(
        "^\\.Velmorine-[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\.partial\\z"));
    return pattern.match(name).hasMatch();
}

int removeStaleTemporaryFiles(const QString& folder, const QDateTime& now) {
    // Milliseconds become nanoseconds to match the file times. With now at 200,000,000 ms,
    // 86,400,000 ms are taken off and the limit is 113,600,000 ms, or 113,600,000,000,000 ns.
    // Present-day times come to about 1.8e18, within the 9.2e18 a qint64 holds.
    const qint64 limitNs = (now.toMSecsSinceEpoch() - qint64(24) * 3600 * 1000) * 1000000LL;
    // The names start with a dot, so QDir::Hidden is needed to list them. The wildcard is only a
    // first pass; isTemporaryName then demands a full UUID.
    const QStringList names = QDir(folder).entryList({QStringLiteral(".Velmorine-*.partial")},
                                                     QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    int removed = 0;
    for (const QString& name : names) {
        if (!isTemporaryName(name))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        Attributes info;
        // linkInfo reports a link as a link, so one with a matching name is left alone.
        if (FileTransfer::linkInfo(path, info) != 0 || info.type != FileType::regular)
            continue;
        // A copy in progress touches its file all the time, and setting its
        // times at the end changes the status time.
        if (std::max(info.modificationNs, info.statusChangeNs) >= limitNs)
            continue;
        if (FileTransfer::removeFile(path) == 0)
            ++removed;
    }
    return removed;
}

} // namespace VelmorineFileTransfer
