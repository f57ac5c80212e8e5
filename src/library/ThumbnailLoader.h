#pragma once
// Every image shown smaller than its file comes from here: grid thumbnails,
// the workspace's previews, filmstrip and people pictures, analysis input.
// Two memory caches (thumbnails, large previews), four decoding queues split
// by cache and by local/external file, and one decode for all requests of the
// same file and size while it is in flight.
//
// Contract of the asynchronous loads: the completion runs exactly once, on the
// main thread, never inside the call; it gets a null image when nothing could
// be made or the requester no longer wanted it. isStillNeeded may be called
// from any thread, any number of times; an empty one means always needed.
//
// Sizes are in points; the pixel size is points x scale, the scale being the
// primary screen's unless the request names one (the analysis asks at 2 on
// every screen).
#include "library/PhotoExifInfo.h"
#include "platform/images/ImageSource.h"

#include <QImage>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace ThumbnailLoader {

using Completion = std::function<void(const QImage&)>;
using StillNeeded = std::function<bool()>;

void loadThumbnailAsync(const QString& path, double maxSize, StillNeeded isStillNeeded, Completion completion,
                        std::optional<double> scale = std::nullopt);
void loadPreviewAsync(const QString& path, double maxSize, StillNeeded isStillNeeded, Completion completion,
                      std::optional<double> scale = std::nullopt);
// The cached large preview when it is big enough for the size; never loads.
QImage cachedPreview(const QString& path, double maxSize, std::optional<double> scale = std::nullopt);
// Synchronous: the cached thumbnail, or a decode on the calling thread (no
// video frames, no last-resort service), stored in the thumbnail cache.
QImage loadThumbnail(const QString& path, double maxSize, std::optional<double> scale = std::nullopt);
void clearMemoryCache();
// Capture details; nullopt when the file is no image the readers know.
std::optional<PhotoExifInfo> loadExifInfo(const QString& path);

// ---- Decoding: stateless, any thread ----

// Extensions (lower case) treated as RAW: their embedded preview comes first.
inline constexpr std::array<std::string_view, 14> rawExtensions = {
    "nef", "cr2", "cr3", "arw", "raf", "rw2", "orf", "dng", "pef", "srw", "3fr", "iiq", "rwl", "raw"};
bool isRawFile(const QString& path);

// points x scale, rounded half away from zero, at least 1.
std::int64_t requestPixelSize(double points, double scale);
// The previews worth showing (both sides known, the longer at least
// ImageSource::kMinPreviewSide), largest area first; on equal areas the lower
// index first.
std::vector<int> usableEmbeddedPreviews(const std::vector<EmbeddedPreviewSize>& previews);
// The first of those.
std::optional<int> bestEmbeddedPreviewIndex(const std::vector<EmbeddedPreviewSize>& previews);

QImage loadLargestEmbeddedPreview(const QString& path, double maxSize, std::optional<double> scale = std::nullopt);
QImage loadImageIOGeneratedThumbnail(const QString& path, double maxSize,
                                     std::optional<double> scale = std::nullopt);
// The image itself when its longer side is within the limit (or the limit is
// below 1); otherwise a smooth copy whose longer side equals the limit.
QImage clampedCGImage(const QImage& image, std::int64_t maxPixelSize);
// The general thumbnail service; completion runs once, on the service's thread.
void loadQuickLookAsync(const QString& path, double maxSize, std::function<void(QImage)> completion,
                        std::optional<double> scale = std::nullopt);
// RAW: embedded preview, then generated thumbnail; others: generated thumbnail.
QImage loadFastPreview(const QString& path, double maxSize, bool preferPreview,
                       std::optional<double> scale = std::nullopt);
// Video: the service; RAW: embedded preview, generated thumbnail, service;
// others: generated thumbnail, service. done runs once, on the decoding
// thread or on the service's.
void decodeAsync(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale,
                 std::function<void(QImage)> done);

} // namespace ThumbnailLoader
