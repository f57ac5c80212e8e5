/*
 * Keeps each folder's culling records in memory and writes them to its decisions file in delayed
 * batches. Lookups try the stored records first, then the legacy labels, then the label on the
 * file itself. A change goes through record(), which updates the live map and the list of unsaved
 * changes together, and then through persist(), which schedules one saveRun() on the store's
 * queue. That run folds the changes into its own sorted copy, encodes it and replaces the file.
 * The registry, label mirror and save timer are process-wide, each behind a lock of its own;
 * mapLock_ guards the records.
 */
#include "library/PhotoMetadataStore.h"

#include "library/ExternalLabelMirror.h"
#include "library/FinderLabel.h"
#include "library/PhotoGroup.h"
#include "platform/core/AtomicFile.h"
#include "platform/files/FileLabels.h"
#include "platform/core/MainThreadPtr.h"
#include "platform/core/Paths.h"
#include "platform/core/SerialQueue.h"
#include "platform/core/TextUtils.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace {

std::mutex& registryLock() {
    static std::mutex m;
    return m;
}

// Allocated once and never deleted, so it stays usable while other statics are destroyed at exit.
// The entries are weak: the registry finds a store but does not keep it alive. Use it only under
// registryLock().
QHash<QString, std::weak_ptr<PhotoMetadataStore>>& registry() {
    static auto* r = new QHash<QString, std::weak_ptr<PhotoMetadataStore>>;
    return *r;
}

std::mutex& mirrorLock() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ExternalLabelMirror>& mirrorSlot() {
    static auto* m = new std::shared_ptr<ExternalLabelMirror>;
    return *m;
}

// Brings a label into 0 to 7: 9 becomes 7 and -1 becomes 0.
qint64 clampLabel(qint64 v) { return std::clamp<qint64>(v, 0, 7); }

// Accepts a JSON number only if it is whole: 3 and 3.0 give 3, while 3.5 and the string "3" give
// nothing.
std::optional<qint64> integerValue(const QJsonValue& v) {
    if (!v.isDouble())
        return std::nullopt;
    const double d = v.toDouble();
    // The bound of 9.0e18 lies below the qint64 limit of about 9.22e18, so the cast at the end
    // cannot overflow.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e18)
        return std::nullopt;
    // The smallest qint64 serves as the "no exact integer" answer. It cannot be mistaken for a
    // real value, since the range check above has already turned that number away.
    const qint64 exact = v.toInteger(std::numeric_limits<qint64>::min());
    if (exact != std::numeric_limits<qint64>::min())
        return exact;
    return static_cast<qint64>(d);
}

// Nothing comes back only when the file cannot be opened. An empty file gives empty bytes, which
// then fail to parse and count as unreadable, not as absent.
std::optional<QByteArray> readWhole(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

// The whole file or nothing: one bad record makes the file count as absent.
// sorted gets the same records in file order, which the JSON object already
// iterates in, so each goes in at the end without a search.
std::optional<PhotoMetadataStore::Map> decodeMetadata(const QByteArray& bytes,
                                                      PhotoMetadataJson::SortedRecords& sorted) {
    sorted.clear();
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    PhotoMetadataStore::Map map;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const QJsonObject record = it.value().toObject();
        const auto label = integerValue(record.value(QLatin1String("labelNumber")));
        const auto rating = integerValue(record.value(QLatin1String("rating")));
        const QJsonValue flagValue = record.value(QLatin1String("flag"));
        if (!label || !rating || !flagValue.isString())
            return std::nullopt;
        const auto flag = CullingFlags::fromRawValue(flagValue.toString());
        if (!flag)
            return std::nullopt;
        // Two keys that differ only in Unicode normalization become one here. The later one wins
        // in both containers, so they hold the same records.
        const QString key = Text::nfc(it.key());
        const PhotoCullingMetadata value{*label, *rating, *flag};
        map.insert(key, value);
        sorted.insert_or_assign(sorted.end(), key, value);
    }
    return map;
}

