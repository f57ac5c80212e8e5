#pragma once
// The loader's state and its request logic (caches, queues, the table of
// loads in flight), kept apart from the decoders so it can be exercised with
// fake ones. The application has one, behind the ThumbnailLoader functions.
#include "library/ThumbnailLoader.h"
#include "platform/core/MemoryCache.h"
#include "platform/core/OperationQueue.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

struct ThumbnailDecoders {
    // Must call done exactly once, on any thread, possibly later.
    std::function<void(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale,
                       std::function<void(QImage)> done)>
        decodeAsync;
    std::function<QImage(const QString& path, double maxSize, std::optional<double> scale)> decodeSync;
    std::function<double()> displayScale;
};

class ThumbnailLoaderState {
public:
    enum class Cache { thumbnail, preview };

    explicit ThumbnailLoaderState(ThumbnailDecoders decoders);
    // Waits for the operations still queued or running.
    ~ThumbnailLoaderState();
    ThumbnailLoaderState(const ThumbnailLoaderState&) = delete;
    ThumbnailLoaderState& operator=(const ThumbnailLoaderState&) = delete;

    void loadAsync(const QString& path, double maxSize, Cache cache, bool preferPreview,
                   ThumbnailLoader::StillNeeded isStillNeeded, ThumbnailLoader::Completion completion,
                   std::optional<double> scale = std::nullopt);
    QImage cachedPreview(const QString& path, double maxSize, std::optional<double> scale = std::nullopt);
    QImage loadThumbnail(const QString& path, double maxSize, std::optional<double> scale = std::nullopt);
    void clearMemoryCache();

    MemoryCache<QString, QImage>& thumbnailCache() { return thumbnailCache_; }
    MemoryCache<QString, QImage>& previewCache() { return previewCache_; }
    // The name of the loader queue running the calling thread's operation;
    // empty outside one.
    static QString currentQueueName();
    int inflightCount() const;
    bool waitForQueues(int timeoutMs);

    // The largest side of the image in pixels (0 for none).
    static std::int64_t cachedPixelSize(const QImage& image);
    // 4 bytes a pixel, at least 1.
    static std::int64_t cacheCost(const QImage& image);
    // Whether a cached image of cachedPixels serves a request of requestPixels.
    static bool isCacheHit(std::int64_t cachedPixels, std::int64_t requestPixels);

private:
    struct InflightKey {
        QString url;
        std::int64_t maxPixels = 0;
        bool preview = false;
        double namedScale = 0;  // 0: the screen's
        bool operator==(const InflightKey&) const = default;
    };
    friend size_t qHash(const InflightKey& key, size_t seed) {
        return qHashMulti(seed, key.url, key.maxPixels, key.preview, key.namedScale);
    }
    struct InflightCallback {
        ThumbnailLoader::Completion completion;
        ThumbnailLoader::StillNeeded isStillNeeded;
    };

    MemoryCache<QString, QImage>& cacheFor(Cache cache) {
        return cache == Cache::preview ? previewCache_ : thumbnailCache_;
    }
    OperationQueue& queueFor(Cache cache, const QString& pathAsGiven);
    double scaleOf(std::optional<double> scale) const;
    bool hasInterestedConsumer(const InflightKey& key);
    void finishAsync(const InflightKey& key, const QImage& image, Cache cache);
    static bool wants(const InflightCallback& c) { return !c.isStillNeeded || c.isStillNeeded(); }

    ThumbnailDecoders decoders_;
    MemoryCache<QString, QImage> thumbnailCache_{120, 64LL * 1024 * 1024};
    MemoryCache<QString, QImage> previewCache_{3, 160LL * 1024 * 1024};
    OperationQueue localQueue_{QStringLiteral("Velmorine.Thumbnail.Local"), 4, Dispatch::Priority::userInitiated};
    OperationQueue externalQueue_{QStringLiteral("Velmorine.Thumbnail.External"), 2,
                                  Dispatch::Priority::userInitiated};
    OperationQueue previewLocalQueue_{QStringLiteral("Velmorine.Preview.Local"), 3,
                                      Dispatch::Priority::userInitiated};
    OperationQueue previewExternalQueue_{QStringLiteral("Velmorine.Preview.External"), 2,
                                         Dispatch::Priority::userInitiated};
    mutable std::mutex inflightLock_;
    QHash<InflightKey, std::vector<InflightCallback>> inflightCallbacks_;
};
