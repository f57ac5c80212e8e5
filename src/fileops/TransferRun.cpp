#include "fileops/TransferRun.h"

#include "fileops/VelmorineFileTransfer.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/VelmorineMedia.h"
#include "platform/files/FileTransfer.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <QDir>

#include <cerrno>
#include <chrono>
#include <deque>
#include <memory>
#include <thread>
#include <vector>

namespace TransferRun {

namespace {

using Attributes = VelmorineFileTransfer::Attributes;

QString joined(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace

// ---------------------------------------------------------------- selection

namespace {

// The WAV files of one folder by stem, their extensions in any letter case
// (cameras write IMG_0001.WAV; a case-sensitive file system finds no
// IMG_0001.wav), each under its own name, in name order.
QHash<QString, QStringList> wavFilesByStem(const QString& folder) {
    QHash<QString, QStringList> out;
    const QStringList names = QDir(folder).entryList({QStringLiteral("*.wav")},
                                                     QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (Text::lowerExtension(name) == QLatin1String("wav"))
            out[Text::fileStem(name)].append(joined(folder, name));
    }
    return out;
}

} // namespace

QStringList companionWAVs(const QStringList& files, const QSet<QString>& taken) {
    QStringList out;
    QSet<QString> seen = taken;
    // One listing per folder, however many of its files ask.
    QHash<QString, QHash<QString, QStringList>> folders;
    for (const QString& file : files) {
        const QString folder = Text::folderOf(file);
        auto it = folders.find(folder);
        if (it == folders.end())
            it = folders.insert(folder, wavFilesByStem(folder));
        for (const QString& wav : it->value(Text::fileStem(Text::fileName(file)))) {
            if (seen.contains(wav))
                continue;
            seen.insert(wav);
            out.append(wav);
        }
    }
    return out;
}

Selection select(const PhotoGroupList& groups, const MoveOptions& options) {
    Selection selection;
    QStringList takenFiles;
    QSet<QString> listed;
    for (const PhotoGroupPtr& group : groups) {
        if (!group || !ColorFileHandlings::matches(options.colorHandling, *group))
            continue;
        const bool colored = group->labelNumber() > 0;
        for (const QString& file : group->urls()) {
            takenFiles.append(file);
            selection.colorMap.insert(file, colored);
            if (MoveFileHandlings::includes(options.fileType, file)) {
                selection.files.append(file);
                listed.insert(file);
            }
        }
    }
    if (options.copyWAV)
        selection.files.append(companionWAVs(takenFiles, listed));
    return selection;
}

QStringList allFiles(const PhotoGroupList& groups) {
    QStringList files;
    for (const PhotoGroupPtr& group : groups) {
        if (group)
            files.append(group->urls());
    }
    return files;
}

PhotoGroupList coloredGroups(const PhotoGroupList& items) {
    PhotoGroupList out;
    for (const PhotoGroupPtr& group : items) {
        if (group && group->labelNumber() > 0)
            out.push_back(group);
    }
    return out;
}

SubfolderDestination subfolderDestination(const QString& parent, const QString& typedName) {
    const QString name = typedName.trimmed();
    if (name.isEmpty())
        return {std::nullopt, QStringLiteral("Nama subfolder kosong"),
                QStringLiteral("Masukkan nama subfolder terlebih dahulu.")};
    // Cleaning the path would let "../x" or "/x" land outside the folder the
    // photographer chose, and fill it.
    if (name.startsWith(QLatin1Char('/')) || name.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return {std::nullopt, QStringLiteral("Nama subfolder tidak valid"),
                QStringLiteral("Nama subfolder tidak boleh diawali “/” atau memuat “..”. Tidak ada file yang "
                               "dipindahkan atau disalin.")};
    return {QDir::cleanPath(parent + QLatin1Char('/') + name), {}, {}};
}

QString targetFolder(const QString& destination, const QString& file, bool colored, const MoveOptions& options) {
    QString folder = destination;
    if (options.sortIntoColorFolders)
        folder = joined(folder, colored ? QStringLiteral("Berwarna") : QStringLiteral("Tanpa Warna"));
    if (options.sortIntoTypeFolders) {
        QString kind = QStringLiteral("FOTO");
        if (VelmorineMedia::isVideo(file))
            kind = QStringLiteral("VIDEO");
        else if (PhotoFileTypeFilters::matches(PhotoFileTypeFilter::raw, file))
            kind = QStringLiteral("RAW");
        folder = joined(folder, kind);
    }
    return folder;
}

// ---------------------------------------------------------------- texts

QString confirmationMessage(int fileCount, bool move) {
    return (move ? QStringLiteral("Pindahkan ") : QStringLiteral("Salin ")) + QString::number(fileCount) +
           QStringLiteral(" file?");
}

QString confirmationInformative(const MoveOptions& options) {
    QString text = MoveFileHandlings::title(options.fileType) + QStringLiteral(".");
    if (options.sortIntoColorFolders)
        text += QStringLiteral(" File berwarna dan tanpa warna akan dipisahkan.");
    if (options.sortIntoTypeFolders)
        text += QStringLiteral(" RAW, FOTO, dan VIDEO akan dipisahkan.");
    return text;
}

QString confirmButton(bool move) { return move ? QStringLiteral("Pindahkan") : QStringLiteral("Salin"); }

QString resultTitle(bool move) {
    return move ? QStringLiteral("Pemindahan selesai") : QStringLiteral("Penyalinan selesai");
}

QString resultText(const Counts& counts) {
    QString text = QStringLiteral("Berhasil: ") + QString::number(counts.transferred) + QStringLiteral(" file.");
    if (counts.skipped > 0)
        text += QStringLiteral("\nDuplikat dilewati: ") + QString::number(counts.skipped) + QStringLiteral(".");
    if (counts.failed > 0)
        text += QStringLiteral("\nGagal: ") + QString::number(counts.failed) + QStringLiteral(".");
    return text;
}

QString flatResultText(const Counts& counts) {
    return QStringLiteral("Berhasil: ") + QString::number(counts.transferred) + QStringLiteral("\nDuplikat dilewati: ") +
           QString::number(counts.skipped) + QStringLiteral("\nGagal: ") + QString::number(counts.failed);
}

QString startedMark(bool move, int fileCount) {
    return (move ? QStringLiteral("Move") : QStringLiteral("Copy")) + QStringLiteral(" started — ") +
           QString::number(fileCount) + QStringLiteral(" files");
}

QString finishedMark(bool move, const Counts& counts) {
    return (move ? QStringLiteral("Move") : QStringLiteral("Copy")) + QStringLiteral(" finished — success: ") +
           QString::number(counts.transferred) + QStringLiteral(", errors: ") + QString::number(counts.failed) +
           QStringLiteral(", duplicates: ") + QString::number(counts.skipped);
}

bool reportsProgress(int index, int total) { return index % 20 == 0 || index == total - 1; }

// ---------------------------------------------------------------- control

void Control::markFinished() {
    std::lock_guard lock(lock_);
    finished_ = true;
    done_.notify_all();
}

bool Control::waitUntilFinished(int timeoutMs) {
    std::unique_lock lock(lock_);
    return done_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return finished_; });
}

// ---------------------------------------------------------------- worker

namespace {

enum class Outcome { transferred, skipped, failed };

// One file on its way through the run.
struct Item {
    enum class Kind {
        decided,  // skipped, failed or renamed by the stager
        toStage,  // waiting for a copier
        staged,   // copied into a temporary file, waiting to be flushed and named
        direct,   // decided in turn: aimed at a target an earlier file of this run may
                  // take, or a copy that found the disk full beside others
    };
    int index = 0;
    Kind kind = Kind::decided;
    Outcome outcome = Outcome::failed;
    QString source;
    QString target;
    QString folder;
    VelmorineFileTransfer::StagedCopy staged;
    Attributes before;
    qint64 bytes = 0;
    bool stageTaken = false;
    bool flushTaken = false;
    bool flushed = false;
    TransferResult flushError;
    bool removeSource = false;  // a move across file systems, once its copy is on disk
    bool renamed = false;       // a move within one file system, already done
    bool heavy = false;         // counted against the work in flight
    // The destination's file system, when it is flushed whole for many
    // files at once; none: this file is flushed alone.
    std::shared_ptr<FileTransfer::FileSystemFlush> fileSystem;
};
using ItemPtr = std::shared_ptr<Item>;

// Enough work in flight for the flushes to overlap, little enough that
// memory and the disk's queue stay small.
constexpr size_t maxItemsInFlight = 48;
constexpr qint64 maxBytesInFlight = qint64(192) << 20;
// Names synced per folder at most this many at a time, so the sources of a
// move leave soon after their copies.
constexpr size_t maxBatch = 64;
// fsync calls in parallel where files are flushed one by one: the journal
// commits them together.
constexpr int flushThreads = 8;
// Quick items the committer gathers before it starts on them.
constexpr size_t gatherCount = 32;
// Files copied into their temporary files at once.
constexpr int copyThreads = 2;

class Pipeline {
public:
    Pipeline(const Job& job, const std::function<void(int, int)>& progress)
        : job_(job), progress_(progress), total_(int(job.files.size())),
          overwrite_(job.options && job.options->overwriteExisting) {}

