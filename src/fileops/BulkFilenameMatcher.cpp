#include "fileops/BulkFilenameMatcher.h"

#include "platform/core/TextUtils.h"
#include "platform/core/WorkerThreads.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <atomic>
#include <future>
#include <numeric>
#include <thread>

namespace BulkFilenameMatcher {

namespace {

const QString kFullName = QStringLiteral("Nama lengkap sama");
const QString kStem = QStringLiteral("Nama tanpa ekstensi sama");
const QString kPunctuation = QStringLiteral("Nama sama, tanda baca berbeda");
const QString kPartial = QStringLiteral("Cocok sebagian");
const QString kSimilar = QStringLiteral("Nama mirip, periksa dulu");

constexpr auto kUnicode = QRegularExpression::UseUnicodePropertiesOption;
constexpr auto kCaseless = QRegularExpression::CaseInsensitiveOption;

QRegularExpression compiled(const QString& pattern, QRegularExpression::PatternOptions options) {
    QRegularExpression re(pattern, options);
    Q_ASSERT_X(re.isValid(), "BulkFilenameMatcher", qPrintable(re.errorString()));
    re.optimize();
    return re;
}

// Whole file names with a photo or video extension.
const QRegularExpression& expression() {
    static const QRegularExpression re = compiled(
        QStringLiteral("[A-Za-z0-9_-]+(?:\\.[A-Za-z0-9_-]+)*\\."
                       "(?:jpe?g|png|heic|heif|tiff?|nef|cr2|cr3|arw|dng|raf|orf|rw2|mov|mp4|m4v)(?![A-Za-z0-9_-])"),
        kCaseless | kUnicode);
    return re;
}

// Bare stems of three or more characters holding a digit, standing alone. A
// full stop that ends a sentence ("... DSC_0002 dan DSC_0003.") may follow;
// one that goes on into more text ("a.b") may not.
const QRegularExpression& stemExpression() {
    static const QRegularExpression re = compiled(
        QStringLiteral("(?<![A-Za-z0-9_.-])(?=[A-Za-z0-9_-]*[0-9])[A-Za-z0-9][A-Za-z0-9_-]{2,}"
                       "(?![A-Za-z0-9_-])(?!\\.(?!\\s|\\z))"),
        kCaseless | kUnicode);
    return re;
}

// Lines holding only a number of three to five digits, after an optional
// bullet or list number. Any line end counts, so pasted CRLF text works.
const QRegularExpression& shortNumberExpression() {
    static const QRegularExpression re = compiled(
        QStringLiteral("(*ANY)(?m)^[ \\t]*(?:(?:[\u2022*+-]|[0-9]+[.)])[ \\t]*)?([0-9]{3,5})[ \\t]*$"), kUnicode);
    return re;
}

const QRegularExpression& listMarker() {
    static const QRegularExpression re = compiled(QStringLiteral("^\\s*(?:[\u2022*+-]|[0-9]+[.)])\\s*"), kUnicode);
    return re;
}

const QRegularExpression& bareName() {
    static const QRegularExpression re = compiled(QStringLiteral("^[\\p{L}\\p{N}_.-]{2,}\\z"), kUnicode);
    return re;
}

bool isAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// The last position of an ASCII character, -1 when absent: a plain loop,
// which the index build calls twice a file.
qsizetype lastIndexOf(QStringView s, char16_t c) {
    for (qsizetype i = s.size(); i-- > 0;) {
        if (s[i].unicode() == c)
            return i;
    }
    return -1;
}

// Below this many groups a match runs on the calling thread alone.
constexpr size_t kGroupsWorthThreads = 2048;

// Runs the tasks, on threads of their own when asked (the last on the
// calling thread), and returns when all are done.
void sideBySide(bool threaded, std::initializer_list<std::function<void()>> tasks) {
    if (!threaded) {
        for (const auto& task : tasks)
            task();
        return;
    }
    std::vector<std::future<void>> helpers;
    const auto last = tasks.end() - 1;
    for (auto task = tasks.begin(); task != last; ++task)
        helpers.push_back(WorkerThreads::async(*task));
    (*last)();
    for (auto& helper : helpers)
        helper.get();
}

// fn(k, scratch) for every k below count, shared out among up to eight
// threads when there are at least perThread items for each; each k is
// handled once, and each thread has a Scratch of its own.
struct NoScratch {};

template <typename Scratch, typename Fn>
void forEachShared(size_t count, size_t perThread, Fn fn) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min({cores, size_t(8), count / perThread});
    std::atomic<size_t> next{0};
    auto work = [&] {
        Scratch scratch{};
        for (size_t k = next++; k < count; k = next++)
            fn(k, scratch);
    };
    std::vector<std::future<void>> helpers;
    for (size_t t = 1; t < threads; ++t)
        helpers.push_back(WorkerThreads::async(work));
    work();
    for (auto& helper : helpers)
        helper.get();
}

// listMarker() and bareName() by hand for an ASCII line, where most pasted
// lines are: the same characters, without a regular-expression match per line.
bool isAsciiSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

qsizetype asciiListMarkerLength(QStringView line) {
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n && isAsciiSpace(line[i].unicode()))
        ++i;
    if (i < n && (line[i] == u'*' || line[i] == u'+' || line[i] == u'-')) {
        ++i;
    } else {
        const qsizetype digits = i;
        while (i < n && line[i] >= u'0' && line[i] <= u'9')
            ++i;
        if (i == digits || i == n || (line[i] != u'.' && line[i] != u')'))
            return 0;
        ++i;
    }
    while (i < n && isAsciiSpace(line[i].unicode()))
        ++i;
    return i;
}

