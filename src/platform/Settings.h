#pragma once
// User defaults: QSettings under organisation and application "Velmorine",
// keys exactly as the application names them. One notifier announces every
// change made through here, so bound views can follow a key.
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

signals:
    void changed(const QString& key);

private:
    Settings() = default;
};