    Counts run(const std::atomic<bool>* stop) {
        std::thread committer([this] { commitLoop(); });
        std::vector<std::thread> flushers;
        for (int i = 0; i < flushThreads; ++i)
            flushers.emplace_back([this] { flushLoop(); });
        for (int i = 0; i < copyThreads; ++i)
            flushers.emplace_back([this] { copyLoop(); });
        for (int index = 0; index < total_; ++index) {
            if (stop && stop->load())
                break;
            push(prepare(index));
        }
        {
            std::lock_guard lock(lock_);
            closed_ = true;
        }
        commitReady_.notify_all();
        committer.join();
        for (std::thread& t : flushers)
            t.join();
        return counts_;
    }

private:
    // ------------------------------------------------ the stager (run thread)

    ItemPtr prepare(int index) {
        auto item = std::make_shared<Item>();
        item->index = index;
        item->source = job_.files[index];
        const QString& file = item->source;
        if (job_.options) {
            const bool colored = job_.colorMap.value(file, false);
            item->folder = targetFolder(job_.destination, file, colored, *job_.options);
            if (!createdFolders_.contains(item->folder)) {
                if (FileTransfer::makeFolders(item->folder) != 0)
                    return decided(item, Outcome::failed);  // a later file tries again
                createdFolders_.insert(item->folder);
            }
        } else {
            item->folder = job_.destination;
        }
        item->target = joined(item->folder, Text::fileName(file));
        if (job_.move && !overwrite_ && !aimedAt_.contains(item->target)) {
            // Within one file system a move is one rename that never
            // replaces: a taken name answers EEXIST, which is the duplicate.
            quint64 from = 0;
            quint64 to = 0;
            if (folderDevice(Text::folderOf(file), from) && folderDevice(item->folder, to) && from == to) {
                aimedAt_.insert(item->target);
                const int error = FileTransfer::renameNoReplace(file, item->target);
                if (error == 0) {
                    item->renamed = true;
                    return decided(item, Outcome::transferred);
                }
                if (error == EEXIST)
                    return decided(item, Outcome::skipped);
                if (error != EXDEV)  // EXDEV: one device number, yet two mounts: copy below
                    return decided(item, Outcome::failed);
                aimedAt_.remove(item->target);
            }
        }
        Attributes existing;
        const bool targetExists = !VelmorineFileTransfer::attributes(item->target, existing);
        if (targetExists && !overwrite_)
            return decided(item, Outcome::skipped);
        if (aimedAt_.contains(item->target)) {
            item->kind = Item::Kind::direct;
            return item;
        }
        aimedAt_.insert(item->target);

        Attributes before;
        if (VelmorineFileTransfer::attributes(file, before))
            return decided(item, Outcome::failed);
        // Into the sources' own folder with overwrite on: the file itself,
        // which nothing may replace or remove.
        if (standardizedPath(file) == standardizedPath(item->target) ||
            (targetExists && existing.device == before.device && existing.inode == before.inode))
            return decided(item, Outcome::failed);
        if (job_.move) {
            bool same = false;
            if (!sameVolume(file, before, item->folder, same))
                return decided(item, Outcome::failed);
            if (same) {
                // A rename, done here and now: it has no data to wait for.
                auto error = VelmorineFileTransfer::commit(file, item->target, overwrite_);
                if (!error) {
                    item->renamed = true;
                    return decided(item, Outcome::transferred);
                }
                if (!error->isPosix(EXDEV))  // one device number, yet two mounts: copy
                    return decided(item, Outcome::failed);
            }
            item->removeSource = true;
        }
        item->kind = serial_ ? Item::Kind::direct : Item::Kind::toStage;
        item->before = before;
        item->bytes = before.size;
        item->fileSystem = fileSystemOf(item->folder);
        return item;
    }

