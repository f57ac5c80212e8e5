/*
 * Keeps capture dates in a hash map under one mutex and mirrors the map to a JSON file. An entry
 * answers a lookup only while the file's fingerprint still equals the stored one. Changes set a
 * dirty flag, and flush writes the whole map when that flag is set. Old and surplus entries are
 * pruned on load, on flush and when the map grows past a threshold.
 */
#include "library/CaptureDateCache.h"

#include "platform/core/AtomicFile.h"
#include "platform/files/FileTimes.h"
#include "platform/core/LocalTime.h"
#include "platform/core/Paths.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

double systemNow() {
    return static_cast<double>(QDateTime::currentMSecsSinceEpoch()) / 1000.0
         - CaptureDateCache::referenceDateOffset;
}

// The two optionals mean different things: an empty outer one is a value of the wrong type, which
// makes decode give up, while an empty inner one is a key that is absent or null.
std::optional<std::optional<double>> optionalNumber(const QJsonObject& object, QLatin1String key) {
    const QJsonValue v = object.value(key);
    if (v.isUndefined() || v.isNull())
        return std::optional<double>();
    if (!v.isDouble())
        return std::nullopt;
    return std::optional<double>(v.toDouble());
}

// The whole map or nothing: one entry that fails to decode empties the cache.
std::optional<QHash<QString, CaptureDateCache::Entry>> decode(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QHash<QString, CaptureDateCache::Entry> map;
    const QJsonObject root = doc.object();
    map.reserve(root.size());
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject record = it.value().toObject();
        const QJsonValue signature = record.value(QLatin1String("signature"));
        if (!signature.isString())
            return std::nullopt;
        const auto date = optionalNumber(record, QLatin1String("date"));
        const auto cachedAt = optionalNumber(record, QLatin1String("cachedAt"));
        if (!date || !cachedAt)
            return std::nullopt;
        map.insert(it.key(), CaptureDateCache::Entry{signature.toString(), *date, *cachedAt});
    }
    return map;
}

