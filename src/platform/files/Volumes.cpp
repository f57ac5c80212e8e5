/*
 * Turns the text of the kernel's mount table into MountEntry records and answers two questions
 * from them: which mounts to show as volumes, and which mount holds a path. Text flows one way,
 * from mountTable through parseMountInfo and decodeField into a vector in kernel order. Where
 * several mounts share a mount point, the later one wins in both answers. No mount data is kept
 * between calls, so each mountedVolumes call reads the table again.
 */
#include "platform/files/Volumes.h"

#include "platform/core/Paths.h"

#include <QFile>
#include <QHash>
#include <QSet>

namespace Volumes {
namespace {

// mountinfo writes space, tab, newline and backslash as \ooo.
QString decodeField(const QByteArray& field) {
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        // All three digits must lie inside the field, so a backslash too near the end stays as
        // text. In \040 the octal 40 is 32, a space.
        if (field[i] == '\\' && i + 3 < field.size()) {
            const QByteArray octal = field.mid(i + 1, 3);
            bool ok = false;
            const int value = octal.toInt(&ok, 8);
            if (ok && octal.size() == 3) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

// Also true when the last folder itself is hidden: /media/.cache matches, /mnt/a.b does not.
bool underHiddenFolder(const QString& path) {
    return path.contains(QLatin1String("/."));
}

} // namespace

std::vector<MountEntry> parseMountInfo(const QByteArray& text) {
    std::vector<MountEntry> table;
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        // id parent major:minor root mountpoint options [optional...] - fstype source superoptions
        const qsizetype dash = fields.indexOf(QByteArray("-"), 6);
        // Six fixed fields precede a varying number of optional ones, so the separator is searched
        // for from index 6. Ten fields are those six, the dash and the three after it. A missing
        // dash gives -1, which fails dash < 6.
        if (fields.size() < 10 || dash < 6 || dash + 2 >= fields.size())
            continue;
        MountEntry entry;
        bool idOk = false, parentOk = false;
        entry.id = fields[0].toInt(&idOk);
        entry.parentId = fields[1].toInt(&parentOk);
        if (!idOk || !parentOk)
            continue;
        entry.root = decodeField(fields[3]);
        entry.mountPoint = decodeField(fields[4]);
        entry.fsType = decodeField(fields[dash + 1]);
        entry.source = decodeField(fields[dash + 2]);
        if (!entry.mountPoint.startsWith(QLatin1Char('/')))
            continue;
        table.push_back(std::move(entry));
    }
    return table;
}

std::vector<MountEntry> mountTable(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives the same empty table as one without valid lines.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parseMountInfo(file.readAll());  // a proc file: readAll reads until the end
}

bool isPseudoFilesystem(const QString& fsType) {
    static const QSet<QString> pseudo = {
        "proc",     "sysfs",      "devtmpfs",    "devpts",     "tmpfs",      "ramfs",       "cgroup",
        "cgroup2",  "securityfs", "debugfs",     "tracefs",    "configfs",   "fusectl",     "mqueue",
        "hugetlbfs", "pstore",    "bpf",         "autofs",     "binfmt_misc", "efivarfs",   "nsfs",
        "rpc_pipefs", "overlay",  "squashfs",    "fuse.gvfsd-fuse", "fuse.portal", "fuse.lxcfs", "selinuxfs",
        "nfsd",     "devfs",      "usbfs",       "none",
    };
    return pseudo.contains(fsType);
}

QStringList userVisibleVolumes(const std::vector<MountEntry>& table) {
    // The last mount on a mount point is the one in sight.
    QStringList order;
    // The pointers refer into table, which must not change while they are used. order keeps a
    // mount point's first position, top its last entry: autofs and then ext4 on /mnt/nas gives one
    // volume, judged as ext4.
    QHash<QString, const MountEntry*> top;
    for (const MountEntry& e : table) {
        if (!top.contains(e.mountPoint))
            order.append(e.mountPoint);
        top.insert(e.mountPoint, &e);
    }
    QStringList volumes;
    for (const QString& mountPoint : order) {
        const MountEntry& e = *top.value(mountPoint);
        // The root skips the filesystem test, so an overlay root is listed too.
        if (mountPoint == QLatin1String("/")) {
            volumes.prepend(mountPoint);
            continue;
        }
        // A filesystem mounted on a mount root itself (/mnt) counts too.
        if (isExternalPath(mountPoint + QLatin1Char('/')) && !isPseudoFilesystem(e.fsType)
            && !underHiddenFolder(mountPoint))
            volumes.append(mountPoint);
    }
    return volumes;
}

QStringList mountedVolumes() {
    QStringList volumes = userVisibleVolumes(mountTable());
    // The root is always there, also in a chroot or container whose own root
    // is missing from its mount table.
    if (volumes.isEmpty() || volumes.first() != QLatin1String("/"))
        volumes.prepend(QStringLiteral("/"));
    return volumes;
}

// The result points into table and is valid only as long as that vector is.
const MountEntry* mountHolding(const std::vector<MountEntry>& table, const QString& path) {
    const MountEntry* best = nullptr;
    for (const MountEntry& e : table) {
        // The added slash keeps /mnt/usb from holding /mnt/usb2/a. The root is tested apart
        // because adding a slash to it would give "//".
        const bool holds = e.mountPoint == QLatin1String("/") || path == e.mountPoint
            || path.startsWith(e.mountPoint + QLatin1Char('/'));
        if (holds && (!best || e.mountPoint.size() >= best->mountPoint.size()))
            best = &e;
    }
    return best;
}

} // namespace Volumes
