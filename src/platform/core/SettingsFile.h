#pragma once
// One INI settings file as QSettings keeps it, held in memory and written
// whole through the checked atomic writer (QSaveFile as QSettings uses it in
// Qt 6.4 can turn a full disk into an empty file). Qt's own reader reads it,
// so the file's format stays Qt's. Any thread.
//
// A write takes the file as it is on disk then (another program may have
// changed it) and lays over it only the keys changed or removed here, as
// QSettings merges. When a write fails the file stays exactly as it was, the
// changes wait for the next write, and the system log gets one line for the
// whole run of failures.
#include <QMap>
#include <QString>
#include <QVariant>

#include <mutex>
#include <optional>
#include <sys/types.h>
#include <vector>

class SettingsFile {
public:
    explicit SettingsFile(QString path);
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    const QString& path() const { return path_; }

    std::optional<QVariant> value(const QString& key) const;
    bool contains(const QString& key) const;
    void setValue(const QString& key, const QVariant& value);
    // The key and every key below it ("key/...").
    void remove(const QString& key);
    bool hasPendingChanges() const;

    // Writes the waiting changes; false when that failed (lastError says
    // why) and they still wait. Nothing waiting: true, nothing written.
    bool write();
    // As QSettings::sync: writes the waiting changes, or with none takes in
    // what another program wrote to the file since.
    bool sync();
    // Why the latest write failed; empty once one succeeded.
    QString lastError() const;

private:
    // What tells one version of the file from another without reading it.
    struct Identity {
        bool exists = false;
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        qint64 modified = 0;
        qint64 changed = 0;
        bool operator==(const Identity&) const = default;
    };
    using Values = QMap<QString, QVariant>;
    struct Change {
        QString key;
        std::optional<QVariant> value;  // none: removed
        quint64 stamp = 0;
    };

    static Identity identityOf(const QString& path);
    static QString target(const QString& path);
    // Qt's reader on the file; false when it exists but cannot be read.
    static bool readWithQt(const QString& path, Values& values);
    // The file as it is now; false when it cannot be read.
    bool currentFile(const QString& file, Values& values, QString& error);
    bool writeLocked(const std::vector<Change>& changes, Values& written, QString& error);
    void takeIn(const Values& file);
    void reportFailure(const QString& error);

    const QString path_;

    // One read-merge-write at a time; guards what was last read or written.
    std::mutex writing_;
    std::optional<Identity> known_;
    Values knownValues_;

    mutable std::mutex mutex_;
    Values values_;                   // what this process sees
    QMap<QString, quint64> pending_;  // keys changed or removed here, not yet written
    quint64 nextStamp_ = 1;
    QString lastError_;
    bool failing_ = false;
};