bool isAsciiBareName(QStringView line) {
    if (line.size() < 2)
        return false;
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '.' ||
              u == '-'))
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

char32_t firstCodePoint(const QString& s, qsizetype at) {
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

    std::vector<quint32> encode(const QString& s) {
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
            auto it = ids_.constFind(g);
            if (it == ids_.constEnd())
                it = ids_.insert(g, next_++);
            out.push_back(it.value());
        });
        return out;
    }

private:
    QHash<QString, quint32> ids_;
    quint32 next_ = 0x110000;
};

qsizetype graphemeCount(const QString& s) {
    if (isAscii(s))
        return s.size();
    qsizetype n = 0;
    forEachGrapheme(s, [&](qsizetype, qsizetype) { ++n; });
    return n;
}

// Levenshtein distance, row by row, giving up once a whole row exceeds the
// limit. Only cells within `limit` of the diagonal can stay within the limit,
// so only that band is computed; every other cell counts as limit + 1.
std::optional<int> boundedDistance(const std::vector<quint32>& a, const std::vector<quint32>& b, int limit,
                                   std::vector<int>& rows) {
    const qsizetype m = qsizetype(a.size());
    const qsizetype n = qsizetype(b.size());
    if (std::abs(m - n) > limit)
        return std::nullopt;
    const int over = limit + 1;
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
        if (hi + 1 <= n)
            current[hi + 1] = over;
        if (rowMin > limit)
            return std::nullopt;
        std::swap(previous, current);
    }
    const int result = previous[n];
    if (result > limit)
        return std::nullopt;
    return result;
}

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

// "12. IMG_0001": the number of a numbered list, which the sentence-end
// full stop of the stem pass would otherwise take for a name.
bool isListNumber(const QString& text, qsizetype start, qsizetype end) {
    if (end >= text.size() || text.at(end) != QLatin1Char('.'))
        return false;
    for (qsizetype i = start; i < end; ++i) {
        if (!text.at(i).isDigit() || text.at(i).unicode() >= 0x80)
            return false;
    }
    for (qsizetype i = start - 1; i >= 0; --i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029)
            return true;
        if (c != u' ' && c != u'\t' && c != 0x2022 && c != u'*' && c != u'+' && c != u'-')
            return false;
    }
    return true;
}

struct Hit {
    qsizetype position;
    QString name;
};

quint64 trigramKey(QStringView s, qsizetype at) {
    return (quint64(s.at(at).unicode()) << 32) | (quint64(s.at(at + 1).unicode()) << 16) | s.at(at + 2).unicode();
}

quint64 pairKey(quint32 a, quint32 b) { return (quint64(a) << 32) | b; }

// The keys of every scanned file, one after another in one buffer: a run
// makes a few large allocations instead of several strings per file.
class KeyArena {
public:
    struct Span {
        qsizetype at = 0;
        qsizetype size = 0;
    };
    void reserve(size_t units) { text_.reserve(units); }
    Span append(QStringView s) {
        const Span span{qsizetype(text_.size()), s.size()};
        text_.insert(text_.end(), s.utf16(), s.utf16() + s.size());
        return span;
    }
    // Lower-cased as Text::foldKey lowers an ASCII name.
    Span appendLowered(QStringView s) {
        const Span span{qsizetype(text_.size()), s.size()};
        for (QChar c : s) {
            const char16_t u = c.unicode();
            text_.push_back(u >= 'A' && u <= 'Z' ? char16_t(u + 32) : u);
        }
        return span;
    }
    // The letters and digits of an ASCII name, lower-cased, as normalized() keeps them.
    Span appendNormalized(QStringView s) {
        const Span span{qsizetype(text_.size()), 0};
        for (QChar c : s) {
            char16_t u = c.unicode();
            if (u >= 'A' && u <= 'Z')
                u = char16_t(u + 32);
            if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
                text_.push_back(u);
        }
        return {span.at, qsizetype(text_.size()) - span.at};
    }
    QStringView view(Span span) const { return QStringView(text_.data() + span.at, span.size); }
    size_t size() const { return text_.size(); }
    // Another arena's keys after this one's: its spans move by the offset
    // returned.
    qsizetype appendArena(const KeyArena& other) {
        const qsizetype base = qsizetype(text_.size());
        text_.insert(text_.end(), other.text_.begin(), other.text_.end());
        return base;
    }

private:
    std::vector<char16_t> text_;
};

