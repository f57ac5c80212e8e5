#pragma once
// File terms used everywhere: the extension is the text after the last dot of
// the name (empty without a dot), the stem is the name without it and its dot.
// Lower-casing is Unicode's default mapping, never the user's locale; keys are
// in NFC so canonically equivalent names (NFD from other systems) are one key.
#include <QString>
#include <QStringView>

namespace Text {

QString fileName(const QString& path);        // last path component
QString folderOf(const QString& path);        // everything before the last '/'
QString fileExtension(const QString& name);   // of a name or a path
QString fileStem(const QString& name);        // of a name or a path
QString lowerExtension(const QString& path);  // fileExtension, lower-cased
QString lower(const QString& s);
QString upper(const QString& s);
QString nfc(const QString& s);
// NFC, then lower-cased: the form keys are compared in.
QString foldKey(const QString& s);
// Canonical equivalence.
bool sameText(const QString& a, const QString& b);

} // namespace Text