// One value that is not a whole number discards all the labels. Values are returned as found; the
// callers clamp them.
QHash<QString, qint64> decodeLegacy(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    QHash<QString, qint64> map;
    const QJsonObject root = doc.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto value = integerValue(it.value());
        if (!value)
            return {};
        map.insert(Text::nfc(it.key()), *value);
    }
    return map;
}

std::mutex& saveTimerLock() {
    static std::mutex m;
    return m;
}

PhotoMetadataStore::SaveTimer& saveTimerSlot() {
    static auto* t = new PhotoMetadataStore::SaveTimer;
    return *t;
}

} // namespace

std::shared_ptr<PhotoMetadataStore> PhotoMetadataStore::forFolder(const QString& folder) {
    const QString key = standardizedPath(folder);
    {
        // An expired entry locks to null and counts as no store at all, so a folder whose store
        // has gone is opened afresh.
        std::lock_guard lock(registryLock());
        if (auto existing = registry().value(key).lock())
            return existing;
    }
    // Read the files outside the lock; if another thread opened the same
    // folder meanwhile, its store wins and this one is dropped unused.
    std::shared_ptr<PhotoMetadataStore> created(new PhotoMetadataStore(key),
                                                MainThreadDeleter<PhotoMetadataStore>());
    bool needsMigrationSave = false;
    {
        std::lock_guard lock(registryLock());
        auto& reg = registry();
        if (auto existing = reg.value(key).lock())
            return existing;
        // Entries of deleted stores are swept out only once the table has passed 256, so usual
        // calls don't walk it.
        if (reg.size() > 256) {
            for (auto it = reg.begin(); it != reg.end();)
                it = it->expired() ? reg.erase(it) : std::next(it);
        }
        reg.insert(key, created);
    }
    // Runs only for the store that was registered, so one dropped in the race above never
    // schedules a write. It can't move into the constructor, because persist() calls
    // shared_from_this(), which needs an owning shared_ptr.
    needsMigrationSave = created->migrateLegacyLabelsIfNeeded();
    if (needsMigrationSave)
        created->persist();
    return created;
}

PhotoMetadataStore::PhotoMetadataStore(const QString& standardizedFolder)
    : folder_(standardizedFolder),
      storeURL_(standardizedFolder + QLatin1Char('/') + QLatin1String(fileName)),
      queue_(std::make_unique<SerialQueue>(QStringLiteral("Velmorine.MetadataStore.save"),
                                           Dispatch::Priority::utility)) {
    // A scan may open the store on a worker thread. moveToThread() has to be called from the
    // thread the object currently belongs to, so this is done here, while that is still the
    // creating thread.
    if (auto* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());

    // Read even when the decisions file is good, because metadata() falls back on these labels for
    // keys without a record.
    if (auto legacy = readWhole(folder_ + QLatin1Char('/') + QLatin1String(legacyFileName)))
        legacyLabels_ = decodeLegacy(*legacy);

    if (auto bytes = readWhole(storeURL_)) {
        if (auto map = decodeMetadata(*bytes, saveRecords_)) {
            metadata_ = std::move(*map);
            return;
        }
        // Decoding may have stopped at a bad record after adding the ones before it; left in
        // place, those would be written out by the next save.
        saveRecords_.clear();
        // Kept aside before the first save writes over it.
        unreadableOriginal_ = *bytes;
    }
    // Without a readable metadata file the legacy labels are migrated
    // (see migrateLegacyLabelsIfNeeded, run once the store is registered).
    legacyMigrationPending_ = true;
}

// Defined here because the header only forward-declares SerialQueue, and the unique_ptr needs the
// complete type to delete it.
PhotoMetadataStore::~PhotoMetadataStore() = default;