quint64 hashOf(QStringView s) { return quint64(qHash(s)); }

// Entries by one key, each key's entries chained in entry order: one flat
// table of distinct keys, open addressing over it, and one number per entry.
class KeyIndex {
public:
    explicit KeyIndex(const KeyArena& arena) : arena_(arena) {}
    void reserve(size_t entries) {
        size_t size = 16;
        while (size < 2 * entries)
            size *= 2;
        slots_.assign(size, -1);
        keys_.reserve(entries);
        next_.reserve(entries);
    }
    // Entries are added in entry order, each once: `at` is their count so
    // far. Returns the key's number: keys are numbered as first added.
    int add(KeyArena::Span key, int at) {
        next_.push_back(-1);
        const QStringView text = arena_.view(key);
        const quint64 hash = hashOf(text);
        size_t slot = find(text, hash);
        if (slots_[slot] >= 0) {
            Key& k = keys_[size_t(slots_[slot])];
            next_[size_t(k.last)] = at;
            k.last = at;
            return slots_[slot];
        }
        if (2 * (keys_.size() + 1) > slots_.size()) {
            grow();
            slot = find(text, hash);
        }
        slots_[slot] = int(keys_.size());
        keys_.push_back({hash, key, at, at});
        return slots_[slot];
    }
    // The first entry under the key, -1 when none; next(at) follows it.
    int first(QStringView key) const {
        if (slots_.empty())
            return -1;
        const int k = slots_[find(key, hashOf(key))];
        return k < 0 ? -1 : keys_[size_t(k)].first;
    }
    int next(int at) const { return next_[size_t(at)]; }
    size_t keyCount() const { return keys_.size(); }
    int firstOfKey(int key) const { return keys_[size_t(key)].first; }
    QStringView keyText(int key) const { return arena_.view(keys_[size_t(key)].text); }

private:
    struct Key {
        quint64 hash;
        KeyArena::Span text;
        int first;
        int last;
    };
    // The slot holding the key, or the empty slot where it would go.
    size_t find(QStringView text, quint64 hash) const {
        const size_t mask = slots_.size() - 1;
        for (size_t slot = size_t(hash) & mask;; slot = (slot + 1) & mask) {
            const int k = slots_[slot];
            if (k < 0)
                return slot;
            const Key& key = keys_[size_t(k)];
            if (key.hash == hash && arena_.view(key.text) == text)
                return slot;
        }
    }
    void grow() {
        slots_.assign(slots_.size() * 2, -1);
        const size_t mask = slots_.size() - 1;
        for (size_t k = 0; k < keys_.size(); ++k) {
            size_t slot = size_t(keys_[k].hash) & mask;
            while (slots_[slot] >= 0)
                slot = (slot + 1) & mask;
            slots_[slot] = int(k);
        }
    }

    const KeyArena& arena_;
    std::vector<int> slots_;
    std::vector<Key> keys_;
    std::vector<int> next_;
};

// One scanned file: its group and path stay where the caller keeps them.
struct Entry {
    const PhotoGroupPtr* group;
    const QString* url;
    qsizetype nameAt;  // where the file name starts in the path
    KeyArena::Span normalized;
};

