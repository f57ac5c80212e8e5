#pragma once
// The culling decisions of one folder, kept in the folder's hidden
// ".zedorozeviv_metadata.json" (and read from the older label-only file).
// There is one store per folder in the process: forFolder() hands out the
// same object to the window and to every scan, so saves never overwrite
// each other. Changes are in memory at once and reach the disk about 0.15 s
// later, one write carrying every change made meanwhile.
#include "library/PhotoCullingMetadata.h"
#include "library/PhotoMetadataJson.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

class ExternalLabelMirror;
class PhotoGroup;
class SerialQueue;

class PhotoMetadataStore : public QObject, public std::enable_shared_from_this<PhotoMetadataStore> {
    Q_OBJECT
public:
    using Map = QHash<QString, PhotoCullingMetadata>;
    using Entry = std::pair<QString, QStringList>;  // metadata key, file paths

    static constexpr const char* fileName = ".zedorozeviv_metadata.json";
    static constexpr const char* legacyFileName = ".zedorozeviv_labels.json";
    // An unreadable decisions file is kept under this suffix, then "-2",
    // "-3", ... for later ones: a kept copy is never replaced.
    static constexpr const char* unreadableSuffix = ".unreadable";
    static constexpr double saveDelaySeconds = 0.15;

    // Starts the delayed save once its delay has passed: by default the
    // store's queue waits saveDelaySeconds. A test holds it back and decides
    // itself when the delay is over; an empty timer restores the default.
    using SaveTimer = std::function<void(std::function<void()> start)>;
    static void setSaveTimer(SaveTimer timer);

    // The store of a folder (by standardized path), opened on first use. Thread-safe.
    static std::shared_ptr<PhotoMetadataStore> forFolder(const QString& folder);

    ~PhotoMetadataStore() override;

    const QString& folder() const { return folder_; }
    const QString& storeURL() const { return storeURL_; }

    // The record of a key, falling back on the legacy file and then on the
    // file label of the first named file. Writes nothing; any thread.
    PhotoCullingMetadata metadata(const QString& baseNameKey, const QStringList& fileNames) const;
    std::optional<PhotoCullingMetadata> storedRecord(const QString& baseNameKey) const;
    Map snapshot() const;

    // paths: the group's files; a new record starts from what the lookup derived.
    void setFlag(CullingFlag flag, const QString& baseNameKey, const QStringList& paths = {});
    void setLabel(qint64 labelNumber, const QString& baseNameKey, const QStringList& paths);
    void setLabels(qint64 labelNumber, const std::vector<Entry>& entries);

    // The record of a renamed file: whatever was under fromKey is now under
    // toKey, replacing what toKey held (a record of a file gone from that
    // name), and fromKey is gone; one save. Without a record under fromKey,
    // toKey ends without one too.
    void moveRecord(const QString& fromKey, const QString& toKey);

    // Runs a waiting save now and waits for it, at most timeoutMs.
    bool flush(int timeoutMs);
    // Every live store, and the label mirror: used when the application quits.
    static bool flushAll(int timeoutMs);

    // Re-asserts the labels of the groups on their files (groups without a
    // label are left out; nothing is ever removed), once per scope when one
    // is given. Labels are read now, on the calling (main) thread. The
    // completion runs once on the main thread with the number of files whose
    // sidecar could not be brought up to date (0 for a scope already done).
    static void synchronizeExternalLabels(const std::vector<std::shared_ptr<PhotoGroup>>& groups,
                                          const std::optional<QString>& oncePerScope = std::nullopt,
                                          std::function<void(int)> completion = {});

    static void setExternalLabelMirror(std::shared_ptr<ExternalLabelMirror> mirror);
    static std::shared_ptr<ExternalLabelMirror> externalLabelMirror();

signals:
    // A save failed. Sent once, and again only after a save has succeeded.
    void saveFailed(const QString& folder, const QString& error);
    // A save succeeded after saveFailed: what is shown is kept again.
    void saveRecovered(const QString& folder);
    // The folder's decisions file could not be read; before it was written
    // over, its bytes were kept whole at copyPath. Once per kept copy.
    void unreadableFileKept(const QString& folder, const QString& copyPath);

private:
    explicit PhotoMetadataStore(const QString& standardizedFolder);
    bool migrateLegacyLabelsIfNeeded();
    std::optional<qint64> legacyLabel(const QString& key, const QStringList& fileNames) const;
    void record(const QString& key, const std::optional<PhotoCullingMetadata>& value);
    void persist();
    void saveRun();
    bool keepUnreadableOriginal(QString& copyPath, QString& error);

    QString folder_;
    QString storeURL_;
    QHash<QString, qint64> legacyLabels_;

    mutable std::mutex mapLock_;
    Map metadata_;
    // What changed since the last save took its changes (under mapLock_): a
    // key's record, or none where it was removed. A change costs the main
    // thread one entry here, however large the folder.
    QHash<QString, std::optional<PhotoCullingMetadata>> unsavedChanges_;

    std::unique_ptr<SerialQueue> queue_;
    std::mutex saveLock_;
    bool saveScheduled_ = false;

    // The save's own copy of every record, in file order: filled at creation,
    // then touched only by the save run, which brings in the changes.
    PhotoMetadataJson::SortedRecords saveRecords_;

    // Touched only at creation and by the save run.
    bool legacyMigrationPending_ = false;
    std::optional<QByteArray> unreadableOriginal_;
    bool failureReported_ = false;
};
