/*
 * Keeps a short queue of images already scaled down, filled by background jobs and looked up by
 * image and size. prepare starts a job, the job posts its result to the main thread, and store
 * files it there and emits ready. No lock guards the queue or the table of pending sizes, so
 * prepare and find belong on the main thread too.
 */
#include "workspace/model/ScaledPhotoCache.h"

#include "platform/core/Dispatch.h"

#include <QPointer>

ScaledPhotoCache::ScaledPhotoCache(int capacity, QObject* parent) : QObject(parent), capacity_(capacity) {}

// The width fills the high 32 bits and the height the low ones, so 300 × 200 and 200 × 300 give
// different keys.
ScaledPhotoCache::Key ScaledPhotoCache::keyOf(const QImage& image, const QSize& pixels) {
    return {image.cacheKey(), (quint64(quint32(pixels.width())) << 32) | quint32(pixels.height())};
}

QImage ScaledPhotoCache::scaled(const QImage& image, const QSize& pixels) {
    // One side reaching the image's own is enough to return it unscaled. prepare makes the same
    // test, so the two must change together.
    if (image.isNull() || pixels.width() >= image.width() || pixels.height() >= image.height())
        return image;
    return image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ScaledPhotoCache::prepare(const QImage& image, const QSize& pixels) {
    if (image.isNull() || pixels.isEmpty() || find(image, pixels))
        return;
    if (pixels.width() >= image.width() || pixels.height() >= image.height())
        return; // drawn as it is
    const auto it = pending_.constFind(image.cacheKey());
    if (it != pending_.constEnd() && *it == pixels)
        return;
    pending_.insert(image.cacheKey(), pixels);
    // The cache may be destroyed while the job runs, so the guarded pointer is tested on the main
    // thread before store is called.
    QPointer<ScaledPhotoCache> self(this);
    const Key key = keyOf(image, pixels);
    Dispatch::global(Dispatch::Priority::userInitiated, [self, image, pixels, key] {
        QImage copy = scaled(image, pixels);
        Dispatch::onMain([self, key, copy = std::move(copy)]() mutable {
            if (self)
                self->store(key, std::move(copy));
        });
    });
}

void ScaledPhotoCache::store(const Key& key, QImage copy) {
    pending_.remove(key.first);
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (it->first == key) {
            entries_.erase(it);
            break;
        }
    entries_.emplace_back(key, std::move(copy));
    // Copies leave in the order they were stored; find does not renew an entry.
    while (int(entries_.size()) > capacity_)
        entries_.pop_front();
    emit ready();
}

std::optional<QImage> ScaledPhotoCache::find(const QImage& image, const QSize& pixels) const {
    const Key key = keyOf(image, pixels);
    for (const auto& [k, copy] : entries_)
        if (k == key)
            return copy;
    return std::nullopt;
}
