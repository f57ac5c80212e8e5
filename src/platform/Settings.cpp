/*
 * Reads and writes user settings through a QSettings object per thread, while one shared Settings
 * object announces the changes. A write is stored first and announced second, so a slot that reads
 * the key at once gets the new value.
 */
#include "platform/Settings.h"

#include <QMetaType>
#include <QSettings>

namespace {
QSettings& store() {
    // QSettings objects on the same store in one process share their values, so a change on one
    // thread is seen on the others without a sync.
    thread_local QSettings settings(QSettings::NativeFormat, QSettings::UserScope,
                                    QStringLiteral("Velmorine"), QStringLiteral("Velmorine"));
    return settings;
}
} // namespace

Settings& Settings::instance() {
    // Never deleted, so it stays valid while the program exits.
    static Settings* s = new Settings;
    return *s;
}

QVariant Settings::value(const QString& key, const QVariant& fallback) {
    return store().value(key, fallback);
}

void Settings::setValue(const QString& key, const QVariant& value) {
    store().setValue(key, value);
    // Emitted on the calling thread, even when the value is the same as before.
    emit instance().changed(key);
}

void Settings::remove(const QString& key) {
    store().remove(key);
    emit instance().changed(key);
}

bool Settings::contains(const QString& key) { return store().contains(key); }

std::optional<bool> Settings::boolValue(const QString& key) {
    const QVariant v = store().value(key);
    if (!v.isValid())
        return std::nullopt;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        // The match is exact: "True" or "1" gives nullopt, just as a missing key does.
        const QString s = v.toString();
        if (s == QLatin1String("true"))
            return true;
        if (s == QLatin1String("false"))
            return false;
    }
    return std::nullopt;
}

std::optional<QString> Settings::stringValue(const QString& key) {
    const QVariant v = store().value(key);
    if (!v.isValid() || v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

void Settings::sync() { store().sync(); }