// Absent numbers are left out of the record, and optionalNumber reads them back as absent.
QByteArray encode(const QHash<QString, CaptureDateCache::Entry>& map) {
    QJsonObject root;
    for (auto it = map.begin(); it != map.end(); ++it) {
        QJsonObject record;
        record.insert(QLatin1String("signature"), it->signature);
        if (it->date)
            record.insert(QLatin1String("date"), *it->date);
        if (it->cachedAt)
            record.insert(QLatin1String("cachedAt"), *it->cachedAt);
        root.insert(it.key(), record);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The caller makes sure that from + count lies within the text. ok is only ever set to false, so
// one flag can collect the outcome of several calls. Only ASCII digits pass: "07" gives 7, " 7"
// fails.
int digits(const QString& text, int from, int count, bool* ok) {
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            *ok = false;
            return 0;
        }
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

// The instance is never deleted, so it stays usable while static objects are destroyed at exit.
// Nothing is written at that point; changes since the last flush are lost.
CaptureDateCache& CaptureDateCache::shared() {
    static CaptureDateCache* cache = new CaptureDateCache(Paths::applicationSupport() + QLatin1Char('/')
                                                          + QLatin1String(fileName));
    return *cache;
}

CaptureDateCache::CaptureDateCache(const QString& fileURL, Clock now)
    : fileURL_(fileURL), now_(now ? std::move(now) : Clock(systemNow)) {
    QDir().mkpath(QFileInfo(fileURL_).absolutePath());
    QFile file(fileURL_);
    if (file.open(QIODevice::ReadOnly)) {
        if (auto map = decode(file.readAll()))
            entries_ = std::move(*map);
        else
            dirty_ = true;  // an unreadable file is emptied at the next flush
    }
    // Only pruning that removed something causes a write here. A file that failed to decode leaves
    // the count at 0 both times and waits for a later flush.
    const int before = count();
    prune();
    if (count() != before)
        flush();
}

// Midnight UTC on 2001-01-02 gives 86400; earlier dates than the reference give negative numbers.
double CaptureDateCache::referenceSeconds(const QDateTime& date) {
    return static_cast<double>(date.toMSecsSinceEpoch()) / 1000.0 - referenceDateOffset;
}

QDateTime CaptureDateCache::fromReferenceSeconds(double seconds) {
    // Rounding matters because the sum of doubles can land just below a whole millisecond, and a
    // plain cast would then lose one.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround((seconds + referenceDateOffset) * 1000.0)),
                                          Qt::UTC);
}

// A size of 2048 modified at 1700000000.5 gives "2048:1700000000.500". An unknown modification
// time counts as 0, leaving the size as the only guard.
std::optional<QString> CaptureDateCache::fingerprint(const QString& path) {
    const auto attributes = FileTimes::read(path);
    if (!attributes || !attributes->regularFile)
        return std::nullopt;
    // Never printf: the C locale follows the environment and could write a comma.
    return QString::number(attributes->size) + QLatin1Char(':')
         + QString::number(attributes->modified.value_or(0.0), 'f', 3);
}

CaptureDateCache::Lookup CaptureDateCache::lookup(const QString& path) {
    const QString key = standardizedPath(path);
    // The file attributes are read before the lock is taken, so a slow drive does not hold up
    // other threads.
    const auto signature = fingerprint(key);
    if (!signature)
        return {};
    const double now = now_();
    std::lock_guard guard(lock_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->signature != *signature)
        return {};
    // Use extends an entry's life: one read on day 20 is kept for another 21 days. Restamping at
    // most once a day keeps repeated lookups from marking the map dirty each time.
    if (!it->cachedAt || now - *it->cachedAt > refreshInterval) {
        it->cachedAt = now;
        dirty_ = true;
    }
    Lookup result;
    result.found = true;
    // found with an empty date means the file is known to have none, so the caller need not open
    // it.
    if (it->date)
        result.date = fromReferenceSeconds(*it->date);
    return result;
}

void CaptureDateCache::setValue(const std::optional<QDateTime>& date, const QString& path) {
    const QString key = standardizedPath(path);
    const auto signature = fingerprint(key);
    if (!signature)
        return;
    const std::optional<double> seconds = date ? std::optional<double>(referenceSeconds(*date)) : std::nullopt;
    const double now = now_();
    std::lock_guard guard(lock_);
    auto it = entries_.find(key);
    // The same answer for the same file only freshens a day-old stamp.
    if (it != entries_.end() && it->signature == *signature && it->date == seconds && it->cachedAt
        && now - *it->cachedAt <= refreshInterval)
        return;
    entries_.insert(key, Entry{*signature, seconds, now});
    dirty_ = true;
    // The gap between the two limits spreads the cost of pruning: the 14001st entry triggers a cut
    // to at most 12000, and some 2000 inserts pass before the next.
    if (entries_.size() > pruneThreshold)
        pruneLocked();
}

void CaptureDateCache::prune() {
    std::lock_guard guard(lock_);
    pruneLocked();
}

// The caller must hold lock_, which is not recursive. Entries without a stamp survive the age test
// but are the first to go when the map is over maxEntries, because they sort as minus infinity.
void CaptureDateCache::pruneLocked() {
    const double cutoff = now_() - maxAge;
    const auto before = entries_.size();
    for (auto it = entries_.begin(); it != entries_.end();)
        it = (it->cachedAt && *it->cachedAt < cutoff) ? entries_.erase(it) : std::next(it);
    if (entries_.size() != before)
        dirty_ = true;
    if (entries_.size() <= maxEntries)
        return;
    dirty_ = true;
    std::vector<std::pair<double, QString>> byAge;
    byAge.reserve(static_cast<size_t>(entries_.size()));
    for (auto it = entries_.cbegin(); it != entries_.cend(); ++it)
        byAge.emplace_back(it->cachedAt.value_or(-INFINITY), it.key());
    const size_t excess = byAge.size() - maxEntries;
    // Only the split is needed, not a full sort: with 12005 entries, the 5 oldest end up in front
    // in no particular order.
    std::nth_element(byAge.begin(), byAge.begin() + static_cast<ptrdiff_t>(excess), byAge.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < excess; ++i)
        entries_.remove(byAge[i].second);
}

bool CaptureDateCache::flush(QString* error) {
    QHash<QString, Entry> copy;
    {
        std::lock_guard guard(lock_);
        pruneLocked();
        if (!dirty_)
            return true;
        // The copy lets encoding and writing run without the lock. The flag is cleared before the
        // write, so a change made meanwhile sets it again and is picked up by the next flush.
        copy = entries_;
        dirty_ = false;
    }
    if (!writeFileAtomically(fileURL_, encode(copy), error)) {
        std::lock_guard guard(lock_);
        dirty_ = true;
        return false;
    }
    return true;
}

int CaptureDateCache::count() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(entries_.size());
}

// Returns the stored record as it is, without comparing the fingerprint or renewing the stamp.
std::optional<CaptureDateCache::Entry> CaptureDateCache::entry(const QString& path) const {
    std::lock_guard guard(lock_);
    auto it = entries_.constFind(standardizedPath(path));
    if (it == entries_.constEnd())
        return std::nullopt;
    return *it;
}

std::optional<QDateTime> CaptureDateCache::parseEXIFDate(const QString& text) {
    // "yyyy:MM:dd HH:mm:ss" exactly: 19 characters, nothing before or after.
    if (text.size() != 19 || text.at(4) != QLatin1Char(':') || text.at(7) != QLatin1Char(':')
        || text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') || text.at(16) != QLatin1Char(':'))
        return std::nullopt;
    bool ok = true;
    const int year = digits(text, 0, 4, &ok);
    const int month = digits(text, 5, 2, &ok);
    const int day = digits(text, 8, 2, &ok);
    const int hour = digits(text, 11, 2, &ok);
    const int minute = digits(text, 14, 2, &ok);
    const int second = digits(text, 17, 2, &ok);
    if (!ok || year < 1 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // QDate rejects days that do not exist, such as 30 February. An all-zero date has already
    // failed the year test.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    // The camera's clock shows local time; reading it as UTC would set
    // photos apart from videos (dated by the file system) by the offset.
    const qint64 wallClock = QDateTime(date, QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch();
    return QDateTime::fromSecsSinceEpoch(LocalTime::toUtc(wallClock), Qt::UTC);
}
