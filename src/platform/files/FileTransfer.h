#pragma once
// The system calls under the safe single-file transfer: attributes without
// following links, renames that never replace (and the one that does), a
// full copy of one regular file into a new file, and flushing to disk. Each
// call answers 0 or the errno of the failing step, so callers report the
// system's own error. Paths go to the kernel as the file-name encoding.
#include <QString>
#include <QtGlobal>

#include <memory>

namespace FileTransfer {

enum class FileType { regular, directory, symbolicLink, other };

struct FileInfo {
    FileType type = FileType::other;
    qint64 size = 0;
    qint64 modificationNs = 0;   // st_mtim in nanoseconds
    qint64 statusChangeNs = 0;   // st_ctim in nanoseconds
    quint64 device = 0;
    quint64 inode = 0;
};

// lstat: a symbolic link reports itself.
int linkInfo(const QString& path, FileInfo& out);
// stat: follows links (the folder a path leads to).
int followedInfo(const QString& path, FileInfo& out);

// Gives src the name dst only when nothing has that name. renameat2 with
// RENAME_NOREPLACE; where the file system refuses the flag, link and unlink;
// where it has no links at all (FAT, exFAT), a check then a rename, which
// leaves a small race there and nowhere else. EEXIST when dst exists.
int renameNoReplace(const QString& src, const QString& dst);
// Plain rename: replaces dst in one step.
int renameReplace(const QString& src, const QString& dst);

enum class Metadata {
    // Owner where permitted, permissions, user.* and ACL extended attributes
    // and times; a file system that cannot keep one of them gives EOPNOTSUPP
    // before any data is written.
    all,
    // The same, each skipped silently where the target cannot keep it.
    bestEffort,
};

// Copies the regular file src into a new file dst: src is opened without
// following a link, dst is created exclusively (EEXIST if anything has the
// name), data goes by copy_file_range with a read/write fallback, and the
// file is flushed to disk before the call returns. On failure dst may exist
// partly written; the caller removes it.
int copyRegularFile(const QString& src, const QString& dst, Metadata metadata);

// When the copy reaches the disk: before the call returns, or later by
// syncFile (its writeback is started, so a later flush waits for little).
enum class Flush { now, later };
// The same copy, also telling what the source was after the copy (through
// the open file, so no second look-up by name).
int copyRegularFile(const QString& src, const QString& dst, Metadata metadata, Flush flush, FileInfo& sourceAfter,
                    qint64& written);
// Flushes one file's data and attributes to disk (fsync). A symbolic link
// answers 0: it goes to disk with its folder.
int syncFile(const QString& path);
// Creates dst as a symbolic link with the same target as the link src.
int copySymbolicLink(const QString& src, const QString& dst);

int removeFile(const QString& path);  // unlink
// Flushes a folder's entries (a rename into it) to disk. File systems that
// cannot flush a folder answer 0.
int syncFolder(const QString& folder);

// A whole file system flushed at once (syncfs), for runs that put many files
// on it: one flush instead of one per file. Offered only where that flush
// reaches the disk as each file's fsync would and reports write-back errors
// (ext4, XFS, Btrfs, tmpfs, on a kernel of 5.8 or later); elsewhere open()
// gives none and files are flushed one by one. Open it before the files it is
// to flush are written: flush() answers the errors of the whole file system
// from the moment it was opened, ours or not.
class FileSystemFlush {
public:
    static std::unique_ptr<FileSystemFlush> open(const QString& folder);
    ~FileSystemFlush();
    FileSystemFlush(const FileSystemFlush&) = delete;
    FileSystemFlush& operator=(const FileSystemFlush&) = delete;
    quint64 device() const { return device_; }
    int flush();  // 0 or the errno

private:
    FileSystemFlush(int fd, quint64 device) : fd_(fd), device_(device) {}
    int fd_;
    quint64 device_;
};

// One folder (mkdir, mode 0777 less the umask); EEXIST when the name is taken.
int makeFolder(const QString& path);
// The folder and every missing folder above it, one mkdir per component; a
// folder that exists (or a link to one) is accepted, anything else there is
// ENOTDIR.
int makeFolders(const QString& path);

// The system's description of an errno value.
QString errorDescription(int error);

} // namespace FileTransfer
