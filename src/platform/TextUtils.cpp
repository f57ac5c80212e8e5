/*
 * Splits paths at the last slash and last dot, and builds comparison keys from Unicode text.
 * Extension and stem are taken from the last path component, so a dot in a folder name does not
 * count.
 */
#include "platform/TextUtils.h"

namespace Text {

QString fileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // For "/a" the text before the slash is empty, so the root is named outright.
    if (slash == 0)
        return QStringLiteral("/");
    return path.left(slash);
}

QString fileExtension(const QString& nameOrPath) {
    const QString name = fileName(nameOrPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString fileStem(const QString& nameOrPath) {
    const QString name = fileName(nameOrPath);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // "a.tar.gz" gives "a.tar", and ".jpg" gives an empty stem.
    return dot < 0 ? name : name.left(dot);
}

QString lowerExtension(const QString& path) { return fileExtension(path).toLower(); }

QString lower(const QString& s) { return s.toLower(); }
QString upper(const QString& s) { return s.toUpper(); }

QString nfc(const QString& s) {
    for (QChar c : s) {
        // ASCII text is already in composed form, so it skips the normalizing.
        if (c.unicode() >= 0x80)
            return s.normalized(QString::NormalizationForm_C);
    }
    return s;
}

// Composing first gives "é" one key, whether stored as one character or as e plus an accent.
QString foldKey(const QString& s) { return nfc(s).toLower(); }

bool sameText(const QString& a, const QString& b) { return a == b || nfc(a) == nfc(b); }

} // namespace Text