    // The whole-flush handle of a folder's file system, opened when its
    // first file is staged, before any data of this run is written there, so
    // that its flush answers every write-back error of the run's files.
    std::shared_ptr<FileTransfer::FileSystemFlush> fileSystemOf(const QString& folder) {
        auto it = folderFileSystems_.constFind(folder);
        if (it != folderFileSystems_.constEnd())
            return *it;
        std::shared_ptr<FileTransfer::FileSystemFlush> opened = FileTransfer::FileSystemFlush::open(folder);
        if (opened) {
            // One handle per file system: the oldest has seen all of its files.
            auto known = deviceFileSystems_.constFind(opened->device());
            if (known != deviceFileSystems_.constEnd())
                opened = *known;
            else
                deviceFileSystems_.insert(opened->device(), opened);
        }
        folderFileSystems_.insert(folder, opened);
        return opened;
    }

    // The destination folder's device, read once per folder.
    bool sameVolume(const QString& file, const Attributes& before, const QString& folder, bool& same) {
        quint64 device = 0;
        if (!folderDevice(folder, device))
            return false;
        (void)file;
        same = before.device == device;
        return true;
    }

    // A folder's device (links followed), read once per folder and run.
    bool folderDevice(const QString& folder, quint64& device) {
        auto it = folderDevices_.constFind(folder);
        if (it == folderDevices_.constEnd()) {
            Attributes info;
            if (FileTransfer::followedInfo(folder, info) != 0)
                return false;
            it = folderDevices_.insert(folder, info.device);
        }
        device = *it;
        return true;
    }

