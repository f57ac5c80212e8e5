/*
 * Answers image requests from two memory caches and merges equal requests into one decode. An
 * asynchronous request tries its cache, then joins or opens an entry in the in-flight table; the
 * opener queues the decode, and finishAsync stores the result, removes the entry and answers all
 * its waiters on the main thread. The in-flight lock covers table access only and is not held
 * while callers' functions run.
 */
#include "library/ThumbnailLoaderState.h"

#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"

#include <algorithm>
#include <cmath>

namespace {
// Set only while a queue operation runs on this thread, so a decoder that finishes on another
// thread does not see it there.
thread_local const QString* runningQueueName = nullptr;
} // namespace

ThumbnailLoaderState::ThumbnailLoaderState(ThumbnailDecoders decoders) : decoders_(std::move(decoders)) {}

// Queued operations capture this, so they have to end before the members they use are destroyed.
ThumbnailLoaderState::~ThumbnailLoaderState() { waitForQueues(-1); }

QString ThumbnailLoaderState::currentQueueName() { return runningQueueName ? *runningQueueName : QString(); }

int ThumbnailLoaderState::inflightCount() const {
    std::lock_guard lock(inflightLock_);
    // Counts distinct loads, not requests: three callers waiting for the same key count as one.
    return int(inflightCallbacks_.size());
}

bool ThumbnailLoaderState::waitForQueues(int timeoutMs) {
    bool done = true;
    for (OperationQueue* q : {&localQueue_, &externalQueue_, &previewLocalQueue_, &previewExternalQueue_})
        done = q->waitForDone(timeoutMs) && done;
    return done;
}

std::int64_t ThumbnailLoaderState::cachedPixelSize(const QImage& image) {
    if (image.isNull())
        return 0;
    return std::max(image.width(), image.height());
}

std::int64_t ThumbnailLoaderState::cacheCost(const QImage& image) {
    if (image.isNull())
        return 1;
    // Widening before the multiplication avoids int overflow: 30000 x 20000 pixels cost
    // 2,400,000,000 bytes, more than a 32-bit int holds.
    return std::max<std::int64_t>(1, 4 * std::int64_t(image.width()) * image.height());
}

bool ThumbnailLoaderState::isCacheHit(std::int64_t cachedPixels, std::int64_t requestPixels) {
    // A cached image may be up to about 15% too small and still serve. A request of 301 pixels
    // gives 255.85, cut to 255, so a longer side of 255 is a hit and 254 is not.
    const auto threshold = static_cast<std::int64_t>(0.85 * double(std::max<std::int64_t>(requestPixels, 1)));
    return cachedPixels >= threshold;
}

double ThumbnailLoaderState::scaleOf(std::optional<double> scale) const {
    if (scale && *scale > 0)
        return *scale;
    return decoders_.displayScale ? decoders_.displayScale() : 2.0;
}

OperationQueue& ThumbnailLoaderState::queueFor(Cache cache, const QString& pathAsGiven) {
    const bool external = isExternalPath(pathAsGiven);
    if (cache == Cache::preview)
        return external ? previewExternalQueue_ : previewLocalQueue_;
    return external ? externalQueue_ : localQueue_;
}

