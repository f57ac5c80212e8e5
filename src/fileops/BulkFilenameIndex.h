#pragma once
// The index a bulk filename match builds over the scanned files: each file's
// folded name, stem and letters-and-digits form in one buffer, a table of
// the files under each, and what the partial and similar-name passes walk.
// Also the few ways a large match shares its work among threads.
#include "fileops/BulkFilenameNames.h"
#include "library/PhotoGroup.h"
#include "platform/core/TextUtils.h"
#include "platform/core/WorkerThreads.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace BulkFilenameMatcher {

// The last position of an ASCII character, -1 when absent: a plain loop,
// which the index build calls twice a file.
qsizetype lastIndexOf(QStringView s, char16_t c);

// Below this many groups the index is built, and the paste read, on the
// calling thread alone.
inline constexpr size_t kGroupsWorthThreads = 2048;

// How many threads a match shares count items among: one per perThread
// items, at most eight and at most one a core.
inline size_t threadsFor(size_t count, size_t perThread) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::min({cores, size_t(8), count / perThread});
}

inline quint64 trigramKey(QStringView s, qsizetype at) {
    return (quint64(s.at(at).unicode()) << 32) | (quint64(s.at(at + 1).unicode()) << 16) | s.at(at + 2).unicode();
}

inline quint64 pairKey(quint32 a, quint32 b) { return (quint64(a) << 32) | b; }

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
    size_t units() const { return text_.size(); }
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

inline quint64 hashOf(QStringView s) { return quint64(qHash(s)); }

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
        size_t slot = slotOf(text, hash);
        if (slots_[slot] >= 0) {
            Key& k = keys_[size_t(slots_[slot])];
            next_[size_t(k.last)] = at;
            k.last = at;
            return slots_[slot];
        }
        if (2 * (keys_.size() + 1) > slots_.size()) {
            grow();
            slot = slotOf(text, hash);
        }
        slots_[slot] = int(keys_.size());
        keys_.push_back({hash, key, at, at});
        return slots_[slot];
    }
    // The first entry under the key, -1 when none; next(at) follows it.
    int first(QStringView key) const {
        if (slots_.empty())
            return -1;
        const int k = slots_[slotOf(key, hashOf(key))];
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
    size_t slotOf(QStringView text, quint64 hash) const {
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

// The per-run index of every scanned file: built once, with what the loose
// passes (substring, similar name) look in, then only read, from any number
// of threads (encode() excepted).
class BulkFilenameIndex {
    KeyArena arena_;  // first: the key indexes below read it

public:
    // One scanned file: its group and path stay where the caller keeps them.
    struct ScannedFile {
        const PhotoGroupPtr* group;
        const QString* url;
        qsizetype nameAt;  // where the file name starts in the path
        KeyArena::Span normalized;
    };

    explicit BulkFilenameIndex(const PhotoGroupList& groups);

    std::vector<ScannedFile> entries;
    KeyIndex fullNames;
    KeyIndex stems;
    KeyIndex normals;

    const PhotoGroupPtr& group(int at) const { return *entries[size_t(at)].group; }
    QStringView fileName(int at) const {
        const ScannedFile& e = entries[size_t(at)];
        return QStringView(*e.url).mid(e.nameAt);
    }
    QString folder(int at) const { return Text::folderOf(*entries[size_t(at)].url); }
    QStringView normalizedOf(int at) const { return arena_.view(entries[size_t(at)].normalized); }

    // Up to `cap` distinct groups whose entries contain `norm`, in entry order.
    std::vector<int> containing(const QString& norm, size_t cap) const;

    // Entries whose normalized form begins with the head or ends with the
    // tail of `query` and lies within `limit` edits of it, each with its
    // distance, in entry order. The names with the head are one block of the
    // sorted order and are walked; those with the tail are listed by it, and
    // each one the walk has not seen is measured on its own.
    // Safe to call from several threads at once, each with scratch rows of
    // its own.
    std::vector<std::pair<int, int>> similar(const std::vector<quint32>& query, int limit,
                                             std::vector<int>& rows) const;

    // Numbers the query's characters as the names' were numbered. Not to be
    // called while other threads use the index.
    std::vector<quint32> encode(const QString& s) { return coder_.encode(s); }

private:
    // The keys of a run of groups, in their order, spans into its own arena.
    struct Share {
        KeyArena arena;
        std::vector<ScannedFile> entries;
        std::vector<KeyArena::Span> full;
        std::vector<KeyArena::Span> stem;
    };

    static void readShare(const PhotoGroupList& groups, size_t from, size_t to, Share& share);

    void buildTrigrams();
    void buildEnds();

    // The block of the sorted order whose names are `length` long and
    // start with a, b (none when shorter than two).
    std::pair<size_t, size_t> startingWith(size_t length, quint32 a, quint32 b) const;

    // The first position after `at`, below `to`, whose name does not share
    // the first `depth` characters of the name at `at`.
    size_t endOfBlock(size_t at, size_t depth, size_t to) const;

    // Every distinct name of the block [from, to), all `length` long, within
    // `limit` edits of the query, with its distance. One row of the
    // edit-distance table per character of a name, kept while the next name
    // starts the same. A cell can lead to the last one only through the
    // difference of what is left of the query and of the name, so once every
    // cell of a row plus that difference is above the limit, no name with
    // that start can come back within it, and all of them are passed over.
    void namesWithin(const std::vector<quint32>& query, int limit, size_t length, size_t from, size_t to,
                     std::vector<int>& rowsBuffer, std::vector<std::pair<int, int>>& found) const;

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
std::vector<int> uniqueIndices(const BulkFilenameIndex& index, const KeyIndex& keys, const QString& key);

} // namespace BulkFilenameMatcher
