#include "fileops/BulkFilenameMatcher.h"

#include "fileops/BulkFilenameIndex.h"
#include "platform/core/TextUtils.h"
#include "platform/core/WorkerThreads.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <future>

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

} // namespace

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
std::vector<int> similarCandidates(const BulkFilenameIndex& index, const std::vector<quint32>& query, int limit,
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

Lookup lookUp(const BulkFilenameIndex& index, const QString& name) {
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
    BulkFilenameIndex index(groups);
    if (parsed.valid())
        result.requested = parsed.get();

    // Each name is looked up on its own, side by side, each into its own
    // place; what follows takes them in the requests' order.
    const size_t count = size_t(result.requested.size());
    std::vector<Lookup> lookups(count);
    WorkerThreads::forEachIndex(count, threadsFor(count, 128), [&](size_t i) {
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
    const size_t searchThreads = threadsFor(pending.size(), 32);
    WorkerThreads::forEachIndexWith<std::vector<int>>(pending.size(), searchThreads, [&](size_t k, std::vector<int>& rows) {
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
