/*
 * Mounts a file system over the object's own temporary folder: by system call for a named type or
 * a bind mount, by the mount program for an image. Each constructor ends with either mounted_ set
 * or reason_ filled. byProgram_ records which route was taken, because the destructor has to undo
 * it the same way.
 */
#include "support/ScratchMount.h"

#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

ScratchMount::ScratchMount(const QString& type, const QString& options) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    const QByteArray where = QFile::encodeName(dir_.path());
    const QByteArray t = type.toUtf8();
    const QByteArray o = options.toUtf8();
    // The type doubles as the source argument, which is a mere label for a file system without a
    // device, such as tmpfs. Empty options go in as null.
    if (::mount(t.constData(), where.constData(), t.constData(), 0, o.isEmpty() ? nullptr : o.constData()) == 0)
        mounted_ = true;
    else
        reason_ = QStringLiteral("mounting %1 refused here: %2").arg(type, QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchMount::ScratchMount(Bind, const QString& folder) {
    const QByteArray from = QFile::encodeName(folder);
    const QByteArray where = QFile::encodeName(dir_.path());
    if (::mount(from.constData(), where.constData(), nullptr, MS_BIND, nullptr) == 0)
        mounted_ = true;
    else
        reason_ = QStringLiteral("bind mount refused here: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
}

ScratchMount::ScratchMount(Image, const QString& imagePath, const QString& type, const QString& options) {
    if (!dir_.isValid()) {
        reason_ = QStringLiteral("no temporary folder");
        return;
    }
    QProcess mount;
    mount.setProcessChannelMode(QProcess::MergedChannels);
    // With options "ro" the program gets "loop,ro"; loop makes it attach the image file to a loop
    // device.
    const QString all = options.isEmpty() ? QStringLiteral("loop") : QStringLiteral("loop,") + options;
    mount.start(QStringLiteral("mount"), {QStringLiteral("-t"), type, QStringLiteral("-o"), all, imagePath, dir_.path()});
    // waitForFinished() is also false when the program could not start. The merged channels bring
    // mount's error text into reason_.
    if (!mount.waitForFinished(30000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
        reason_ = QStringLiteral("mounting a %1 image refused here: %2")
                      .arg(type, QString::fromLocal8Bit(mount.readAll()).trimmed());
        return;
    }
    mounted_ = true;
    byProgram_ = true;
}

// This body runs before dir_ is destroyed, so the mount is gone when QTemporaryDir deletes the
// folder's contents; through a bind mount still in place that would delete the source folder's
// files. Both routes detach lazily, which works while files are still open, and -d frees the loop
// device.
ScratchMount::~ScratchMount() {
    if (mounted_ && byProgram_)
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-d"), QStringLiteral("-l"), dir_.path()});
    else if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool ScratchMount::remountReadOnly() {
    const QByteArray where = QFile::encodeName(dir_.path());
    // The first call asks for the whole file system to change; if that is refused, MS_BIND limits
    // the change to this mount point.
    return ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0 ||
           ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
}

bool ScratchMount::remountReadWrite() {
    const QByteArray where = QFile::encodeName(dir_.path());
    return ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT, nullptr) == 0 ||
           ::mount(nullptr, where.constData(), nullptr, MS_REMOUNT | MS_BIND, nullptr) == 0;
}

// Needs ok() first: without a mount, the path is a plain folder on the machine's own disk.
bool ScratchMount::fillUp() {
    const QByteArray filler = QFile::encodeName(dir_.path() + QLatin1Char('/') + QLatin1String(fillerName));
    const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    static const char block[4096] = {};
    bool full = false;
    // Big blocks, then single bytes, so even the last partial page is taken.
    for (size_t size : {sizeof block, size_t(1)}) {
        for (;;) {
            const ssize_t n = ::write(fd, block, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // The single-byte pass runs last and overwrites the result of the block pass, so
                // it decides the return value. A short write counts as progress and the loop goes
                // on to the next write.
                full = n < 0 && errno == ENOSPC;
                break;
            }
        }
    }
    ::close(fd);
    return full;
}

void ScratchMount::freeSpace() {
    ::unlink(QFile::encodeName(dir_.path() + QLatin1Char('/') + QLatin1String(fillerName)).constData());
}
