/*
 * Tells the system's own entries on a drive by their FAT attribute bits, or by known names where
 * the bits cannot be read. Each call asks the kernel afresh.
 */
#include "platform/files/FatAttributes.h"

#include <QFile>

#include <fcntl.h>
#include <linux/msdos_fs.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace FatAttributes {

namespace {
constexpr long msdosMagic = 0x4d44;  // MSDOS_SUPER_MAGIC: vfat and msdos
}

bool isFatFilesystem(const QString& path) {
    struct statfs fs;
    return ::statfs(QFile::encodeName(path).constData(), &fs) == 0 && long(fs.f_type) == msdosMagic;
}

std::optional<bool> isHiddenOrSystem(const QString& path) {
    // O_PATH descriptors refuse ioctls, so the entry is opened for reading;
    // O_NONBLOCK keeps a device or fifo from blocking the open.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    // A symbolic link ends here too, since O_NOFOLLOW makes its open fail.
    if (fd < 0)
        return std::nullopt;
    __u32 attributes = 0;
    const int rc = ::ioctl(fd, FAT_IOCTL_GET_ATTRIBUTES, &attributes);
    ::close(fd);
    if (rc != 0)
        return std::nullopt;
    return (attributes & (ATTR_HIDDEN | ATTR_SYS)) != 0;
}

bool isSystemFolderName(const QString& name) {
    return name.compare(QLatin1String("System Volume Information"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("$RECYCLE.BIN"), Qt::CaseInsensitive) == 0;
}

bool isSystemRootEntry(const QString& path, bool onFat) {
    if (onFat) {
        // Tests whether an answer exists, not its value: an unmarked "$RECYCLE.BIN" on FAT returns
        // false without reaching the name test.
        if (const std::optional<bool> marked = isHiddenOrSystem(path))
            return *marked;
    }
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // A path without a slash is taken whole as the name.
    return isSystemFolderName(slash < 0 ? path : path.mid(slash + 1));
}

} // namespace FatAttributes