// Turns each legacy label into a full record with rating 0 and no flag. The pending mark is
// cleared first, so this happens at most once; the result tells whether there is anything to save.
bool PhotoMetadataStore::migrateLegacyLabelsIfNeeded() {
    if (!legacyMigrationPending_)
        return false;
    legacyMigrationPending_ = false;
    std::lock_guard lock(mapLock_);
    for (auto it = legacyLabels_.begin(); it != legacyLabels_.end(); ++it)
        record(it.key(), PhotoCullingMetadata{clampLabel(it.value()), 0, CullingFlag::none});
    return !legacyLabels_.isEmpty();
}

// Tries the record key first, then each file name in order. No lock is taken, since the legacy
// labels do not change after construction.
std::optional<qint64> PhotoMetadataStore::legacyLabel(const QString& key, const QStringList& fileNames) const {
    if (legacyLabels_.isEmpty())
        return std::nullopt;
    if (auto it = legacyLabels_.constFind(key); it != legacyLabels_.constEnd())
        return *it;
    for (const QString& name : fileNames) {
        if (auto it = legacyLabels_.constFind(Text::nfc(name)); it != legacyLabels_.constEnd())
            return *it;
    }
    return std::nullopt;
}

PhotoCullingMetadata PhotoMetadataStore::metadata(const QString& baseNameKey, const QStringList& fileNames) const {
    const QString key = Text::nfc(baseNameKey);
    {
        // The lock covers only the map lookup, so reading a file's label from disk further down
        // doesn't hold up other threads.
        std::lock_guard lock(mapLock_);
        if (auto it = metadata_.constFind(key); it != metadata_.constEnd())
            return *it;
    }
    if (auto legacy = legacyLabel(key, fileNames))
        return PhotoCullingMetadata{clampLabel(*legacy), 0, CullingFlag::none};
    if (!fileNames.isEmpty()) {
        QString path;
        path.reserve(folder_.size() + 1 + fileNames.first().size());
        path.append(folder_).append(QLatin1Char('/')).append(fileNames.first());
        const auto finder = FileLabels::read(path);
        return PhotoCullingMetadata{finder ? FinderLabel::appNumber(*finder) : 0, 0, CullingFlag::none};
    }
    return PhotoCullingMetadata{};
}

// Unlike metadata(), this has no fallback, so a caller can tell a stored record from a derived
// one.
std::optional<PhotoCullingMetadata> PhotoMetadataStore::storedRecord(const QString& baseNameKey) const {
    std::lock_guard lock(mapLock_);
    if (auto it = metadata_.constFind(Text::nfc(baseNameKey)); it != metadata_.constEnd())
        return *it;
    return std::nullopt;
}

// QHash is implicitly shared: the copy made under the lock is cheap, and later changes to the
// store do not show in it.
PhotoMetadataStore::Map PhotoMetadataStore::snapshot() const {
    std::lock_guard lock(mapLock_);
    return metadata_;
}

void PhotoMetadataStore::setFlag(CullingFlag flag, const QString& baseNameKey, const QStringList& paths) {
    const QString key = Text::nfc(baseNameKey);
    std::optional<PhotoCullingMetadata> stored = storedRecord(key);
    if (!stored) {
        // Keep the label the group shows (from the legacy file or the file label).
        QStringList names;
        for (const QString& p : paths)
            names.append(Text::fileName(p));
        // Once a record exists, metadata() stops at it and no longer looks at the fallbacks.
        // Storing a bare flag with label 0 would therefore make a label shown until now disappear.
        stored = PhotoCullingMetadata{metadata(key, names).labelNumber, 0, CullingFlag::none};
    }
    stored->flag = flag;
    {
        std::lock_guard lock(mapLock_);
        record(key, *stored);
    }
    persist();
}

void PhotoMetadataStore::setLabel(qint64 labelNumber, const QString& baseNameKey, const QStringList& paths) {
    setLabels(labelNumber, {Entry{baseNameKey, paths}});
}

