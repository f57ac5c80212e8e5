#pragma once
// Names as the bulk filename matcher compares them: the one extension rule,
// the letters-and-digits form, characters as the user sees them (graphemes)
// numbered so that canonically equivalent ones are equal, and the edit
// distance over them within a limit.
#include <QChar>
#include <QHash>
#include <QString>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace BulkFilenameMatcher {

// The one path-extension rule of the matcher, for file names and for pasted
// names alike: the text after the last dot of the last component, none when
// the dot is its first or last character.
QString pathExtension(const QString& name);
QString deletingPathExtension(const QString& name);
// Lower-cased, only the characters that are letters or numbers kept.
QString normalized(const QString& text);
// Edit distance over characters, or nothing above the limit.
std::optional<int> distance(const QString& a, const QString& b, int limit);

inline bool isAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Calls fn(start, length) for each grapheme (user-perceived character).
template <typename Fn>
void forEachGrapheme(const QString& s, Fn fn) {
    if (isAscii(s)) {
        for (qsizetype i = 0; i < s.size(); ++i)
            fn(i, qsizetype(1));
        return;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    qsizetype start = 0;
    while (finder.toNextBoundary() >= 0) {
        const qsizetype end = finder.position();
        if (end > start)
            fn(start, end - start);
        start = end;
    }
}

inline char32_t firstCodePoint(const QString& s, qsizetype at) {
    const QChar c = s.at(at);
    if (c.isHighSurrogate() && at + 1 < s.size() && s.at(at + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(at + 1));
    return c.unicode();
}

// Graphemes as numbers: a one-code-point character is its code point, any
// other (a base with combining marks, an emoji sequence) gets a number of its
// own above the code-point range. Canonically equivalent characters get the
// same number because each is put in NFC first.
class GraphemeCoder {
public:
    std::vector<quint32> encode(QStringView s) {
        if (!isAscii(s))
            return encode(s.toString());
        std::vector<quint32> out(size_t(s.size()));
        for (qsizetype i = 0; i < s.size(); ++i)
            out[size_t(i)] = s[i].unicode();
        return out;
    }

    std::vector<quint32> encode(const QString& s);

private:
    QHash<QString, quint32> ids_;
    quint32 next_ = 0x110000;
};

qsizetype graphemeCount(const QString& s);

// Levenshtein distance, row by row, giving up once a whole row exceeds the
// limit. Only cells within `limit` of the diagonal can stay within the limit,
// so only that band is computed; every other cell counts as limit + 1.
std::optional<int> boundedDistance(const std::vector<quint32>& a, const std::vector<quint32>& b, int limit,
                                   std::vector<int>& rows);

// The same distance by the bit-parallel method (Myers, in Hyyrö's form for
// whole strings) for queries of up to 64 characters: the query's character
// masks are built once, then each entry costs one pass with a handful of
// word operations per character.
class DistanceQuery {
public:
    DistanceQuery(const std::vector<quint32>& query, int limit) : query_(query), limit_(limit) {
        const size_t m = query.size();
        bitParallel_ = m > 0 && m <= 64;
        if (!bitParallel_)
            return;
        for (size_t i = 0; i < m; ++i) {
            if (query[i] < 128) {
                ascii_[query[i]] |= quint64(1) << i;
                continue;
            }
            auto it = std::find_if(others_.begin(), others_.end(), [&](const auto& p) { return p.first == query[i]; });
            if (it == others_.end())
                others_.emplace_back(query[i], quint64(1) << i);
            else
                it->second |= quint64(1) << i;
        }
        mask_ = m == 64 ? ~quint64(0) : (quint64(1) << m) - 1;
        last_ = quint64(1) << (m - 1);
    }

    std::optional<int> to(const std::vector<quint32>& b) {
        const size_t m = query_.size();
        if (qsizetype(std::max(m, b.size())) - qsizetype(std::min(m, b.size())) > limit_)
            return std::nullopt;
        if (!bitParallel_)
            return boundedDistance(query_, b, limit_, rows_);
        quint64 pv = mask_;
        quint64 mv = 0;
        int score = int(m);
        for (quint32 c : b) {
            quint64 eq = 0;
            if (c < 128) {
                eq = ascii_[c];
            } else {
                for (const auto& [ch, bits] : others_) {
                    if (ch == c) {
                        eq = bits;
                        break;
                    }
                }
            }
            const quint64 xv = eq | mv;
            const quint64 xh = ((((eq & pv) + pv) & mask_) ^ pv) | eq;
            quint64 ph = mv | (~(xh | pv) & mask_);
            quint64 mh = pv & xh;
            if (ph & last_)
                ++score;
            else if (mh & last_)
                --score;
            ph = ((ph << 1) | 1) & mask_;
            mh = (mh << 1) & mask_;
            pv = mh | (~(xv | ph) & mask_);
            mv = ph & xv;
        }
        if (score > limit_)
            return std::nullopt;
        return score;
    }

private:
    const std::vector<quint32>& query_;
    int limit_;
    bool bitParallel_ = false;
    quint64 ascii_[128] = {};
    std::vector<std::pair<quint32, quint64>> others_;
    quint64 mask_ = 0;
    quint64 last_ = 0;
    std::vector<int> rows_;
};

} // namespace BulkFilenameMatcher
