#include "platform/files/FileTransfer.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/utsname.h>
#include <sys/types.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace FileTransfer {

namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

qint64 nanoseconds(const struct timespec& t) { return qint64(t.tv_sec) * 1000000000LL + t.tv_nsec; }

FileType typeOf(mode_t mode) {
    if (S_ISREG(mode))
        return FileType::regular;
    if (S_ISDIR(mode))
        return FileType::directory;
    if (S_ISLNK(mode))
        return FileType::symbolicLink;
    return FileType::other;
}

void fill(const struct stat& st, FileInfo& out) {
    out.type = typeOf(st.st_mode);
    out.size = st.st_size;
    out.modificationNs = nanoseconds(st.st_mtim);
    out.statusChangeNs = nanoseconds(st.st_ctim);
    out.device = st.st_dev;
    out.inode = st.st_ino;
}

bool isNotSupported(int error) { return error == EOPNOTSUPP || error == ENOTSUP; }

// Closes on every way out, keeping the first error.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// Extended attributes that travel with a photo: the user namespace (which
// holds its colour label) and the access-control list. Security and trusted
// attributes belong to the machine, not the file.
bool travels(const char* name) {
    return std::strncmp(name, "user.", 5) == 0 || std::strcmp(name, "system.posix_acl_access") == 0;
}

int copyAttributes(int from, int to, Metadata metadata) {
    ssize_t listSize = flistxattr(from, nullptr, 0);
    if (listSize <= 0)
        return 0;  // none, or a source file system without them
    std::vector<char> names(size_t(listSize) + 1);
    listSize = flistxattr(from, names.data(), names.size());
    if (listSize < 0)
        return metadata == Metadata::all && errno != ERANGE ? errno : 0;
    std::vector<char> value;
    for (ssize_t at = 0; at < listSize; at += ssize_t(std::strlen(names.data() + at)) + 1) {
        const char* name = names.data() + at;
        if (!travels(name))
            continue;
        ssize_t size = fgetxattr(from, name, nullptr, 0);
        if (size < 0)
            continue;  // removed meanwhile
        value.resize(size_t(size) + 1);
        size = fgetxattr(from, name, value.data(), value.size());
        if (size < 0)
            continue;
        if (fsetxattr(to, name, value.data(), size_t(size), 0) != 0) {
            const int error = errno;
            if (metadata == Metadata::bestEffort)
                continue;
            return isNotSupported(error) ? EOPNOTSUPP : error;
        }
    }
    return 0;
}

// copy_file_range within one file system (where it can share blocks or copy
// on the server); across file systems a plain read/write through a buffer
// small enough to stay in the processor cache: 128 KiB, as cp uses, copies
// faster than a megabyte (measured), and faster than the kernel's splice.
constexpr size_t copyBufferSize = size_t(128) << 10;
int copyData(int from, int to, qint64 expectedSize, bool sameFileSystem) {
    off_t inOffset = 0;
    off_t outOffset = 0;
    bool useRange = sameFileSystem;
    std::vector<char> buffer;
    // Start writing back each few megabytes while copying, so the closing
    // fsync waits for little and the disk works while we read.
    off_t started = 0;
    auto startWriteback = [&] {
        if (outOffset - started >= (off_t(8) << 20)) {
            (void)::sync_file_range(to, started, outOffset - started, SYNC_FILE_RANGE_WRITE);
            started = outOffset;
        }
    };
    for (;;) {
        startWriteback();
        if (useRange) {
            const ssize_t n = copy_file_range(from, &inOffset, to, &outOffset, size_t(1) << 30, 0);
            if (n > 0)
                continue;
            if (n == 0) {
                if (inOffset >= expectedSize)
                    return 0;
                // Some file systems answer 0 early; let read() decide.
                useRange = false;
                continue;
            }
            const int error = errno;
            if (error == EINTR)
                continue;
            if (error == EXDEV || error == EINVAL || error == ENOSYS || isNotSupported(error) || error == EPERM ||
                error == EBADF || error == ETXTBSY) {
                useRange = false;
                continue;
            }
            return error;
        }
        if (buffer.empty())
            buffer.resize(copyBufferSize);
        const ssize_t n = pread(from, buffer.data(), buffer.size(), inOffset);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        ssize_t written = 0;
        while (written < n) {
            const ssize_t w = pwrite(to, buffer.data() + written, size_t(n - written), outOffset);
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            written += w;
            outOffset += w;
        }
        inOffset += n;
    }
}

} // namespace