void PhotoMetadataStore::setLabels(qint64 labelNumber, const std::vector<Entry>& entries) {
    if (entries.empty())
        return;
    const qint64 label = clampLabel(labelNumber);
    QStringList urls;
    {
        // One lock and one save cover the whole batch, however many entries it has. A key with no
        // record starts from a default one; an existing rating and flag are kept.
        std::lock_guard lock(mapLock_);
        for (const Entry& entry : entries) {
            const QString key = Text::nfc(entry.first);
            PhotoCullingMetadata record = metadata_.value(key, PhotoCullingMetadata{});
            record.labelNumber = label;
            // The local variable hides the method of the same name, hence this->.
            this->record(key, record);
            urls.append(entry.second);
        }
    }
    persist();
    if (auto mirror = externalLabelMirror())
        mirror->writeFinderLabelAsync(static_cast<int>(label), urls);
}

void PhotoMetadataStore::moveRecord(const QString& fromKey, const QString& toKey) {
    const QString from = Text::nfc(fromKey);
    const QString to = Text::nfc(toKey);
    if (from == to)
        return;
    {
        std::lock_guard lock(mapLock_);
        // take() removes the old entry from the live map at once; the optional remembers whether
        // there was one.
        const std::optional<PhotoCullingMetadata> record =
            metadata_.contains(from) ? std::optional(metadata_.take(from)) : std::nullopt;
        if (!record && !metadata_.contains(to))
            return;
        // The removal must also reach the unsaved changes, or the file would keep the old key.
        // Moving "a" to "b" leaves two changes: "a" with no value and "b" with the record.
        if (record)
            this->record(from, std::nullopt);
        this->record(to, record);
    }
    persist();
}

// Under mapLock_.
void PhotoMetadataStore::record(const QString& key, const std::optional<PhotoCullingMetadata>& value) {
    if (value)
        metadata_.insert(key, *value);
    else
        metadata_.remove(key);
    // A later change to the same key replaces the earlier one, so a record set and then removed
    // before a save reaches the save only as a removal.
    unsavedChanges_.insert(key, value);
}

void PhotoMetadataStore::setSaveTimer(SaveTimer timer) {
    std::lock_guard lock(saveTimerLock());
    saveTimerSlot() = std::move(timer);
}

// Call this after record(), with mapLock_ released. A save already scheduled picks up all changes
// present when it runs, so further requests before then add nothing.
void PhotoMetadataStore::persist() {
    {
        std::lock_guard lock(saveLock_);
        if (saveScheduled_)
            return;
        saveScheduled_ = true;
    }
    // The registry holds the store only weakly; this reference keeps it alive until its save has
    // run.
    auto self = shared_from_this();
    SaveTimer timer;
    {
        std::lock_guard lock(saveTimerLock());
        timer = saveTimerSlot();
    }
    // A custom timer decides only when the save starts. The work still goes through the queue,
    // which keeps saveRecords_ in use by one run at a time without a lock.
    if (timer)
        timer([self] { self->queue_->async([self] { self->saveRun(); }); });
    else
        queue_->asyncAfter(saveDelaySeconds, [self] { self->saveRun(); });
}

// A name of its own for each unreadable file: the plain suffix, then -2, -3...
bool PhotoMetadataStore::keepUnreadableOriginal(QString& copyPath, QString& error) {
    const QString base = storeURL_ + QLatin1String(unreadableSuffix);
    for (int n = 1; n < 10000; ++n) {
        copyPath = n == 1 ? base : base + QLatin1Char('-') + QString::number(n);
        if (QFileInfo::exists(copyPath))
            continue;  // spares writing it only to be refused; the write itself never replaces
        QString failure;
        // Any result other than written or failed means the name was taken after the check, and
        // the loop tries the next number.
        const AtomicWrite result = writeNewFileAtomically(copyPath, *unreadableOriginal_, &failure);
        if (result == AtomicWrite::written)
            return true;
        if (result == AtomicWrite::failed) {
            error = failure;
            return false;
        }
    }
    error = QStringLiteral("no free name for %1").arg(base);
    return false;
}