// The per-run index of every scanned file. The lookups of the loose passes
// (substring, similar name) are built on first need.
class Index {
    KeyArena arena_;  // first: the key indexes below read it

public:
    explicit Index(const PhotoGroupList& groups) : fullNames(arena_), stems(arena_), normals(arena_) {
        // Reading the groups' paths mostly waits on memory, so a large tree
        // is read in shares side by side, each into keys of its own, which
        // are then put one after another.
        const bool threaded = size_t(groups.size()) >= kGroupsWorthThreads;
        const size_t shareCount = threaded ? 16 : 1;
        std::vector<Share> shares(shareCount);
        const size_t groupCount = size_t(groups.size());
        forEachShared<NoScratch>(shareCount, 1, [&](size_t k, NoScratch&) {
            readShare(groups, k * groupCount / shareCount, (k + 1) * groupCount / shareCount, shares[k]);
        });
        size_t count = 0;
        size_t units = 0;
        for (const Share& share : shares) {
            count += share.entries.size();
            units += share.arena.size();
        }
        entries.reserve(count);
        arena_.reserve(units);
        std::vector<KeyArena::Span> fullKeys;
        std::vector<KeyArena::Span> stemKeys;
        std::vector<KeyArena::Span> normalKeys;
        fullKeys.reserve(count);
        stemKeys.reserve(count);
        normalKeys.reserve(count);
        for (const Share& share : shares) {
            const qsizetype base = arena_.appendArena(share.arena);
            for (size_t i = 0; i < share.entries.size(); ++i) {
                Entry entry = share.entries[i];
                entry.normalized.at += base;
                entries.push_back(entry);
                normalKeys.push_back(entry.normalized);
                fullKeys.push_back({share.full[i].at + base, share.full[i].size});
                stemKeys.push_back({share.stem[i].at + base, share.stem[i].size});
            }
        }
        // Each table reads the finished keys and writes only itself, so a
        // large tree builds them side by side.
        auto keyed = [this](KeyIndex& keys, const std::vector<KeyArena::Span>& spans) {
            keys.reserve(spans.size());
            for (size_t at = 0; at < spans.size(); ++at)
                keys.add(spans[at], int(at));
        };
        sideBySide(threaded,
                   {[&] { keyed(fullNames, fullKeys); },
                    [&] { keyed(stems, stemKeys); },
                    [&] {
                        keyed(normals, normalKeys);
                        buildEnds();
                    },
                    [&] { buildTrigrams(); }});
    }

    std::vector<Entry> entries;
    KeyIndex fullNames;
    KeyIndex stems;
    KeyIndex normals;

    const PhotoGroupPtr& group(int at) const { return *entries[size_t(at)].group; }
    QStringView fileName(int at) const {
        const Entry& e = entries[size_t(at)];
        return QStringView(*e.url).mid(e.nameAt);
    }
    QString folder(int at) const { return Text::folderOf(*entries[size_t(at)].url); }
    QStringView normalizedOf(int at) const { return arena_.view(entries[size_t(at)].normalized); }

    // Up to `cap` distinct groups whose entries contain `norm`, in entry order.
    std::vector<int> containing(const QString& norm, size_t cap) const {
        const std::vector<int>* rarest = nullptr;
        for (qsizetype i = 0; i + 3 <= norm.size(); ++i) {
            auto it = trigrams_.constFind(trigramKey(norm, i));
            if (it == trigrams_.constEnd())
                return {};
            if (!rarest || it->size() < rarest->size())
                rarest = &it.value();
        }
        std::vector<int> hits;
        if (!rarest)
            return hits;
        QSet<QString> seen;
        for (int at : *rarest) {
            const QString& id = group(at)->id();
            if (!normalizedOf(at).contains(norm) || seen.contains(id))
                continue;
            seen.insert(id);
            hits.push_back(at);
            if (hits.size() >= cap)
                break;
        }
        return hits;
    }