int linkInfo(const QString& path, FileInfo& out) {
    struct stat st;
    if (::lstat(encoded(path).constData(), &st) != 0)
        return errno;
    fill(st, out);
    return 0;
}

int followedInfo(const QString& path, FileInfo& out) {
    struct stat st;
    if (::stat(encoded(path).constData(), &st) != 0)
        return errno;
    fill(st, out);
    return 0;
}

int renameNoReplace(const QString& src, const QString& dst) {
    const QByteArray s = encoded(src);
    const QByteArray d = encoded(dst);
    if (::renameat2(AT_FDCWD, s.constData(), AT_FDCWD, d.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    int error = errno;
    if (error != EINVAL && error != ENOSYS && !isNotSupported(error))
        return error;
    // The file system has no no-replace rename: a hard link cannot replace.
    if (::link(s.constData(), d.constData()) == 0) {
        if (::unlink(s.constData()) == 0)
            return 0;
        error = errno;
        ::unlink(d.constData());  // undo: src still holds the file
        return error;
    }
    error = errno;
    if (error != EPERM && error != ENOSYS && !isNotSupported(error))
        return error;
    // No links either (FAT, exFAT): check, then rename.
    struct stat st;
    if (::lstat(d.constData(), &st) == 0)
        return EEXIST;
    if (errno != ENOENT)
        return errno;
    return ::rename(s.constData(), d.constData()) == 0 ? 0 : errno;
}

int renameReplace(const QString& src, const QString& dst) {
    return ::rename(encoded(src).constData(), encoded(dst).constData()) == 0 ? 0 : errno;
}

int copyRegularFile(const QString& src, const QString& dst, Metadata metadata) {
    FileInfo after;
    qint64 written = 0;
    return copyRegularFile(src, dst, metadata, Flush::now, after, written);
}

int copyRegularFile(const QString& src, const QString& dst, Metadata metadata, Flush flush, FileInfo& sourceAfter,
                    qint64& written) {
    written = 0;
    // Non-blocking so that a FIFO swapped in for the file cannot hang the copy.
    Fd in(::open(encoded(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (in.get() < 0)
        return errno;
    struct stat st;
    if (::fstat(in.get(), &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return EINVAL;
    Fd out(::open(encoded(dst).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0)
        return errno;

    // Metadata before data, so a file system that cannot keep it refuses
    // before a large file has been written once for nothing.
    if (st.st_uid != ::geteuid() || st.st_gid != ::getegid())
        (void)::fchown(out.get(), st.st_uid, st.st_gid);  // permitted only to root or group members
    // Attributes before the permissions: user attributes need a writable file.
    if (const int error = copyAttributes(in.get(), out.get(), metadata))
        return error;
    if (::fchmod(out.get(), st.st_mode & 07777) != 0 && metadata == Metadata::all) {
        const int error = errno;
        return (error == EPERM || isNotSupported(error)) ? EOPNOTSUPP : error;
    }

    (void)::posix_fadvise(in.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    struct stat target;
    if (::fstat(out.get(), &target) != 0)
        return errno;
    if (const int error = copyData(in.get(), out.get(), st.st_size, target.st_dev == st.st_dev))
        return error;

    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.get(), times) != 0 && metadata == Metadata::all) {
        const int error = errno;
        return (error == EPERM || isNotSupported(error)) ? EOPNOTSUPP : error;
    }
    struct stat copied;
    if (::fstat(out.get(), &copied) != 0)
        return errno;
    written = copied.st_size;
    struct stat afterStat;
    if (::fstat(in.get(), &afterStat) != 0)
        return errno;
    fill(afterStat, sourceAfter);
    if (flush == Flush::now) {
        if (::fsync(out.get()) != 0)
            return errno;
    } else {
        // The disk starts on it now; the flush that follows waits for little.
        (void)::sync_file_range(out.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    }
    return out.close();
}

int syncFile(const QString& path) {
    Fd fd(::open(encoded(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (fd.get() < 0)
        return errno == ELOOP ? 0 : errno;  // a symbolic link: its folder's flush carries it
    if (::fsync(fd.get()) != 0) {
        const int error = errno;
        if (error != EINVAL && error != EROFS && !isNotSupported(error))
            return error;
    }
    return fd.close();
}

namespace {

// syncfs answers write-back errors from 5.8 on; before, it said 0 regardless.
bool syncfsReportsErrors() {
    static const bool reports = [] {
        struct utsname name;
        if (::uname(&name) != 0)
            return false;
        int major = 0;
        int minor = 0;
        if (std::sscanf(name.release, "%d.%d", &major, &minor) != 2)
            return false;
        return major > 5 || (major == 5 && minor >= 8);
    }();
    return reports;
}

// File systems whose whole flush waits for every file's data and metadata
// and then for the disk's cache, as fsync does. FAT's, for one, leaves the
// disk's cache unflushed.
bool flushesWholeLikeFsync(const struct statfs& fs) {
    switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<FileSystemFlush> FileSystemFlush::open(const QString& folder) {
    if (!syncfsReportsErrors())
        return nullptr;
    const int fd = ::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct statfs fs;
    struct stat st;
    if (::fstatfs(fd, &fs) != 0 || !flushesWholeLikeFsync(fs) || ::fstat(fd, &st) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileSystemFlush>(new FileSystemFlush(fd, quint64(st.st_dev)));
}

FileSystemFlush::~FileSystemFlush() { ::close(fd_); }

int FileSystemFlush::flush() { return ::syncfs(fd_) == 0 ? 0 : errno; }

int makeFolder(const QString& path) { return ::mkdir(encoded(path).constData(), 0777) == 0 ? 0 : errno; }

int makeFolders(const QString& path) {
    const QByteArray whole = encoded(path);
    if (whole.isEmpty())
        return ENOENT;
    // Every prefix ending before a slash, then the whole path.
    for (qsizetype at = 1; at <= whole.size(); ++at) {
        if (at < whole.size() && whole[at] != '/')
            continue;
        if (whole[at - 1] == '/')
            continue;  // a doubled slash
        const QByteArray part = whole.left(at);
        if (::mkdir(part.constData(), 0777) == 0)
            continue;
        const int error = errno;
        struct stat st;
        if (::stat(part.constData(), &st) == 0) {
            if (S_ISDIR(st.st_mode))
                continue;
            return ENOTDIR;
        }
        return error;
    }
    return 0;
}

int copySymbolicLink(const QString& src, const QString& dst) {
    const QByteArray s = encoded(src);
    std::vector<char> target(256);
    for (;;) {
        const ssize_t n = ::readlink(s.constData(), target.data(), target.size());
        if (n < 0)
            return errno;
        if (size_t(n) < target.size()) {
            target[size_t(n)] = '\0';
            break;
        }
        target.resize(target.size() * 2);
    }
    return ::symlink(target.data(), encoded(dst).constData()) == 0 ? 0 : errno;
}

int removeFile(const QString& path) { return ::unlink(encoded(path).constData()) == 0 ? 0 : errno; }

int syncFolder(const QString& folder) {
    Fd fd(::open(encoded(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() < 0)
        return errno;
    if (::fsync(fd.get()) != 0) {
        const int error = errno;
        if (error != EINVAL && error != EROFS && !isNotSupported(error))
            return error;
    }
    return 0;
}

QString errorDescription(int error) {
    char buffer[256];
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}

} // namespace FileTransfer
