#include "platform/core/NaturalCompare.h"

#include <QChar>

namespace {

// Width folding (fullwidth and halfwidth forms), then case folding.
inline char32_t fold(char32_t c) {
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z')
            return c + 32;
        return c;
    }
    if (c >= 0xFF01 && c <= 0xFF5E)  // fullwidth ASCII
        c -= 0xFEE0;
    else if (QChar::decompositionTag(c) == QChar::Wide || QChar::decompositionTag(c) == QChar::Narrow) {
        const QString d = QChar::decomposition(c);
        if (!d.isEmpty())
            c = d.at(0).unicode();
    }
    return QChar::toCaseFolded(c);
}

inline int digitValue(char32_t c) {
    if (c < 0x80)
        return (c >= '0' && c <= '9') ? int(c - '0') : -1;
    return QChar::digitValue(c);
}

struct Reader {
    QStringView s;
    qsizetype i = 0;
    bool atEnd() const { return i >= s.size(); }
    char32_t peek(qsizetype* len) const {
        const QChar c = s[i];
        if (c.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            *len = 2;
            return QChar::surrogateToUcs4(c, s[i + 1]);
        }
        *len = 1;
        return c.unicode();
    }
};

// Compares under the rules; returns 0 when the texts are equivalent.
int primaryCompare(QStringView a, QStringView b) {
    Reader ra{a}, rb{b};
    while (!ra.atEnd() && !rb.atEnd()) {
        qsizetype la, lb;
        const char32_t ca = ra.peek(&la), cb = rb.peek(&lb);
        const int da = digitValue(ca), db = digitValue(cb);
        if (da >= 0 && db >= 0) {
            // Digit runs: leading zeros skipped, then the longer run is the
            // larger number, then the first differing digit decides.
            auto run = [](Reader& r, qsizetype& begin, qsizetype& length) {
                bool leading = true;
                begin = r.i;
                length = 0;
                while (!r.atEnd()) {
                    qsizetype l;
                    const int d = digitValue(r.peek(&l));
                    if (d < 0)
                        break;
                    if (leading && d == 0) {
                        r.i += l;
                        begin = r.i;
                        continue;
                    }
                    leading = false;
                    r.i += l;
                    ++length;
                }
            };
            qsizetype beginA, lengthA, beginB, lengthB;
            run(ra, beginA, lengthA);
            run(rb, beginB, lengthB);
            if (lengthA != lengthB)
                return lengthA < lengthB ? -1 : 1;
            Reader da{a, beginA}, db{b, beginB};
            for (qsizetype k = 0; k < lengthA; ++k) {
                qsizetype l1, l2;
                const int x = digitValue(da.peek(&l1)), y = digitValue(db.peek(&l2));
                if (x != y)
                    return x < y ? -1 : 1;
                da.i += l1;
                db.i += l2;
            }
            continue;
        }
        const char32_t fa = fold(ca), fb = fold(cb);
        if (fa != fb)
            return fa < fb ? -1 : 1;
        ra.i += la;
        rb.i += lb;
    }
    if (ra.atEnd() && rb.atEnd())
        return 0;
    return ra.atEnd() ? -1 : 1;
}

} // namespace

int naturalCompare(QStringView a, QStringView b) {
    if (const int p = primaryCompare(a, b))
        return p;
    return a.compare(b, Qt::CaseSensitive);
}

bool naturalEquivalent(QStringView a, QStringView b) { return primaryCompare(a, b) == 0; }

std::optional<std::string> naturalSortKey(QStringView text) {
    // A digit run becomes '0' (every ASCII digit stands in the same place
    // against the other characters, none of which folds into '0'..'9'), its
    // length without leading zeros in two bytes, then those digits: runs
    // compare by length and then digit by digit, as in primaryCompare.
    std::string key;
    key.reserve(size_t(text.size()) + 4);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t c = text[i].unicode();
        if (c >= 0x80)
            return std::nullopt;
        if (c < '0' || c > '9') {
            key.push_back(char(c >= 'A' && c <= 'Z' ? c + 32 : c));
            ++i;
            continue;
        }
        while (i < n && text[i].unicode() == '0')
            ++i;
        const qsizetype begin = i;
        while (i < n && text[i].unicode() >= '0' && text[i].unicode() <= '9')
            ++i;
        const qsizetype length = i - begin;
        if (length > 0xFFFF)
            return std::nullopt;
        key.push_back('0');
        key.push_back(char(length >> 8));
        key.push_back(char(length & 0xFF));
        for (qsizetype k = begin; k < i; ++k)
            key.push_back(char(text[k].unicode()));
    }
    return key;
}
