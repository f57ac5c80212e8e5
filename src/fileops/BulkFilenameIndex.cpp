/*
 * Joins the folded names of all scanned files into one arena and answers exact, substring and
 * near-miss lookups from tables of positions in it. The constructor does all the building: groups
 * are read in shares, the shares are joined in group order, and the tables are then filled from
 * keys that no longer change. An entry is known everywhere by its position in entries, so
 * ascending numbers mean scan order. Entries keep pointers to the caller's groups and paths, which
 * must stay in place for as long as the index is used.
 */
#include "fileops/BulkFilenameIndex.h"

#include <QSet>

#include <iterator>
#include <numeric>

namespace BulkFilenameMatcher {

qsizetype lastIndexOf(QStringView s, char16_t c) {
    // The test reads i before lowering it, so an empty view falls through to -1. readShare adds 1
    // to that, which makes a path without a slash all file name.
    for (qsizetype i = s.size(); i-- > 0;) {
        if (s[i].unicode() == c)
            return i;
    }
    return -1;
}

BulkFilenameIndex::BulkFilenameIndex(const PhotoGroupList& groups)
    : fullNames(arena_), stems(arena_), normals(arena_) {
    // Reading the groups' paths mostly waits on memory, so a large tree
    // is read in shares side by side, each into keys of its own, which
    // are then put one after another.
    const bool threaded = size_t(groups.size()) >= kGroupsWorthThreads;
    const size_t shareCount = threaded ? 16 : 1;
    std::vector<Share> shares(shareCount);
    const size_t groupCount = size_t(groups.size());
    WorkerThreads::forEachIndex(shareCount, threadsFor(shareCount, 1), [&](size_t k) {
        // Neighbouring shares meet without gap or overlap: 5000 groups in 16 shares give 0 to 312,
        // 312 to 625 and so on up to 5000. Each call writes its own element of shares, so no lock
        // is needed.
        readShare(groups, k * groupCount / shareCount, (k + 1) * groupCount / shareCount, shares[k]);
    });
    size_t count = 0;
    size_t units = 0;
    for (const Share& share : shares) {
        count += share.entries.size();
        units += share.arena.units();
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
        // Spans count from the start of their share's arena and must move by what is already
        // joined: with 900 units ahead, a key at 10 ends up at 910. Taking the shares by number
        // keeps entries in group order.
        const qsizetype base = arena_.appendArena(share.arena);
        for (size_t i = 0; i < share.entries.size(); ++i) {
            ScannedFile entry = share.entries[i];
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
    // The normals table and the sorted names form one task because buildEnds reads the finished
    // normals. The other tasks touch nothing that one writes. The key vectors are captured by
    // reference, so all tasks must end before the constructor returns.
    const std::function<void()> tables[] = {
        [&] { keyed(fullNames, fullKeys); },
        [&] { keyed(stems, stemKeys); },
        [&] {
            keyed(normals, normalKeys);
            buildEnds();
        },
        [&] { buildTrigrams(); },
    };
    const size_t tableCount = std::size(tables);
    WorkerThreads::forEachIndex(tableCount, threaded ? threadsFor(tableCount, 1) : 1, [&](size_t k) { tables[k](); });
}

// Any name that contains norm contains all its trigrams, so scanning the shortest trigram list is
// enough. For "img12" with lists of 900, 40 and 12 entries under img, mg1 and g12, only the 12 are
// tested. A trigram no name has settles the answer as empty.
std::vector<int> BulkFilenameIndex::containing(const QString& norm, size_t cap) const {
    const std::vector<int>* rarest = nullptr;
    for (qsizetype i = 0; i + 3 <= norm.size(); ++i) {
        auto it = trigrams_.constFind(trigramKey(norm, i));
        if (it == trigrams_.constEnd())
            return {};
        if (!rarest || it->size() < rarest->size())
            rarest = &it.value();
    }
    std::vector<int> hits;
    // A norm shorter than three characters has no trigram, so it finds nothing here.
    if (!rarest)
        return hits;
    QSet<QString> seen;
    for (int at : *rarest) {
        const QString& id = group(at)->id();
        // Sharing one trigram proves little, so the whole text is compared. A group is marked as
        // seen only on a hit, so a file that fails does not hide a later one of the same group
        // that matches.
        if (!normalizedOf(at).contains(norm) || seen.contains(id))
            continue;
        seen.insert(id);
        hits.push_back(at);
        if (hits.size() >= cap)
            break;
    }
    return hits;
}

// The query needs at least two codes and must come from encode(), or its numbers would not compare
// with those of the names.
std::vector<std::pair<int, int>> BulkFilenameIndex::similar(const std::vector<quint32>& query, int limit,
                                                            std::vector<int>& rows) const {
    const quint64 head = pairKey(query[0], query[1]);
    const quint64 tail = pairKey(query[query.size() - 2], query[query.size() - 1]);
    std::vector<std::pair<int, int>> names;  // distinct name, distance
    const size_t m = query.size();
    // Each character of difference in length costs one edit, so only lengths within limit of m can
    // match: 6 to 10 for m = 8 and limit = 2. The condition keeps the unsigned subtraction from
    // wrapping.
    for (size_t length = m > size_t(limit) ? m - size_t(limit) : 0; length <= m + size_t(limit); ++length) {
        const auto [from, to] = startingWith(length, query[0], query[1]);
        namesWithin(query, limit, length, from, to, rows, names);
    }
    if (auto it = byTail_.constFind(tail); it != byTail_.constEnd()) {
        DistanceQuery measure(query, limit);
        for (int name : it.value()) {
            const std::vector<quint32>& g = codes_[size_t(name)];
            // Names with this head were covered above at every length that can match; measuring
            // them again would list them twice.
            if (pairKey(g[0], g[1]) == head)
                continue;  // in the walked block
            if (const auto d = measure.to(g))
                names.emplace_back(name, *d);
        }
    }
    std::vector<std::pair<int, int>> out;  // entry, distance
    for (const auto& [name, d] : names) {
        // A distinct name may belong to several files, so its distance goes to every entry chained
        // under it. The sort below then restores entry order.
        for (int at = normals.firstOfKey(name); at >= 0; at = normals.next(at))
            out.emplace_back(at, d);
    }
    std::sort(out.begin(), out.end());
    return out;
}

void BulkFilenameIndex::readShare(const PhotoGroupList& groups, size_t from, size_t to, Share& share) {
    size_t count = 0;
    for (size_t g = from; g < to; ++g)
        count += size_t(groups[qsizetype(g)]->urls().size());
    share.entries.reserve(count);
    share.full.reserve(count);
    share.stem.reserve(count);
    KeyArena& arena = share.arena;
    // Only a starting size: longer names make the buffer grow, which spans survive because they
    // are offsets and not pointers.
    arena.reserve(48 * count);
    for (size_t g = from; g < to; ++g) {
        // A reference, as is url below, because the entry stores the address; a local copy would
        // leave it dangling.
        const PhotoGroupPtr& group = groups[qsizetype(g)];
        for (const QString& url : group->urls()) {
            const qsizetype nameAt = lastIndexOf(url, u'/') + 1;
            const QStringView fileName = QStringView(url).mid(nameAt);
            if (isAscii(fileName)) {
                // An ASCII name's folded stem is the start of its folded
                // name; its extension follows the one rule of pathExtension.
                const qsizetype dot = lastIndexOf(fileName, u'.');
                // A name with no dot, a leading dot only or a trailing dot is all stem, as with
                // ".nef" and "a."; "IMG.1.JPG" has its last dot at 5 and keeps "IMG.1". Lowering
                // ASCII never changes the length, so this size also fits the folded name.
                const qsizetype stemSize = dot <= 0 || dot == fileName.size() - 1 ? fileName.size() : dot;
                const KeyArena::Span full = arena.appendLowered(fileName);
                share.full.push_back(full);
                share.stem.push_back({full.at, stemSize});
                share.entries.push_back({&group, &url, nameAt, arena.appendNormalized(fileName.left(stemSize))});
            } else {
                // Folding may change the length of other text, so the stem is cut first and stored
                // as a key of its own.
                const QString name = fileName.toString();
                const QString stem = deletingPathExtension(name);
                share.full.push_back(arena.append(Text::foldKey(name)));
                share.stem.push_back(arena.append(Text::foldKey(stem)));
                share.entries.push_back({&group, &url, nameAt, arena.append(normalized(stem))});
            }
        }
    }
}

void BulkFilenameIndex::buildTrigrams() {
    for (int at = 0; at < int(entries.size()); ++at) {
        const QStringView s = normalizedOf(at);
        for (qsizetype i = 0; i + 3 <= s.size(); ++i) {
            std::vector<int>& list = trigrams_[trigramKey(s, i)];
            // Entries come in ascending order, so a repeat within one name can only be at the
            // back: "aaaa" yields "aaa" twice but is listed once. This also keeps each list in
            // entry order.
            if (list.empty() || list.back() != at)
                list.push_back(at);
        }
    }
}

void BulkFilenameIndex::buildEnds() {
    // The distinct names are the normalized keys, numbered as first met.
    codes_.reserve(normals.keyCount());
    // Codes are stored by key number, so an index into codes_ can be passed straight to
    // normals.firstOfKey().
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
    // Running sums of the name lengths: lengths 3, 3 and 4 give offsets 0, 3, 6 and 10, the last
    // being the total size.
    for (size_t i = 0; i < sorted_.size(); ++i)
        blockEndsAt_[i + 1] = blockEndsAt_[i] + codes_[size_t(sorted_[i])].size();
    blockEnds_.resize(blockEndsAt_.back());
    // Runs backwards because a block that goes on takes its end from the next position. For abc,
    // abd, xyz, position 0 gets ends 2, 2 and 1 for depths 1, 2 and 3.
    for (size_t i = sorted_.size(); i-- > 0;) {
        const size_t length = codes_[size_t(sorted_[i])].size();
        for (size_t depth = 1; depth <= length; ++depth) {
            const bool goesOn = i + 1 < sorted_.size() && shared_[i + 1] >= depth;
            blockEnds_[blockEndsAt_[i] + depth - 1] = goesOn ? blockEnds_[blockEndsAt_[i + 1] + depth - 1] : int(i + 1);
        }
    }
    for (int name = 0; name < int(codes_.size()); ++name) {
        const std::vector<quint32>& g = codes_[size_t(name)];
        // A name of one character has no pair and is left out; startingWith refuses that length
        // too, so similar() never returns such a name.
        if (g.size() >= 2)
            byTail_[pairKey(g[g.size() - 2], g[g.size() - 1])].push_back(name);
    }
}

std::pair<size_t, size_t> BulkFilenameIndex::startingWith(size_t length, quint32 a, quint32 b) const {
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
    // Both searches rely on the order of sorted_, length first and then codes. When nothing
    // matches, the two ends are equal and the walk returns at once.
    const auto first = std::partition_point(sorted_.begin(), sorted_.end(), [&](int n) { return compare(n) < 0; });
    const auto last = std::partition_point(first, sorted_.end(), [&](int n) { return compare(n) == 0; });
    return {size_t(first - sorted_.begin()), size_t(last - sorted_.begin())};
}

size_t BulkFilenameIndex::endOfBlock(size_t at, size_t depth, size_t to) const {
    // A shared start can run on into names of the next length, so the end is cut at the caller's
    // block.
    return std::min(to, size_t(blockEnds_[blockEndsAt_[at] + depth - 1]));
}

void BulkFilenameIndex::namesWithin(const std::vector<quint32>& query, int limit, size_t length, size_t from,
                                    size_t to, std::vector<int>& rowsBuffer,
                                    std::vector<std::pair<int, int>>& found) const {
    if (from >= to)
        return;
    const int m = int(query.size());
    const int n = int(length);
    const size_t width = size_t(m) + 1;
    // Row r, column c holds the edits between the first r characters of the name and the first c
    // of the query, capped at limit + 1. The buffer may hold rows of an earlier query, which is
    // why valid starts at 0.
    rowsBuffer.resize((longest_ + 1) * width);
    int* rows = rowsBuffer.data();
    const int over = limit + 1;
    for (int c = 0; c <= m; ++c)
        rows[c] = std::min(c, over);
    size_t valid = 0;  // rows 1..valid hold the start of the name last walked
    for (size_t i = from; i < to; ++i) {
        const std::vector<quint32>& name = codes_[size_t(sorted_[i])];
        // This also holds after a skip: the names passed over share the pruned start, so the new
        // name has as much in common with the last one walked as with its direct neighbour.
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
            // The cells just outside the band are read as neighbours, this one by the first cell
            // of this row and the one past hi by the next row. Left unset, they would hold values
            // from another name.
            if (lo > 1)
                current[lo - 1] = over;
            int reach = lo == 1 ? current[0] + std::abs(m - left) : over;
            for (int c = lo; c <= hi; ++c) {
                int cell = previous[c - 1] + (query[size_t(c - 1)] == ch ? 0 : 1);
                cell = std::min(cell, previous[c] + 1);
                cell = std::min(cell, current[c - 1] + 1);
                cell = std::min(cell, over);
                current[c] = cell;
                // With query and name both 8 long, a cell of 2 at row 3, column 5 leaves 3 and 5
                // characters, so it ends at 4 or more.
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
            // The loop's own increment follows, hence the - 1. A block ends at i + 1 or later, so
            // the walk always moves on.
            i = endOfBlock(i, size_t(depth), to) - 1;
            continue;
        }
        const int d = rows[size_t(n) * width + size_t(m)];
        if (d <= limit)
            found.emplace_back(sorted_[i], d);
    }
}

// The key must already be folded the way the given table's keys are, since it is compared as it
// stands. If entries 4 and 7 belong to one group and 9 to another, the result is 4 and 9.
std::vector<int> uniqueIndices(const BulkFilenameIndex& index, const KeyIndex& keys, const QString& key) {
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

} // namespace BulkFilenameMatcher
