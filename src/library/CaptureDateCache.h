#pragma once
// Capture dates remembered across runs in "capture-date-cache.json", keyed by
// standardized path and guarded by the file's size and modification time, so
// a second sort of the same folder, even after a restart, opens no image.
// One process-wide instance; every operation is thread-safe.
#include <QDateTime>
#include <QHash>
#include <QString>
#include <functional>
#include <mutex>
#include <optional>

class CaptureDateCache {
public:
    // Timestamps are seconds since 2001-01-01 00:00:00 UTC, as in the file.
    struct Entry {
        QString signature;
        std::optional<double> date;      // absent: the file had no date
        std::optional<double> cachedAt;  // absent only in entries read from older files
    };
    struct Lookup {
        bool found = false;
        std::optional<QDateTime> date;
    };
    using Clock = std::function<double()>;  // now, in seconds since 2001

    static constexpr const char* fileName = "capture-date-cache.json";
    static constexpr int maxEntries = 12000;
    static constexpr int pruneThreshold = 14000;
    static constexpr double maxAge = 1814400;          // 21 days
    static constexpr double refreshInterval = 86400;   // one day
    static constexpr double referenceDateOffset = 978307200;  // 2001-01-01 in Unix time

    // The application's cache, created (and read) on first use.
    static CaptureDateCache& shared();

    // A cache backed by the file at fileURL; its folder is created if needed.
    explicit CaptureDateCache(const QString& fileURL, Clock now = {});
    CaptureDateCache(const CaptureDateCache&) = delete;
    CaptureDateCache& operator=(const CaptureDateCache&) = delete;

    Lookup lookup(const QString& path);
    void setValue(const std::optional<QDateTime>& date, const QString& path);
    void set(const QDateTime& date, const QString& path) { setValue(date, path); }
    void setNil(const QString& path) { setValue(std::nullopt, path); }
    // Prunes and writes the whole file when an entry changed since it was
    // read or last written; failures leave the cache in memory only (and the
    // next flush tries again).
    // false when the write failed: the file on disk is then left as it was.
    bool flush(QString* error = nullptr);

    const QString& fileURL() const { return fileURL_; }
    int count() const;
    std::optional<Entry> entry(const QString& path) const;

    // "yyyy:MM:dd HH:mm:ss", the whole text, read as the machine's local time.
    static std::optional<QDateTime> parseEXIFDate(const QString& text);
    // "<size>:<modification seconds since 1970, three decimals>"; nothing for
    // a file whose attributes cannot be read or that has no size (a folder).
    static std::optional<QString> fingerprint(const QString& path);

    static double referenceSeconds(const QDateTime& date);
    static QDateTime fromReferenceSeconds(double seconds);

private:
    void prune();
    void pruneLocked();

    mutable std::mutex lock_;
    QHash<QString, Entry> entries_;
    bool dirty_ = false;  // entries_ differs from the file
    QString fileURL_;
    Clock now_;
};
