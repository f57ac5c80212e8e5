#pragma once
// User defaults: the INI file QSettings keeps for organisation and
// application "Velmorine", keys exactly as the application names them. One
// notifier announces every change made through here, so bound views can
// follow a key. Any thread.
//
// A change is written a moment later, many changes in one write, off the
// calling thread; sync() writes at once, and what is still waiting when the
// application object goes is written then. A write that fails leaves the
// file as it was and the change waiting for the next write.
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

class Settings : public QObject {
    Q_OBJECT
public:
    static Settings& instance();

    static QVariant value(const QString& key, const QVariant& fallback = {});
    static void setValue(const QString& key, const QVariant& value);
    static void remove(const QString& key);
    static bool contains(const QString& key);
    // A stored Boolean is a stored bool or the text "true" or "false" (the
    // form an INI file gives back); anything else is not a Boolean.
    static std::optional<bool> boolValue(const QString& key);
    static std::optional<QString> stringValue(const QString& key);
    static void sync();
    // Why the latest write of the file failed (the system's reason); empty
    // once a write succeeded.
    static QString lastWriteError();

signals:
    void changed(const QString& key);

private:
    Settings() = default;
};