void PhotoMetadataStore::saveRun() {
    {
        std::lock_guard lock(saveLock_);
        // Cleared before the changes are taken. The other way round, a change arriving between the
        // two steps would find a save still marked as scheduled and stay unsaved. At worst, this
        // run takes that change too and the next one finds nothing to do.
        saveScheduled_ = false;
    }
    QHash<QString, std::optional<PhotoCullingMetadata>> changes;
    {
        std::lock_guard lock(mapLock_);
        changes.swap(unsavedChanges_);
    }
    if (changes.isEmpty())
        return;
    // The changes stay in saveRecords_ even if the write below fails, so the next save that has
    // changes carries them as well.
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (*it)
            saveRecords_.insert_or_assign(it.key(), **it);
        else
            saveRecords_.erase(it.key());
    }
    const QByteArray bytes = PhotoMetadataJson::encode(saveRecords_);
    QString error;
    bool ok = true;
    // The copy must be on disk before the original is replaced. If it fails, the write is skipped
    // and the bytes are kept, so the next save tries the copy again.
    if (unreadableOriginal_) {
        QString copyPath;
        ok = keepUnreadableOriginal(copyPath, error);
        if (ok) {
            unreadableOriginal_.reset();
            emit unreadableFileKept(folder_, copyPath);
        }
    }
    if (ok)
        ok = writeFileAtomically(storeURL_, bytes, &error);
    if (ok) {
        if (failureReported_) {
            failureReported_ = false;
            emit saveRecovered(folder_);
        }
    } else if (!failureReported_) {
        failureReported_ = true;
        emit saveFailed(folder_, error);
    }
}

bool PhotoMetadataStore::flush(int timeoutMs) { return queue_->drain(timeoutMs); }

bool PhotoMetadataStore::flushAll(int timeoutMs) {
    // One deadline is shared by all: with 2000 ms, if the first store takes 1500, the others and
    // the mirror have 500 left between them.
    QDeadlineTimer deadline(timeoutMs);
    std::vector<std::shared_ptr<PhotoMetadataStore>> live;
    {
        std::lock_guard lock(registryLock());
        // Strong references are gathered under the lock and flushed after it is released, so
        // forFolder() isn't blocked while the saves are written.
        for (const auto& weak : std::as_const(registry())) {
            if (auto store = weak.lock())
                live.push_back(std::move(store));
        }
    }
    bool ok = true;
    // flush() stands before "&& ok" so that it runs for each store even after an earlier one has
    // failed.
    for (const auto& store : live)
        ok = store->flush(static_cast<int>(std::max<qint64>(0, deadline.remainingTime()))) && ok;
    if (auto mirror = externalLabelMirror())
        ok = mirror->drain(static_cast<int>(std::max<qint64>(0, deadline.remainingTime()))) && ok;
    return ok;
}

void PhotoMetadataStore::synchronizeExternalLabels(const std::vector<std::shared_ptr<PhotoGroup>>& groups,
                                                   const std::optional<QString>& oncePerScope,
                                                   std::function<void(int)> completion) {
    std::vector<ExternalLabelMirror::LabelledFiles> items;
    for (const auto& group : groups) {
        if (group && group->labelNumber() > 0)
            items.push_back({group->labelNumber(), group->urls()});
    }
    if (auto mirror = externalLabelMirror()) {
        mirror->synchronizeLabels(std::move(items), oncePerScope, std::move(completion));
    } else if (completion) {
        // Without a mirror there is nothing to bring up to date, but the caller still gets its
        // completion, with 0 failures.
        Dispatch::onMain([completion = std::move(completion)] { completion(0); });
    }
}

void PhotoMetadataStore::setExternalLabelMirror(std::shared_ptr<ExternalLabelMirror> mirror) {
    std::lock_guard lock(mirrorLock());
    mirrorSlot() = std::move(mirror);
}

// Returns a shared reference, so a mirror in use by a caller survives being replaced meanwhile.
std::shared_ptr<ExternalLabelMirror> PhotoMetadataStore::externalLabelMirror() {
    std::lock_guard lock(mirrorLock());
    return mirrorSlot();
}
