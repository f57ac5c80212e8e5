/*
 * Reduces file names to comparable forms and measures how far two of them differ. lookUp() cuts
 * the extension, normalizes the stem and counts its graphemes, and that count decides how loosely
 * the name may match. For the distance, a string becomes one number per grapheme, so an accented
 * letter costs one edit however it is stored. Plain ASCII strings skip the grapheme search.
 */
#include "fileops/BulkFilenameNames.h"

#include "platform/core/TextUtils.h"

namespace BulkFilenameMatcher {

std::vector<quint32> GraphemeCoder::encode(const QString& s) {
    std::vector<quint32> out;
    out.reserve(size_t(s.size()));
    if (isAscii(s)) {
        for (QChar c : s)
            out.push_back(c.unicode());
        return out;
    }
    forEachGrapheme(s, [&](qsizetype at, qsizetype length) {
        const QString g = s.mid(at, length).normalized(QString::NormalizationForm_C);
        const QList<uint> ucs = g.toUcs4();
        if (ucs.size() == 1) {
            out.push_back(ucs.first());
            return;
        }
        // Numbers are handed out in order of first appearance, so only vectors from the same coder
        // can be compared.
        auto it = ids_.constFind(g);
        if (it == ids_.constEnd())
            it = ids_.insert(g, next_++);
        out.push_back(it.value());
    });
    return out;
}

qsizetype graphemeCount(const QString& s) {
    if (isAscii(s))
        return s.size();
    qsizetype n = 0;
    forEachGrapheme(s, [&](qsizetype, qsizetype) { ++n; });
    return n;
}

// Takes the queries DistanceQuery cannot hold in one 64-bit word: empty ones and those above 64
// characters.
std::optional<int> boundedDistance(const std::vector<quint32>& a, const std::vector<quint32>& b, int limit,
                                   std::vector<int>& rows) {
    const qsizetype m = qsizetype(a.size());
    const qsizetype n = qsizetype(b.size());
    if (std::abs(m - n) > limit)
        return std::nullopt;
    const int over = limit + 1;
    // Each row has columns 0 to n plus a spare. Refilling both makes the caller's buffer reusable
    // whatever it held.
    rows.assign(2 * (size_t(n) + 2), over);
    int* previous = rows.data();
    int* current = rows.data() + n + 2;
    for (qsizetype c = 0; c <= std::min<qsizetype>(n, limit); ++c)
        previous[c] = int(c);
    for (qsizetype r = 1; r <= m; ++r) {
        const qsizetype lo = std::max<qsizetype>(1, r - limit);
        const qsizetype hi = std::min<qsizetype>(n, r + limit);
        current[0] = r <= limit ? int(r) : over;
        current[lo - 1] = lo - 1 == 0 ? current[0] : over;
        int rowMin = current[0];
        const quint32 ch = a[size_t(r - 1)];
        for (qsizetype c = lo; c <= hi; ++c) {
            const int substitution = previous[c - 1] + (ch == b[size_t(c - 1)] ? 0 : 1);
            const int cell = std::min({previous[c] + 1, current[c - 1] + 1, substitution, over});
            current[c] = cell;
            rowMin = std::min(rowMin, cell);
        }
        // The next row's band reaches one column further right and reads this cell, which would
        // otherwise hold a value from two rows back.
        if (hi + 1 <= n)
            current[hi + 1] = over;
        // Later rows are built from this one by adding zero or more, so none can fall back within
        // the limit.
        if (rowMin > limit)
            return std::nullopt;
        std::swap(previous, current);
    }
    const int result = previous[n];
    if (result > limit)
        return std::nullopt;
    return result;
}

QString pathExtension(const QString& name) {
    const QString last = Text::fileName(name);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    // Covers no dot (-1) and a leading dot (0): ".jpg" and "IMG_1." have no extension, "a.tar.gz"
    // has "gz".
    if (dot <= 0 || dot == last.size() - 1)
        return QString();
    return last.mid(dot + 1);
}

QString deletingPathExtension(const QString& name) {
    const QString extension = pathExtension(name);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

QString normalized(const QString& text) {
    const QString lowered = text.toLower();
    QString out;
    out.reserve(lowered.size());
    // Tested after lower-casing, which can itself yield ASCII: the Kelvin sign becomes "k".
    if (isAscii(lowered)) {
        for (QChar c : lowered) {
            const char16_t u = c.unicode();
            if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
                out.append(c);
        }
        return out;
    }
    forEachGrapheme(lowered, [&](qsizetype at, qsizetype length) {
        // The first code point decides for the whole grapheme, so combining marks stay with their
        // letter.
        if (QChar::isLetterOrNumber(firstCodePoint(lowered, at)))
            out.append(QStringView(lowered).mid(at, length));
    });
    return out.normalized(QString::NormalizationForm_C);
}

std::optional<int> distance(const QString& a, const QString& b, int limit) {
    GraphemeCoder coder;
    // Must stay a named local, as DistanceQuery keeps a reference to it.
    const std::vector<quint32> first = coder.encode(a);
    return DistanceQuery(first, limit).to(coder.encode(b));
}

} // namespace BulkFilenameMatcher