void ThumbnailLoaderState::loadAsync(const QString& path, double maxSize, Cache cache, bool preferPreview,
                                     ThumbnailLoader::StillNeeded isStillNeeded,
                                     ThumbnailLoader::Completion completion, std::optional<double> scale) {
    const QString key = standardizedPath(path);
    const std::int64_t requestPixels = ThumbnailLoader::requestPixelSize(maxSize, scaleOf(scale));
    if (auto cached = cacheFor(cache).object(key); cached && isCacheHit(cachedPixelSize(*cached), requestPixels)) {
        // Even a hit goes through the main-thread dispatch, so the completion does not run inside
        // this call. The need is tested at delivery, not now.
        Dispatch::onMain([image = *cached, isStillNeeded = std::move(isStillNeeded),
                          completion = std::move(completion)] {
            const bool wanted = !isStillNeeded || isStillNeeded();
            if (completion)
                completion(wanted ? image : QImage());
        });
        return;
    }

    // The size is kept in rounded points with the named scale beside it. A 200-point request
    // without a scale gets 200 and 0, one naming scale 2 gets 200 and 2, and the two do not join
    // even on a screen of scale 2.
    const InflightKey inflightKey{key, ThumbnailLoader::requestPixelSize(maxSize, 1.0), preferPreview,
                                  scale && *scale > 0 ? *scale : 0.0};
    {
        std::lock_guard lock(inflightLock_);
        auto& waiting = inflightCallbacks_[inflightKey];
        waiting.push_back({std::move(completion), std::move(isStillNeeded)});
        // Only the request that created the entry sees a size of 1 and queues the decode. This
        // relies on finishAsync removing the whole entry at the end.
        if (waiting.size() != 1)
            return;  // joins the load in flight
    }

    OperationQueue& queue = queueFor(cache, path);
    const QString* queueName = &queue.name();
    queue.addOperation([this, inflightKey, cache, path, maxSize, preferPreview, scale, queueName] {
        runningQueueName = queueName;
        if (!hasInterestedConsumer(inflightKey)) {
            // Skipping the decode must still finish the load: the waiters are owed their null
            // image, and an entry left behind would make later requests join a load that never
            // ends.
            finishAsync(inflightKey, QImage(), cache);
        } else {
            decoders_.decodeAsync(path, maxSize, preferPreview, scale,
                                  [this, inflightKey, cache](QImage image) { finishAsync(inflightKey, image, cache); });
        }
        runningQueueName = nullptr;
    });
}

bool ThumbnailLoaderState::hasInterestedConsumer(const InflightKey& key) {
    std::vector<InflightCallback> waiting;
    {
        std::lock_guard lock(inflightLock_);
        // The callbacks are copied so that the callers' tests run without the lock; a slow test
        // then does not hold up other requests.
        waiting = inflightCallbacks_.value(key);
    }
    return std::any_of(waiting.begin(), waiting.end(), [](const InflightCallback& c) { return wants(c); });
}

void ThumbnailLoaderState::finishAsync(const InflightKey& key, const QImage& image, Cache cache) {
    std::vector<InflightCallback> waiting;
    {
        std::lock_guard lock(inflightLock_);
        waiting = inflightCallbacks_.value(key);
    }
    if (!image.isNull()) {
        // One interested waiter is enough to store the image; if nobody wants it any more, it does
        // not take up cache space.
        for (const auto& c : waiting) {
            if (wants(c)) {
                cacheFor(cache).setObject(key.url, image, cacheCost(image));
                break;
            }
        }
    }
    std::vector<InflightCallback> delivered;
    {
        std::lock_guard lock(inflightLock_);
        // Taken after the cache is filled, so a request arriving once the entry is gone can find
        // the image there. It also picks up waiters that joined since the first copy.
        delivered = inflightCallbacks_.take(key);
    }
    Dispatch::onMain([delivered = std::move(delivered), image] {
        for (const auto& c : delivered) {
            // Asked again on the main thread, since a waiter may have lost interest while the
            // delivery was queued; it then gets a null image.
            const bool wanted = wants(c);
            if (c.completion)
                c.completion(wanted ? image : QImage());
        }
    });
}

QImage ThumbnailLoaderState::cachedPreview(const QString& path, double maxSize, std::optional<double> scale) {
    const auto cached = previewCache_.object(standardizedPath(path));
    if (cached && isCacheHit(cachedPixelSize(*cached), ThumbnailLoader::requestPixelSize(maxSize, scaleOf(scale))))
        return *cached;
    return {};
}

QImage ThumbnailLoaderState::loadThumbnail(const QString& path, double maxSize, std::optional<double> scale) {
    const QString key = standardizedPath(path);
    const auto cached = thumbnailCache_.object(key);
    if (cached && isCacheHit(cachedPixelSize(*cached), ThumbnailLoader::requestPixelSize(maxSize, scaleOf(scale))))
        return *cached;
    // Decodes on the calling thread without consulting the in-flight table, so it does not join an
    // asynchronous load of the same file.
    QImage image = decoders_.decodeSync ? decoders_.decodeSync(path, maxSize, scale) : QImage();
    if (!image.isNull())
        thumbnailCache_.setObject(key, image, cacheCost(image));
    return image;
}

void ThumbnailLoaderState::clearMemoryCache() {
    // Loads in flight are not cancelled and may store their images after this.
    thumbnailCache_.removeAllObjects();
    previewCache_.removeAllObjects();
}