    static bool isQuick(const Item& item) {
        return item.kind == Item::Kind::decided;
    }

    static ItemPtr decided(const ItemPtr& item, Outcome outcome) {
        item->kind = Item::Kind::decided;
        item->outcome = outcome;
        return item;
    }

    void push(ItemPtr item) {
        std::unique_lock lock(lock_);
        const bool quick = isQuick(*item);
        // Only files that still hold work (a copy to make, a flush to wait
        // for) are bounded; a decided one costs the committer a count.
        if (!quick) {
            spaceFreed_.wait(lock, [this] {
                return heavyInFlight_ < maxItemsInFlight &&
                       (bytesInFlight_ < maxBytesInFlight || heavyInFlight_ == 0);
            });
            ++heavyInFlight_;
            item->heavy = true;
        }
        bytesInFlight_ += item->bytes;
        const bool toStage = item->kind == Item::Kind::toStage;
        queue_.push_back(std::move(item));
        const bool wake = !quick || queue_.size() == 1 || queue_.size() >= gatherCount;
        lock.unlock();
        if (wake)
            commitReady_.notify_one();
        if (toStage)
            stageWork_.notify_one();
    }

    // ------------------------------------------------ the copiers

    void copyLoop() {
        for (;;) {
            ItemPtr item;
            {
                std::unique_lock lock(lock_);
                stageWork_.wait(lock, [&] {
                    item = nextToStage();
                    return item || (closed_ && committerDone_);
                });
                if (!item)
                    return;
                item->stageTaken = true;
                ++busyCopiers_;
            }
            VelmorineFileTransfer::StagedCopy staged;
            const TransferResult error =
                VelmorineFileTransfer::stageCopy(item->source, item->target, item->before, staged);
            {
                std::lock_guard lock(lock_);
                item->staged = std::move(staged);
                if (!error) {
                    item->kind = Item::Kind::staged;
                } else if (error->isPosix(ENOSPC) || error->isPosix(EDQUOT)) {
                    // Perhaps only for the files copied beside it. From here
                    // on the run goes one file at a time, as the space left
                    // then decides which files fit.
                    item->kind = Item::Kind::direct;
                    serial_ = true;
                } else {
                    item->kind = Item::Kind::decided;
                    item->outcome = Outcome::failed;
                }
                --busyCopiers_;
            }
            commitReady_.notify_one();
            flushWork_.notify_one();
        }
    }

    ItemPtr nextToStage() const {
        if (serial_)
            return nullptr;
        for (const ItemPtr& item : queue_) {
            if (item->kind == Item::Kind::toStage && !item->stageTaken)
                return item;
        }
        return nullptr;
    }

    // ------------------------------------------------ the flushers

