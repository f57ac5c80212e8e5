/*
 * Connects the public loading functions to one process-wide ThumbnailLoaderState, built on first
 * use with the real decoders and the screen's scale. Each function forwards to it, so the caches,
 * queues and in-flight table are shared by every caller.
 */
#include "library/ThumbnailLoader.h"

#include "library/ThumbnailLoaderState.h"
#include "platform/core/DisplayScale.h"

namespace ThumbnailLoader {
namespace {

ThumbnailLoaderState& state() {
    // Never destroyed: loads may still finish while statics unwind.
    static ThumbnailLoaderState* instance = new ThumbnailLoaderState(ThumbnailDecoders{
        decodeAsync,
        [](const QString& path, double maxSize, std::optional<double> scale) {
            // Passing true makes a RAW file try its embedded preview first in the synchronous path
            // as well.
            return loadFastPreview(path, maxSize, true, scale);
        },
        DisplayScale::current,
    });
    return *instance;
}

} // namespace

void loadThumbnailAsync(const QString& path, double maxSize, StillNeeded isStillNeeded, Completion completion,
                        std::optional<double> scale) {
    // The cache argument selects the memory cache and also, together with the file's location, the
    // decoding queue.
    state().loadAsync(path, maxSize, ThumbnailLoaderState::Cache::thumbnail, true, std::move(isStillNeeded),
                      std::move(completion), scale);
}

void loadPreviewAsync(const QString& path, double maxSize, StillNeeded isStillNeeded, Completion completion,
                      std::optional<double> scale) {
    state().loadAsync(path, maxSize, ThumbnailLoaderState::Cache::preview, true, std::move(isStillNeeded),
                      std::move(completion), scale);
}

QImage cachedPreview(const QString& path, double maxSize, std::optional<double> scale) {
    // Gives a null image on a miss, so the caller has to start a load itself.
    return state().cachedPreview(path, maxSize, scale);
}

QImage loadThumbnail(const QString& path, double maxSize, std::optional<double> scale) {
    return state().loadThumbnail(path, maxSize, scale);
}

void clearMemoryCache() { state().clearMemoryCache(); }

} // namespace ThumbnailLoader
