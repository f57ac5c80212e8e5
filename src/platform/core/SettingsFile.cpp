#include "platform/core/SettingsFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/IniFileText.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <sys/stat.h>
#include <vector>

namespace {

// Another program writing the same file holds its lock only for the write.
constexpr int kLockWaitMs = 1000;

} // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {
    std::lock_guard writing(writing_);
    Values file;
    QString error;
    // A file that cannot be read counts as empty, as QSettings takes it, and
    // is never written over.
    if (currentFile(target(path_), file, error))
        values_ = std::move(file);
}

std::optional<QVariant> SettingsFile::value(const QString& key) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.constFind(key);
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

bool SettingsFile::contains(const QString& key) const {
    std::lock_guard lock(mutex_);
    return values_.contains(key);
}

void SettingsFile::setValue(const QString& key, const QVariant& value) {
    Q_ASSERT_X(!key.isEmpty(), "SettingsFile", "empty key");
    std::lock_guard lock(mutex_);
    values_.insert(key, value);
    pending_.insert(key, nextStamp_++);
}

void SettingsFile::remove(const QString& key) {
    Q_ASSERT_X(!key.isEmpty(), "SettingsFile", "empty key");
    const QString below = key + QLatin1Char('/');
    std::lock_guard lock(mutex_);
    for (auto it = values_.lowerBound(below); it != values_.end() && it.key().startsWith(below);) {
        pending_.insert(it.key(), nextStamp_++);
        it = values_.erase(it);
    }
    values_.remove(key);
    pending_.insert(key, nextStamp_++);
}

bool SettingsFile::hasPendingChanges() const {
    std::lock_guard lock(mutex_);
    return !pending_.isEmpty();
}

QString SettingsFile::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

bool SettingsFile::write() {
    std::lock_guard writing(writing_);
    std::vector<Change> changes;
    {
        std::lock_guard lock(mutex_);
        changes.reserve(size_t(pending_.size()));
        for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
            const auto mine = values_.constFind(it.key());
            changes.push_back({it.key(), mine == values_.cend() ? std::nullopt : std::optional(*mine), it.value()});
        }
    }
    if (changes.empty())
        return true;
    Values written;
    QString error;
    if (!writeLocked(changes, written, error)) {
        reportFailure(error);
        return false;
    }
    std::lock_guard lock(mutex_);
    // A key changed again while the file was written still waits.
    for (const Change& change : changes) {
        const auto it = pending_.find(change.key);
        if (it != pending_.end() && it.value() == change.stamp)
            pending_.erase(it);
    }
    takeIn(written);
    lastError_.clear();
    failing_ = false;
    return true;
}

bool SettingsFile::sync() {
    if (hasPendingChanges())
        return write();
    std::lock_guard writing(writing_);
    Values file;
    QString error;
    if (currentFile(target(path_), file, error)) {
        std::lock_guard lock(mutex_);
        takeIn(file);
    }
    return true;
}

bool SettingsFile::writeLocked(const std::vector<Change>& changes, Values& written, QString& error) {
    const QString file = target(path_);
    // The first write makes the folder, as QSettings does.
    QDir().mkpath(QFileInfo(file).absolutePath());
    // The lock QSettings takes for the same file, so another program's
    // read-merge-write and ours never interleave. A lock that cannot be made
    // at all (a full or read-only disk) leaves the write to say why it fails.
    QLockFile lock(path_ + QLatin1String(".lock"));
    if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError) {
        error = QStringLiteral("the file is locked by another program");
        return false;
    }
    Values values;
    if (!currentFile(file, values, error))
        return false;
    const Values before = values;
    for (const Change& change : changes) {
        if (change.value)
            values.insert(change.key, *change.value);
        else
            values.remove(change.key);
    }
    const QByteArray text = iniFileText(values);
    // Nothing that reads differently (a key removed that was not there):
    // the file stays untouched.
    if (known_ && known_->exists && text == iniFileText(before)) {
        written = std::move(values);
        return true;
    }
    if (!writeFileAtomically(file, text, &error))
        return false;
    // Under the lock no cooperating writer can have replaced it since.
    known_ = identityOf(file);
    knownValues_ = values;
    written = std::move(values);
    return true;
}

bool SettingsFile::currentFile(const QString& file, Values& values, QString& error) {
    // Taken before reading: a file replaced during the read only costs
    // another read next time.
    const Identity now = identityOf(file);
    if (known_ && *known_ == now) {
        values = knownValues_;
        return true;
    }
    Values read;
    if (!readWithQt(file, read)) {
        QFile probe(file);
        error = probe.open(QIODevice::ReadOnly) ? QStringLiteral("the file could not be read") : probe.errorString();
        known_.reset();
        return false;
    }
    known_ = now;
    knownValues_ = read;
    values = std::move(read);
    return true;
}

// Qt keeps what it read of a file and reads it again only when its size or
// time changed, as QSettings always did; our own writes never depend on that,
// as the file's identity tells them apart first.
bool SettingsFile::readWithQt(const QString& path, Values& values) {
    const QSettings reader(path, QSettings::IniFormat);
    if (reader.status() == QSettings::AccessError)
        return false;
    for (const QString& key : reader.allKeys())
        values.insert(key, reader.value(key));
    return true;
}

// Every key not waiting to be written here is as the file has it.
void SettingsFile::takeIn(const Values& file) {
    Values next = file;
    for (auto it = pending_.cbegin(); it != pending_.cend(); ++it) {
        const auto mine = values_.constFind(it.key());
        if (mine == values_.cend())
            next.remove(it.key());
        else
            next.insert(it.key(), *mine);
    }
    values_ = std::move(next);
}

void SettingsFile::reportFailure(const QString& error) {
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        lastError_ = error;
        first = !failing_;
        failing_ = true;
    }
    if (first)
        Log::system(QStringLiteral("Settings not saved to %1: %2").arg(path_, error));
}

SettingsFile::Identity SettingsFile::identityOf(const QString& path) {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    return {true,
            info.st_dev,
            info.st_ino,
            info.st_size,
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
            qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
}

// A settings file that is a link (a dotfiles folder) stays one: the file it
// points to is written, as QSaveFile did.
QString SettingsFile::target(const QString& path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? path : info.filePath();
}