    void flushLoop() {
        for (;;) {
            std::vector<ItemPtr> items;
            {
                std::unique_lock lock(lock_);
                flushWork_.wait(lock, [&] {
                    items = nextToFlush();
                    return !items.empty() || (closed_ && committerDone_);
                });
                if (items.empty())
                    return;
                for (const ItemPtr& item : items)
                    item->flushTaken = true;
                if (items.front()->fileSystem)
                    wholeFlushBusy_ = true;
                ++busyFlushers_;
            }
            TransferResult error;
            if (const auto& fileSystem = items.front()->fileSystem) {
                // Every copy staged so far, to disk in one flush; what is
                // staged meanwhile goes with the next.
                if (const int code = fileSystem->flush())
                    error = TransferError::posix(code);
            } else {
                error = VelmorineFileTransfer::flushStagedCopy(items.front()->staged);
            }
            {
                std::lock_guard lock(lock_);
                for (const ItemPtr& item : items) {
                    item->flushError = error;
                    item->flushed = true;
                }
                if (items.front()->fileSystem)
                    wholeFlushBusy_ = false;
                --busyFlushers_;
            }
            commitReady_.notify_one();
            flushWork_.notify_one();
        }
    }

    // One file to flush alone, or every staged copy on the first whole-flush
    // file system waiting, while no such flush is under way.
    std::vector<ItemPtr> nextToFlush() const {
        std::vector<ItemPtr> out;
        if (serial_)
            return out;
        for (const ItemPtr& item : queue_) {
            if (item->kind != Item::Kind::staged || item->flushTaken)
                continue;
            if (!item->fileSystem) {
                if (out.empty())
                    return {item};
                continue;  // another flusher takes it
            }
            if (wholeFlushBusy_)
                continue;
            if (out.empty() || out.front()->fileSystem == item->fileSystem)
                out.push_back(item);
        }
        return out;
    }

    // ------------------------------------------------ the committer

    void commitLoop() {
        std::vector<ItemPtr> batch;
        std::vector<ItemPtr> taken;
        for (;;) {
            ItemPtr item;
            bool more = false;
            bool freed = false;
            {
                std::unique_lock lock(lock_);
                commitReady_.wait(lock, [this] { return !queue_.empty() || closed_; });
                // Renames and skips come in quick bursts: take them a few at
                // a time instead of waking up for each one.
                if (!closed_ && queue_.size() < gatherCount && isQuick(*queue_.front()))
                    commitReady_.wait_for(lock, std::chrono::milliseconds(1),
                                          [this] { return queue_.size() >= gatherCount || closed_; });
                if (queue_.empty()) {
                    committerDone_ = true;
                    lock.unlock();
                    stageWork_.notify_all();
                    flushWork_.notify_all();
                    break;
                }
                item = queue_.front();
                commitReady_.wait(lock, [&] {
                    if (serial_)
                        return busyCopiers_ == 0 && busyFlushers_ == 0;
                    return item->kind != Item::Kind::toStage && (item->kind != Item::Kind::staged || item->flushed);
                });
                if (serial_) {
                    // The disk filled up: copies made ahead give their space
                    // back and are made again in their turn.
                    for (const ItemPtr& waiting : queue_) {
                        if (waiting->kind == Item::Kind::staged || waiting->kind == Item::Kind::toStage) {
                            VelmorineFileTransfer::discardStagedCopy(waiting->staged);
                            waiting->kind = Item::Kind::direct;
                        }
                    }
                }
                auto take = [&](ItemPtr next) {
                    queue_.pop_front();
                    bytesInFlight_ -= next->bytes;
                    if (next->heavy) {
                        --heavyInFlight_;
                        freed = true;
                    }
                    taken.push_back(std::move(next));
                };
                take(item);
                // Decided files behind it are ready as they stand: a burst of
                // renames is taken in one hold of the lock, not one each, so
                // the run thread seldom waits for it.
                while (!queue_.empty() && isQuick(*queue_.front()) && batch.size() + taken.size() < maxBatch)
                    take(queue_.front());
                more = !queue_.empty();
            }
            if (freed)
                spaceFreed_.notify_one();
            for (ItemPtr& next : taken) {
                commitOne(*next);
                batch.push_back(std::move(next));
            }
            taken.clear();
            // A batch ends when nothing else is ready, so a slow source
            // never holds finished names back from the disk.
            if (!more || batch.size() >= maxBatch)
                endBatch(batch);
        }
        endBatch(batch);
        for (const QString& folder : std::as_const(renamedFolders_))
            FileTransfer::syncFolder(folder);
    }

