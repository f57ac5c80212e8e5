/*
 * Reads the setting again on each call, so a stored change shows in the next text built, while
 * strings already made keep their wording.
 */
#include "platform/core/AppLanguage.h"

#include "platform/core/Settings.h"

namespace AppLanguage {

QString stored() {
    return Settings::stringValue(QString::fromLatin1(kKey)).value_or(QString::fromLatin1(kIndonesian));
}

void store(const QString& value) { Settings::setValue(QString::fromLatin1(kKey), value); }

bool isEnglish(const QString& storedValue) { return storedValue == QLatin1String(kEnglish); }

bool isEnglish() { return isEnglish(stored()); }

bool localeIsEnglish(const QString& localeIdentifier) {
    // A plain prefix test: "en_US" and "en-GB" pass, "EN" does not.
    return localeIdentifier.startsWith(QLatin1String("en"), Qt::CaseSensitive);
}

QString text(const QString& indonesian, const QString& english) { return isEnglish() ? english : indonesian; }

} // namespace AppLanguage
