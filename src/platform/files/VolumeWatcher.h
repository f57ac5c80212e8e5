#pragma once
// Follows the user-visible volumes: the kernel marks /proc/self/mountinfo
// readable-with-priority whenever the mount table changes, and each change is
// compared with the volumes seen before. A rename is a new label on the same
// mount point (a relabel does not touch the mount table, so labels are also
// compared every few seconds). Also reads a volume's removable and ejectable
// values the way a file manager's eject button decides them.
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

class QSocketNotifier;
class QTimer;

class VolumeWatcher : public QObject {
    Q_OBJECT
public:
    explicit VolumeWatcher(QObject* parent = nullptr);
    ~VolumeWatcher() override;

    // Compares the volumes now with the ones seen before and reports the difference.
    void rescan();

    struct Traits {
        bool removable = false;
        bool ejectable = false;
    };
    // Removable: the whole disk behind the mount has /sys/block/<disk>/removable = 1.
    // Ejectable: that disk hangs on a USB, FireWire, Thunderbolt or MMC/SD bus.
    // None when the mount or its disk cannot be found.
    static std::optional<Traits> traits(const QString& mountPoint);
    // Pure parts, for tests: the disk of a partition's sysfs path, and the bus test.
    static bool isEjectableBusPath(const QString& resolvedDevicePath);

signals:
    void mounted(const QString& mountPoint);
    void unmounted(const QString& mountPoint);
    void renamed(const QString& mountPoint);

private:
    QHash<QString, QString> readVolumes() const;  // mount point -> label (or source)

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* labelTimer_ = nullptr;
    QStringList order_;
    QHash<QString, QString> labels_;
};