    // Entries whose normalized form begins with the head or ends with the
    // tail of `query` and lies within `limit` edits of it, each with its
    // distance, in entry order. The names with the head are one block of the
    // sorted order and are walked; those with the tail are listed by it, and
    // each one the walk has not seen is measured on its own.
    // Safe to call from several threads at once, each with scratch rows of
    // its own.
    std::vector<std::pair<int, int>> similar(const std::vector<quint32>& query, int limit,
                                             std::vector<int>& rows) const {
        const quint64 head = pairKey(query[0], query[1]);
        const quint64 tail = pairKey(query[query.size() - 2], query[query.size() - 1]);
        std::vector<std::pair<int, int>> names;  // distinct name, distance
        const size_t m = query.size();
        for (size_t length = m > size_t(limit) ? m - size_t(limit) : 0; length <= m + size_t(limit); ++length) {
            const auto [from, to] = startingWith(length, query[0], query[1]);
            namesWithin(query, limit, length, from, to, rows, names);
        }
        if (auto it = byTail_.constFind(tail); it != byTail_.constEnd()) {
            DistanceQuery measure(query, limit);
            for (int name : it.value()) {
                const std::vector<quint32>& g = codes_[size_t(name)];
                if (pairKey(g[0], g[1]) == head)
                    continue;  // in the walked block
                if (const auto d = measure.to(g))
                    names.emplace_back(name, *d);
            }
        }
        std::vector<std::pair<int, int>> out;  // entry, distance
        for (const auto& [name, d] : names) {
            for (int at = normals.firstOfKey(name); at >= 0; at = normals.next(at))
                out.emplace_back(at, d);
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    // Numbers the query's characters as the names' were numbered. Not to be
    // called while other threads use the index.
    std::vector<quint32> encode(const QString& s) { return coder_.encode(s); }

private:
    // The keys of a run of groups, in their order, spans into its own arena.
    struct Share {
        KeyArena arena;
        std::vector<Entry> entries;
        std::vector<KeyArena::Span> full;
        std::vector<KeyArena::Span> stem;
    };

    static void readShare(const PhotoGroupList& groups, size_t from, size_t to, Share& share) {
        size_t count = 0;
        for (size_t g = from; g < to; ++g)
            count += size_t(groups[qsizetype(g)]->urls().size());
        share.entries.reserve(count);
        share.full.reserve(count);
        share.stem.reserve(count);
        KeyArena& arena = share.arena;
        arena.reserve(48 * count);
        for (size_t g = from; g < to; ++g) {
            const PhotoGroupPtr& group = groups[qsizetype(g)];
            for (const QString& url : group->urls()) {
                const qsizetype nameAt = lastIndexOf(url, u'/') + 1;
                const QStringView fileName = QStringView(url).mid(nameAt);
                if (isAscii(fileName)) {
                    // An ASCII name's folded stem is the start of its folded
                    // name; its extension follows the one rule of pathExtension.
                    const qsizetype dot = lastIndexOf(fileName, u'.');
                    const qsizetype stemSize = dot <= 0 || dot == fileName.size() - 1 ? fileName.size() : dot;
                    const KeyArena::Span full = arena.appendLowered(fileName);
                    share.full.push_back(full);
                    share.stem.push_back({full.at, stemSize});
                    share.entries.push_back({&group, &url, nameAt, arena.appendNormalized(fileName.left(stemSize))});
                } else {
                    const QString name = fileName.toString();
                    const QString stem = deletingPathExtension(name);
                    share.full.push_back(arena.append(Text::foldKey(name)));
                    share.stem.push_back(arena.append(Text::foldKey(stem)));
                    share.entries.push_back({&group, &url, nameAt, arena.append(normalized(stem))});
                }
            }
        }
    }

    void buildTrigrams() {
        for (int at = 0; at < int(entries.size()); ++at) {
            const QStringView s = normalizedOf(at);
            for (qsizetype i = 0; i + 3 <= s.size(); ++i) {
                std::vector<int>& list = trigrams_[trigramKey(s, i)];
                if (list.empty() || list.back() != at)
                    list.push_back(at);
            }
        }
    }

    void buildEnds() {
        // The distinct names are the normalized keys, numbered as first met.
        codes_.reserve(normals.keyCount());
        for (int key = 0; key < int(normals.keyCount()); ++key)
            codes_.push_back(coder_.encode(normals.keyText(key)));
        // The distinct names by length, then in order, each with the length
        // of the start it shares with the one before: a walk over the names
        // of one length measures a shared start once, and knows how much of
        // every name is left.
        sorted_.resize(codes_.size());
        std::iota(sorted_.begin(), sorted_.end(), 0);
        std::sort(sorted_.begin(), sorted_.end(), [&](int a, int b) {
            const std::vector<quint32>& x = codes_[size_t(a)];
            const std::vector<quint32>& y = codes_[size_t(b)];
            return x.size() != y.size() ? x.size() < y.size() : x < y;
        });
        shared_.assign(sorted_.size(), 0);
        for (size_t i = 1; i < sorted_.size(); ++i) {
            const auto& before = codes_[size_t(sorted_[i - 1])];
            const auto& name = codes_[size_t(sorted_[i])];
            const auto differ = std::mismatch(before.begin(), before.end(), name.begin(), name.end());
            shared_[i] = size_t(differ.first - before.begin());
        }
        // Sorted by length first: the last is the longest.
        if (!sorted_.empty())
            longest_ = codes_[size_t(sorted_.back())].size();
        // For each position and each length of its name's start, the first
        // position after it whose name starts otherwise: a walk passes over
        // the names of a start it has ruled out in one step.
        blockEndsAt_.resize(sorted_.size() + 1);
        for (size_t i = 0; i < sorted_.size(); ++i)
            blockEndsAt_[i + 1] = blockEndsAt_[i] + codes_[size_t(sorted_[i])].size();
        blockEnds_.resize(blockEndsAt_.back());
        for (size_t i = sorted_.size(); i-- > 0;) {
            const size_t length = codes_[size_t(sorted_[i])].size();
            for (size_t depth = 1; depth <= length; ++depth) {
                const bool goesOn = i + 1 < sorted_.size() && shared_[i + 1] >= depth;
                blockEnds_[blockEndsAt_[i] + depth - 1] = goesOn ? blockEnds_[blockEndsAt_[i + 1] + depth - 1] : int(i + 1);
            }
        }
        for (int name = 0; name < int(codes_.size()); ++name) {
            const std::vector<quint32>& g = codes_[size_t(name)];
            if (g.size() >= 2)
                byTail_[pairKey(g[g.size() - 2], g[g.size() - 1])].push_back(name);
        }
    }

    // The block of the sorted order whose names are `length` long and
    // start with a, b (none when shorter than two).
    std::pair<size_t, size_t> startingWith(size_t length, quint32 a, quint32 b) const {
        if (length < 2)
            return {0, 0};
        const quint32 key[2] = {a, b};
        // A name's length and first two characters against the key's.
        auto compare = [&](int name) {
            const std::vector<quint32>& g = codes_[size_t(name)];
            if (g.size() != length)
                return g.size() < length ? -1 : 1;
            for (size_t k = 0; k < 2; ++k) {
                if (g[k] != key[k])
                    return g[k] < key[k] ? -1 : 1;
            }
            return 0;
        };
        const auto first = std::partition_point(sorted_.begin(), sorted_.end(), [&](int n) { return compare(n) < 0; });
        const auto last = std::partition_point(first, sorted_.end(), [&](int n) { return compare(n) == 0; });
        return {size_t(first - sorted_.begin()), size_t(last - sorted_.begin())};
    }

    // The first position after `at`, below `to`, whose name does not share
    // the first `depth` characters of the name at `at`.
    size_t endOfBlock(size_t at, size_t depth, size_t to) const {
        return std::min(to, size_t(blockEnds_[blockEndsAt_[at] + depth - 1]));
    }

    // Every distinct name of the block [from, to), all `length` long, within
    // `limit` edits of the query, with its distance. One row of the
    // edit-distance table per character of a name, kept while the next name
    // starts the same. A cell can lead to the last one only through the
    // difference of what is left of the query and of the name, so once every
    // cell of a row plus that difference is above the limit, no name with
    // that start can come back within it, and all of them are passed over.
    void namesWithin(const std::vector<quint32>& query, int limit, size_t length, size_t from, size_t to,
                     std::vector<int>& rowsBuffer, std::vector<std::pair<int, int>>& found) const {
        if (from >= to)
            return;
        const int m = int(query.size());
        const int n = int(length);
        const size_t width = size_t(m) + 1;
        rowsBuffer.resize((longest_ + 1) * width);
        int* rows = rowsBuffer.data();
        const int over = limit + 1;
        for (int c = 0; c <= m; ++c)
            rows[c] = std::min(c, over);
        size_t valid = 0;  // rows 1..valid hold the start of the name last walked
        for (size_t i = from; i < to; ++i) {
            const std::vector<quint32>& name = codes_[size_t(sorted_[i])];
            int depth = int(std::min(valid, shared_[i]));
            bool pruned = false;
            while (depth < n) {
                const int* previous = rows + size_t(depth) * width;
                int* current = rows + size_t(depth + 1) * width;
                const quint32 ch = name[size_t(depth)];
                // Only cells within `limit` of the diagonal can stay within
                // it; the others count as limit + 1, which is all they need.
                const int row = depth + 1;
                const int lo = std::max(1, row - limit);
                const int hi = std::min(m, row + limit);
                const int left = n - row;  // of the name, after this row
                current[0] = std::min(row, over);
                if (lo > 1)
                    current[lo - 1] = over;
                int reach = lo == 1 ? current[0] + std::abs(m - left) : over;
                for (int c = lo; c <= hi; ++c) {
                    int cell = previous[c - 1] + (query[size_t(c - 1)] == ch ? 0 : 1);
                    cell = std::min(cell, previous[c] + 1);
                    cell = std::min(cell, current[c - 1] + 1);
                    cell = std::min(cell, over);
                    current[c] = cell;
                    reach = std::min(reach, cell + std::abs(m - c - left));
                }
                if (hi < m)
                    current[hi + 1] = over;
                ++depth;
                if (reach > limit) {
                    pruned = true;
                    break;
                }
            }
            valid = size_t(depth);
            if (pruned) {
                i = endOfBlock(i, size_t(depth), to) - 1;
                continue;
            }
            const int d = rows[size_t(n) * width + size_t(m)];
            if (d <= limit)
                found.emplace_back(sorted_[i], d);
        }
    }

    GraphemeCoder coder_;
    QHash<quint64, std::vector<int>> trigrams_;
    std::vector<std::vector<quint32>> codes_;  // one per distinct normalized name, by key number
    std::vector<int> blockEnds_;               // position, length of start -> end of its block
    std::vector<size_t> blockEndsAt_;          // position -> its first entry in blockEnds_
    QHash<quint64, std::vector<int>> byTail_;  // last two characters -> distinct names ending so
    std::vector<int> sorted_;                  // distinct names in grapheme order
    std::vector<size_t> shared_;               // length of the start each shares with the one before
    size_t longest_ = 0;
};

// The entries under the key, the first of each group only, in entry order.
std::vector<int> uniqueIndices(const Index& index, const KeyIndex& keys, const QString& key) {
    std::vector<int> out;
    QSet<QString> seen;
    for (int at = keys.first(key); at >= 0; at = keys.next(at)) {
        const QString& id = index.group(at)->id();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        out.push_back(at);
    }
    return out;
}

} // namespace

QString pathExtension(const QString& name) {
    const QString last = Text::fileName(name);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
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
    if (isAscii(lowered)) {
        for (QChar c : lowered) {
            const char16_t u = c.unicode();
            if ((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))
                out.append(c);
        }
        return out;
    }
    forEachGrapheme(lowered, [&](qsizetype at, qsizetype length) {
        if (QChar::isLetterOrNumber(firstCodePoint(lowered, at)))
            out.append(QStringView(lowered).mid(at, length));
    });
    return out.normalized(QString::NormalizationForm_C);
}

std::vector<IndexedName> unique(const std::vector<IndexedName>& entries) {
    std::vector<IndexedName> out;
    QSet<QString> seen;
    for (const IndexedName& entry : entries) {
        if (seen.contains(entry.group->id()))
            continue;
        seen.insert(entry.group->id());
        out.push_back(entry);
    }
    return out;
}

std::optional<int> distance(const QString& a, const QString& b, int limit) {
    GraphemeCoder coder;
    const std::vector<quint32> first = coder.encode(a);
    return DistanceQuery(first, limit).to(coder.encode(b));
}

QStringList names(const QString& text) {
    std::vector<Hit> hits;
    std::vector<std::pair<qsizetype, qsizetype>> fullRanges;  // [start, end) of pass A, ascending

    for (auto it = expression().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        fullRanges.emplace_back(m.capturedStart(), m.capturedEnd());
        hits.push_back({m.capturedStart(), m.captured()});
    }
    for (auto it = stemExpression().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const qsizetype start = m.capturedStart();
        const qsizetype end = m.capturedEnd();
        // The first full-name range that ends after this start is the only
        // one that can overlap it.
        auto overlap = std::upper_bound(fullRanges.begin(), fullRanges.end(), start,
                                        [](qsizetype s, const auto& range) { return s < range.second; });
        if (overlap != fullRanges.end() && overlap->first < end)
            continue;
        if (isListNumber(text, start, end))
            continue;
        hits.push_back({start, m.captured()});
    }
    for (auto it = shortNumberExpression().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart(1) < 0)
            continue;
        hits.push_back({m.capturedStart(1), m.captured(1)});
    }
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.position < b.position; });

    QStringList out;
    QSet<QString> seen;
    for (const Hit& hit : hits) {
        const QString key = Text::foldKey(hit.name);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        out << hit.name;
    }

    qsizetype start = 0;
    auto takeLine = [&](qsizetype end) {
        QString line = text.mid(start, end - start);
        const bool ascii = isAscii(line);
        // Composed first: a name pasted with decomposed accents is the same name.
        if (!ascii)
            line = line.normalized(QString::NormalizationForm_C);
        if (ascii)
            line.remove(0, asciiListMarkerLength(line));
        else
            line.remove(listMarker());
        line = line.trimmed();
        // The full stop of a sentence, as the stem pass leaves it out.
        if (line.endsWith(QLatin1Char('.')))
            line = line.chopped(1).trimmed();
        if (ascii ? !isAsciiBareName(line) : !bareName().match(line).hasMatch())
            return;
        const QString key = Text::foldKey(line);
        if (seen.contains(key))
            return;
        seen.insert(key);
        out << line;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029) {
            takeLine(i);
            start = i + 1;
        }
    }
    takeLine(text.size());
    return out;
}