    void commitOne(Item& item) {
        switch (item.kind) {
        case Item::Kind::decided:
            if (item.renamed) {
                committed_.insert(item.target);
                // A rename is whole under either name whatever happens, so
                // its folder is flushed once, when the run ends.
                renamedFolders_.insert(item.folder);
            }
            return;
        case Item::Kind::toStage:  // never: the committer waits for the copier
            return;
        case Item::Kind::direct:
            if (committed_.contains(item.target)) {
                item.outcome = Outcome::skipped;
                return;
            }
            // The earlier file did not get there (or the disk was full while
            // others were copied): this one goes the plain way, alone, and
            // a move removes its own source.
            item.removeSource = false;
            if (job_.move ? VelmorineFileTransfer::move(item.source, item.target, overwrite_)
                          : VelmorineFileTransfer::copy(item.source, item.target, overwrite_)) {
                item.outcome = Outcome::failed;
                return;
            }
            item.outcome = Outcome::transferred;
            committed_.insert(item.target);
            return;
        case Item::Kind::staged:
            if (item.flushError) {
                VelmorineFileTransfer::discardStagedCopy(item.staged);
                item.outcome = Outcome::failed;
                return;
            }
            if (VelmorineFileTransfer::commitStagedCopy(item.staged, overwrite_)) {
                item.outcome = Outcome::failed;
                return;
            }
            item.outcome = Outcome::transferred;
            committed_.insert(item.target);
            dirtyFolders_.insert(item.folder);
            return;
        }
    }

    void endBatch(std::vector<ItemPtr>& batch) {
        if (batch.empty())
            return;
        QSet<QString> unsynced;
        for (const QString& folder : std::as_const(dirtyFolders_)) {
            if (FileTransfer::syncFolder(folder) != 0)
                unsynced.insert(folder);
        }
        dirtyFolders_.clear();
        for (const ItemPtr& item : batch) {
            if (item->outcome == Outcome::transferred && unsynced.contains(item->folder)) {
                // Named, but not known to be on disk: say so, and keep the source.
                item->outcome = Outcome::failed;
                continue;
            }
            if (item->outcome == Outcome::transferred && item->removeSource &&
                FileTransfer::removeFile(item->source) != 0)
                item->outcome = Outcome::failed;  // copied, but the source stays
        }
        for (const ItemPtr& item : batch) {
            switch (item->outcome) {
            case Outcome::transferred: ++counts_.transferred; break;
            case Outcome::skipped: ++counts_.skipped; break;
            case Outcome::failed: ++counts_.failed; break;
            }
            if (progress_ && reportsProgress(item->index, total_))
                progress_(item->index + 1, total_);
        }
        batch.clear();
    }

    const Job& job_;
    const std::function<void(int, int)>& progress_;
    const int total_;
    const bool overwrite_;

    // Stager only.
    QSet<QString> createdFolders_;
    QSet<QString> aimedAt_;
    QHash<QString, quint64> folderDevices_;
    QHash<QString, std::shared_ptr<FileTransfer::FileSystemFlush>> folderFileSystems_;
    QHash<quint64, std::shared_ptr<FileTransfer::FileSystemFlush>> deviceFileSystems_;

    // Committer only.
    QSet<QString> committed_;
    QSet<QString> dirtyFolders_;
    QSet<QString> renamedFolders_;
    Counts counts_;

    // Shared, under lock_.
    std::mutex lock_;
    std::condition_variable commitReady_;  // the committer waits here
    std::condition_variable stageWork_;    // the copiers
    std::condition_variable flushWork_;    // the flushers
    std::condition_variable spaceFreed_;   // the stager
    std::deque<ItemPtr> queue_;
    qint64 bytesInFlight_ = 0;
    size_t heavyInFlight_ = 0;
    int busyCopiers_ = 0;
    int busyFlushers_ = 0;
    bool wholeFlushBusy_ = false;
    std::atomic<bool> serial_{false};
    bool closed_ = false;
    bool committerDone_ = false;
};

} // namespace

Counts execute(const Job& job, const std::function<void(int, int)>& progress, const std::atomic<bool>* stop) {
    Pipeline pipeline(job, progress);
    return pipeline.run(stop);
}

} // namespace TransferRun
