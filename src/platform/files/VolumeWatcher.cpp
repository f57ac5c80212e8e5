/*
 * Holds a snapshot of the mounted volumes with their labels, and turns its differences from a
 * fresh one into signals. A rescan runs when the kernel reports a changed mount table and also
 * every three seconds. Independently of the snapshot, traits follows sysfs from a mount point to
 * its disk to tell whether that is removable or ejectable.
 */
#include "platform/files/VolumeWatcher.h"

#include "platform/files/Volumes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Device node -> filesystem label, from the links udev keeps.
QHash<QString, QString> labelsByDevice() {
    QHash<QString, QString> out;
    const QDir dir(QStringLiteral("/dev/disk/by-label"));
    // The links lead to device nodes, which QDir lists only with the System filter.
    for (const QFileInfo& link : dir.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        out.insert(link.canonicalFilePath(), link.fileName());
    return out;
}

QString readTrimmed(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).trimmed();
}

} // namespace

VolumeWatcher::VolumeWatcher(QObject* parent) : QObject(parent) {
    const QHash<QString, QString> now = readVolumes();
    // Filled before any rescan, so volumes already present are not announced as new.
    order_ = Volumes::mountedVolumes();
    labels_ = now;
    fd_ = ::open(Volumes::mountInfoPath, O_RDONLY | O_CLOEXEC);
    if (fd_ >= 0) {
        // A changed mount table is signalled as an exceptional condition; the file is readable at
        // any time, so a Read notifier would fire without end.
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
        connect(notifier_, &QSocketNotifier::activated, this, [this] {
            // Reading the file to its end re-arms the notification.
            char buffer[4096];
            ::lseek(fd_, 0, SEEK_SET);
            while (::read(fd_, buffer, sizeof buffer) > 0) {
            }
            rescan();
        });
    }
    // A new label leaves the mount table as it was, so only polling finds it. The timer also
    // carries on alone if the open failed.
    labelTimer_ = new QTimer(this);
    labelTimer_->setInterval(3000);
    connect(labelTimer_, &QTimer::timeout, this, &VolumeWatcher::rescan);
    labelTimer_->start();
}

VolumeWatcher::~VolumeWatcher() {
    if (fd_ >= 0)
        ::close(fd_);
}

QHash<QString, QString> VolumeWatcher::readVolumes() const {
    const auto table = Volumes::mountTable();
    const QHash<QString, QString> labels = labelsByDevice();
    QHash<QString, QString> out;
    // The same list as mountedVolumes(), which always has the root.
    QStringList volumes = Volumes::userVisibleVolumes(table);
    if (!volumes.contains(QStringLiteral("/")))
        volumes.prepend(QStringLiteral("/"));
    for (const QString& mountPoint : std::as_const(volumes)) {
        const Volumes::MountEntry* entry = Volumes::mountHolding(table, mountPoint);
        const QString source = entry ? entry->source : QString();
        // Both sides are resolved to the real node, so a source such as /dev/mapper/x still finds
        // its label. A volume without one gets its source as the value, and gaining a label later
        // then shows as a rename.
        out.insert(mountPoint, labels.value(QFileInfo(source).canonicalFilePath(), source));
    }
    return out;
}

void VolumeWatcher::rescan() {
    const QHash<QString, QString> now = readVolumes();
    const QStringList order = Volumes::mountedVolumes();
    QStringList gone, added, relabelled;
    for (const QString& m : order_) {
        if (!now.contains(m))
            gone << m;
    }
    for (const QString& m : order) {
        if (!labels_.contains(m))
            added << m;
        else if (labels_.value(m) != now.value(m))
            relabelled << m;
    }
    // The new snapshot is stored before any signal goes out, so a slot that sets off another
    // rescan does not get the same changes twice.
    order_ = order;
    labels_ = now;
    for (const QString& m : gone)
        emit unmounted(m);
    for (const QString& m : added)
        emit mounted(m);
    for (const QString& m : relabelled)
        emit renamed(m);
}

bool VolumeWatcher::isEjectableBusPath(const QString& path) {
    // Matches a piece of the path, so "/usb" also finds a folder such as "/usb2".
    for (const char* bus : {"/usb", "/mmc", "/firewire", "/ieee1394", "/thunderbolt"}) {
        if (path.contains(QLatin1String(bus)))
            return true;
    }
    return false;
}

std::optional<VolumeWatcher::Traits> VolumeWatcher::traits(const QString& mountPoint) {
    const auto table = Volumes::mountTable();
    const Volumes::MountEntry* entry = Volumes::mountHolding(table, mountPoint);
    // Sources that are not device nodes, such as tmpfs, have no disk to look up.
    if (!entry || !entry->source.startsWith(QLatin1String("/dev/")))
        return std::nullopt;
    const QString device = QFileInfo(QFileInfo(entry->source).canonicalFilePath()).fileName();
    if (device.isEmpty())
        return std::nullopt;
    // A partition's sysfs folder sits inside its disk's folder.
    QString disk = QFileInfo(QStringLiteral("/sys/class/block/") + device).canonicalFilePath();
    if (disk.isEmpty())
        return std::nullopt;
    // For sda1 the path ends in sda/sda1, which holds a "partition" file, so its parent sda is
    // taken; the "removable" file read next exists only for the whole disk.
    if (QFileInfo::exists(disk + QStringLiteral("/partition")))
        disk = QFileInfo(disk).path();
    const QString removable = readTrimmed(disk + QStringLiteral("/removable"));
    if (removable.isEmpty())
        return std::nullopt;
    Traits t;
    t.removable = removable == QLatin1String("1");
    // The resolved device link names the buses on the way to the hardware, so a USB hard disk can
    // be ejectable although its removable flag reads 0.
    t.ejectable = isEjectableBusPath(QFileInfo(disk + QStringLiteral("/device")).canonicalFilePath());
    return t;
}