namespace {

// Up to five groups near the query, nearest first, then by file name, then
// in the order of the groups.
std::vector<int> similarCandidates(const Index& index, const std::vector<quint32>& query, int limit,
                                   std::vector<int>& rows) {
    std::vector<std::pair<int, int>> near;  // distance, entry
    for (const auto& [at, d] : index.similar(query, limit, rows))
        near.emplace_back(d, at);
    std::stable_sort(near.begin(), near.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return index.fileName(a.second) < index.fileName(b.second);
    });
    std::vector<int> candidates;
    QSet<QString> seen;
    for (const auto& [d, at] : near) {
        const QString& id = index.group(at)->id();
        if (seen.contains(id))
            continue;
        seen.insert(id);
        candidates.push_back(at);
        if (candidates.size() == 5)
            break;
    }
    return candidates;
}

// A requested name that no strict pass confirmed.
struct Loose {
    QString reason;
    std::vector<int> candidates;
    std::vector<quint32> query;
    int limit = 0;
};

// What the strict passes and the partial pass find for one requested name.
struct Lookup {
    QString reason;
    std::vector<int> hits;
    QString normalized;
    qsizetype normalizedLength = 0;
    bool shortNumber = false;
};

Lookup lookUp(const Index& index, const QString& name) {
    Lookup out;
    const QString full = Text::foldKey(name);
    const QString stem = Text::foldKey(deletingPathExtension(name));
    out.normalized = normalized(stem);
    const QString& norm = out.normalized;
    out.normalizedLength = graphemeCount(norm);

    out.reason = kFullName;
    out.hits = uniqueIndices(index, index.fullNames, full);
    if (out.hits.empty()) {
        out.reason = kStem;
        out.hits = uniqueIndices(index, index.stems, stem);
    }
    if (out.hits.empty()) {
        out.reason = kPunctuation;
        out.hits = uniqueIndices(index, index.normals, norm);
    }
    if (out.hits.empty()) {
        out.reason = kPartial;
        // Nine are enough: one confirms, more than one lists the first eight.
        if (out.normalizedLength >= 3)
            out.hits = index.containing(norm, 9);
    }

    out.shortNumber = out.normalizedLength == 3;
    if (out.shortNumber) {
        forEachGrapheme(norm, [&](qsizetype at, qsizetype) {
            if (!QChar::isNumber(firstCodePoint(norm, at)))
                out.shortNumber = false;
        });
    }
    return out;
}

} // namespace

