#include "platform/core/AtomicFile.h"

#include "platform/files/FileTransfer.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Plain system calls rather than QSaveFile: its buffered write can fail at
// the commit's flush and still be renamed over the target (Qt 6.4), which
// turns a full disk into an empty file under the real name.
namespace {

QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

bool isNotSupported(int error) { return error == EOPNOTSUPP || error == ENOTSUP; }

// A new hidden file beside the target; mode 0666 less the umask, as any new file.
int createTemporary(const QString& path, QString& temporary, int& fd) {
    const QFileInfo info(path);
    const QString stem = info.path() + QLatin1String("/.") + info.fileName() + QLatin1Char('.');
    for (int attempt = 0; attempt < 64; ++attempt) {
        temporary = stem + QString::number(QRandomGenerator::global()->generate(), 36) + QLatin1String(".tmp");
        fd = ::open(encoded(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0)
            return 0;
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return EIO;
        at += n;
        left -= n;
    }
    return 0;
}

int writeWhole(const QString& path, const QByteArray& bytes, bool replace) {
    QString temporary;
    int fd = -1;
    if (const int error = createTemporary(path, temporary, fd))
        return error;
    auto fail = [&](int error) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(encoded(temporary).constData());
        return error;
    };
    // The replacement keeps the old file's permissions.
    struct stat old;
    if (::stat(encoded(path).constData(), &old) == 0)
        (void)::fchmod(fd, old.st_mode & 07777);
    if (const int error = writeAll(fd, bytes))
        return fail(error);
    if (::fdatasync(fd) != 0 && errno != EINVAL && !isNotSupported(errno))
        return fail(errno);
    const int closing = ::close(fd);
    fd = -1;
    if (closing != 0)
        return fail(errno);
    if (const int error = replace ? FileTransfer::renameReplace(temporary, path)
                                  : FileTransfer::renameNoReplace(temporary, path))
        return fail(error);
    // The rename itself reaches the disk with the folder.
    return FileTransfer::syncFolder(QFileInfo(path).path());
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const int code = writeWhole(path, bytes, true);
    if (code != 0 && error)
        *error = FileTransfer::errorDescription(code);
    return code == 0;
}

AtomicWrite writeNewFileAtomically(const QString& path, const QByteArray& bytes, QString* error) {
    const int code = writeWhole(path, bytes, false);
    if (code == EEXIST)
        return AtomicWrite::nameTaken;
    if (code != 0 && error)
        *error = FileTransfer::errorDescription(code);
    return code == 0 ? AtomicWrite::written : AtomicWrite::failed;
}
