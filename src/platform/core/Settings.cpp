/*
 * Keeps user settings in one process-wide store and saves them with a delay. A setter changes the
 * value in memory, schedules a write on a serial queue and only then emits the signal, so a
 * listener already reads the new value. Two flags under the store's lock decide whether a write
 * gets queued; the post routine sets the closing one and then writes what is left on its own
 * thread.
 */
#include "platform/core/Settings.h"

#include "platform/core/SerialQueue.h"
#include "platform/core/SettingsFile.h"

#include <QCoreApplication>
#include <QMetaType>
#include <QSettings>

#include <mutex>

namespace {

// Long enough to gather the burst of changes one action makes into one
// write, short enough that the run record is on disk soon after.
constexpr double kWriteDelaySeconds = 0.5;

struct Store {
    explicit Store(const QString& path) : file(path) {}
    SettingsFile file;
    SerialQueue writer{QStringLiteral("settings-write"), Dispatch::Priority::utility};
    std::mutex lock;
    bool writeScheduled = false;
    bool closed = false;  // the application object is gone: nothing is written after its last write
};

// The QSettings object is built only to learn which file Qt uses for this scope; no value is read
// through it.
QString userSettingsPath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Velmorine"),
                     QStringLiteral("Velmorine"))
        .fileName();
}

void writeAtExit();

Store& store() {
    // Never destroyed: a write may still be running while statics unwind.
    static Store* s = [] {
        auto* created = new Store(userSettingsPath());
        qAddPostRoutine(writeAtExit);
        return created;
    }();
    return *s;
}

// Where QSettings' own destructor wrote what was left.
void writeAtExit() {
    Store& s = store();
    {
        std::lock_guard guard(s.lock);
        s.closed = true;
    }
    s.file.write();
}

void scheduleWrite() {
    Store& s = store();
    {
        std::lock_guard guard(s.lock);
        // The delay is not restarted by later changes: those made at 0, 0.2 and 0.4 seconds share
        // the one write due at 0.5.
        if (s.writeScheduled || s.closed)
            return;
        s.writeScheduled = true;
    }
    s.writer.asyncAfter(kWriteDelaySeconds, [&s] {
        {
            std::lock_guard guard(s.lock);
            // Cleared before the write, so a change made while the file is being written queues
            // another one.
            s.writeScheduled = false;
            if (s.closed)
                return;
        }
        s.file.write();
    });
}

} // namespace

Settings& Settings::instance() {
    static Settings* s = new Settings;
    return *s;
}

QVariant Settings::value(const QString& key, const QVariant& fallback) {
    return store().file.value(key).value_or(fallback);
}

void Settings::setValue(const QString& key, const QVariant& value) {
    store().file.setValue(key, value);
    scheduleWrite();
    emit instance().changed(key);
}

void Settings::remove(const QString& key) {
    store().file.remove(key);
    scheduleWrite();
    emit instance().changed(key);
}

bool Settings::contains(const QString& key) { return store().file.contains(key); }

std::optional<bool> Settings::boolValue(const QString& key) {
    const QVariant v = value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // The comparison is exact: "True" and "1" give no value, and neither does a stored number 1.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<QString> Settings::stringValue(const QString& key) {
    const QVariant v = value(key);
    // A stored number gives no value here, though QVariant could convert it to text.
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

void Settings::sync() { store().file.sync(); }

QString Settings::lastWriteError() { return store().file.lastError(); }
