/*
 * Splits paths at the last slash and names at the last dot, and brings text into forms for
 * comparison. Extension and stem cut the folder off first, so a dot in a folder name does not
 * count. ASCII text skips Unicode normalization, which would leave it unchanged.
 */
#include "platform/core/TextUtils.h"

namespace Text {

QString fileName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // "/a/b/" gives an empty name, as nothing follows the last slash.
    return slash < 0 ? path : path.mid(slash + 1);
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QString();
    // For "/a" the part before the slash is empty, so the root is returned explicitly.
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
    // "a.tar.gz" gives "a.tar"; ".profile" gives an empty stem, its extension being "profile".
    return dot < 0 ? name : name.left(dot);
}

QString lowerExtension(const QString& path) { return fileExtension(path).toLower(); }

QString lower(const QString& s) { return s.toLower(); }
QString upper(const QString& s) { return s.toUpper(); }

QString nfc(const QString& s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return s.normalized(QString::NormalizationForm_C);
    }
    return s;
}

QString foldKey(const QString& s) {
    // Keys are mostly ASCII names: lower-cased by hand, copied only when a
    // letter changes; anything else goes the Unicode way.
    const char16_t* d = reinterpret_cast<const char16_t*>(s.constData());
    const qsizetype n = s.size();
    qsizetype firstUpper = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (d[i] >= 0x80)
            return nfc(s).toLower();
        if (firstUpper < 0 && d[i] >= 'A' && d[i] <= 'Z')
            firstUpper = i;
    }
    if (firstUpper < 0)
        return s;
    QString out = s;
    // The non-const data() detaches the copy, so s keeps its letters. For "abC" the loop starts at
    // 2 and turns 'C' (67) into 'c' (99).
    char16_t* o = reinterpret_cast<char16_t*>(out.data());
    for (qsizetype i = firstUpper; i < n; ++i) {
        if (o[i] >= 'A' && o[i] <= 'Z')
            o[i] = char16_t(o[i] + 32);
    }
    return out;
}

// Case still counts here, unlike in foldKey.
bool sameText(const QString& a, const QString& b) { return a == b || nfc(a) == nfc(b); }

} // namespace Text