BulkFilenameMatchResult match(const QString& text, const PhotoGroupList& groups) {
    BulkFilenameMatchResult result;
    // The pasted text is read while a large tree is indexed: neither needs
    // the other.
    std::future<QStringList> parsed;
    if (size_t(groups.size()) >= kGroupsWorthThreads)
        parsed = WorkerThreads::async([&text] { return names(text); });
    else
        result.requested = names(text);
    Index index(groups);
    if (parsed.valid())
        result.requested = parsed.get();

    // Each name is looked up on its own, side by side, each into its own
    // place; what follows takes them in the requests' order.
    const size_t count = size_t(result.requested.size());
    std::vector<Lookup> lookups(count);
    forEachShared<NoScratch>(count, 128, [&](size_t i, NoScratch&) {
        lookups[i] = lookUp(index, result.requested.at(qsizetype(i)));
    });

    QSet<QString> confirmedIds;
    std::vector<std::optional<Loose>> loose(count);
    std::vector<Loose*> pending;
    for (size_t i = 0; i < count; ++i) {
        const QString& name = result.requested.at(qsizetype(i));
        Lookup& found = lookups[i];
        const std::vector<int>& hits = found.hits;
        if (hits.size() == 1 &&
            !(found.reason == kPartial && found.normalizedLength <= 3 && !found.shortNumber)) {
            ++result.matchedNameCount;
            const PhotoGroupPtr& group = index.group(hits.front());
            if (!confirmedIds.contains(group->id())) {
                confirmedIds.insert(group->id());
                result.groups.push_back(group);
            }
            continue;
        }
        Loose& l = loose[i].emplace();
        if (!hits.empty()) {
            result.ambiguous << name;
            l.reason = found.reason;
            l.candidates.assign(hits.begin(), hits.begin() + std::min<size_t>(hits.size(), 8));
            continue;
        }
        l.reason = kSimilar;
        if (found.normalizedLength >= 5) {
            l.limit = found.normalizedLength < 9 ? 1 : 2;
            l.query = index.encode(found.normalized);
            pending.push_back(&l);
        }
    }

    // Each similar-name search reads the index only; each keeps its result
    // in its own place, so the order stays the requests'.
    forEachShared<std::vector<int>>(pending.size(), 32, [&](size_t k, std::vector<int>& rows) {
        Loose& l = *pending[k];
        l.candidates = similarCandidates(index, l.query, l.limit, rows);
    });

    for (qsizetype i = 0; i < result.requested.size(); ++i) {
        if (!loose[size_t(i)])
            continue;
        const Loose& l = *loose[size_t(i)];
        const QString& name = result.requested.at(i);
        // Only the similar-name search can come back empty.
        if (l.candidates.empty())
            result.missing << name;
        for (int at : l.candidates) {
            const PhotoGroupPtr& group = index.group(at);
            result.suggestions.push_back({QString::number(i) + QLatin1Char(':') + group->id(), name, group,
                                          index.fileName(at).toString(), index.folder(at), l.reason});
        }
    }
    return result;
}

} // namespace BulkFilenameMatcher
