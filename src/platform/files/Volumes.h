#pragma once
// The mounted volumes a user sees as drives: the root filesystem first (named
// "/"), then the real filesystems mounted under the Linux mount roots
// (/media/, /run/media/, /mnt/), read from the mount table. Parsing is a pure
// function over the text of /proc/self/mountinfo, so a watcher of that file
// can rebuild the list from each new reading.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace Volumes {

struct MountEntry {
    int id = 0;
    int parentId = 0;
    QString root;        // the folder of the filesystem mounted here ("/" unless a bind mount of a subfolder)
    QString mountPoint;  // absolute, escapes decoded
    QString fsType;      // "ext4", "vfat", "fuse.sshfs", ...
    QString source;      // "/dev/sdb1", "tmpfs", ...
};

constexpr const char* mountInfoPath = "/proc/self/mountinfo";

// Lines that do not have the mountinfo form are skipped.
std::vector<MountEntry> parseMountInfo(const QByteArray& text);
std::vector<MountEntry> mountTable(const QString& path = QLatin1String(mountInfoPath));

// Kernel and memory filesystems that hold no user files.
bool isPseudoFilesystem(const QString& fsType);

// Mount points of the user-visible volumes: "/" first when mounted, then the
// real filesystems under the mount roots (not below a hidden folder), each
// mount point once, in mount-table order.
QStringList userVisibleVolumes(const std::vector<MountEntry>& table);
QStringList mountedVolumes();

// The entry of the mount that holds the path (the longest mount point that
// is the path or one of its folders; the later of two equal ones); nullptr
// when none does.
const MountEntry* mountHolding(const std::vector<MountEntry>& table, const QString& path);

} // namespace Volumes
