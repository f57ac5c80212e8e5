#pragma once
// The interface language: Indonesian by default, English on request. Texts
// that follow it are pairs of literals chosen where the text is built.
#include <QString>

namespace AppLanguage {

inline constexpr const char* kKey = "Velmorine.AppLanguage";
inline constexpr const char* kIndonesian = "id";
inline constexpr const char* kEnglish = "en";

// The stored value; "id" when the key is missing or holds no text.
QString stored();
void store(const QString& value);

// Holders of the setting: English only for exactly "en".
bool isEnglish(const QString& storedValue);
bool isEnglish();
// Views that take the language from a locale identifier: English when it
// begins with "en".
bool localeIsEnglish(const QString& localeIdentifier);

// The wording of a text pair under the stored setting.
QString text(const QString& indonesian, const QString& english);

} // namespace AppLanguage
