// How one file becomes one image of a wanted size: a RAW file's embedded
// camera preview first (no RAW development for a thumbnail), an image decoded
// scaled-down otherwise, the general thumbnail service (videos, and files the
// readers cannot make anything of) last.
#include "library/ThumbnailLoader.h"

#include "library/VelmorineMedia.h"
#include "platform/DisplayScale.h"
#include "platform/ImageSource.h"
#include "platform/TextUtils.h"
#include "platform/ThumbnailService.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ThumbnailLoader {
namespace {

double scaleOrScreen(std::optional<double> scale) {
    return scale && *scale > 0 ? *scale : DisplayScale::current();
}

int decoderLimit(std::int64_t px) {
    return int(std::min<std::int64_t>(px, std::numeric_limits<int>::max()));
}

} // namespace

bool isRawFile(const QString& path) {
    const QString ext = Text::lowerExtension(path);
    return std::any_of(rawExtensions.begin(), rawExtensions.end(),
                       [&](std::string_view raw) { return ext == QLatin1String(raw.data(), qsizetype(raw.size())); });
}

std::int64_t requestPixelSize(double points, double scale) {
    const double px = std::round(points * scale);
    if (!(px >= 1))
        return 1;
    if (px >= 9.2e18)
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(px);
}

std::optional<int> bestEmbeddedPreviewIndex(const std::vector<EmbeddedPreviewSize>& previews) {
    std::optional<int> best;
    std::int64_t bestArea = 0;
    for (size_t i = 0; i < previews.size(); ++i) {
        const auto& p = previews[i];
        if (p.width < 1 || p.height < 1)
            continue;
        const std::int64_t area = p.width * p.height;
        if (!best || area > bestArea) {
            best = int(i);
            bestArea = area;
        }
    }
    return best;
}

QImage clampedCGImage(const QImage& image, std::int64_t maxPixelSize) {
    const std::int64_t longer = std::max(image.width(), image.height());
    if (image.isNull() || maxPixelSize < 1 || maxPixelSize >= longer)
        return image;
    const double ratio = double(maxPixelSize) / double(longer);
    const int w = std::max(1, int(std::lround(image.width() * ratio)));
    const int h = std::max(1, int(std::lround(image.height() * ratio)));
    QImage scaled = image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return scaled.isNull() ? image : scaled;
}

QImage loadLargestEmbeddedPreview(const QString& path, double maxSize, std::optional<double> scale) {
    auto source = ImageSource::open(path);
    if (!source || source->imageCount() < 1)
        return {};
    const auto best = bestEmbeddedPreviewIndex(source->embeddedPreviews());
    if (!best)
        return {};
    const std::int64_t px = requestPixelSize(maxSize, scaleOrScreen(scale));
    QImage image = source->embeddedPreview(*best, decoderLimit(px));
    if (image.isNull())
        return {};
    return clampedCGImage(image, px);
}

QImage loadImageIOGeneratedThumbnail(const QString& path, double maxSize, std::optional<double> scale) {
    auto source = ImageSource::open(path);
    if (!source || source->imageCount() < 1)
        return {};
    const std::int64_t px = requestPixelSize(maxSize, scaleOrScreen(scale));
    QImage image = source->generatedThumbnail(0, decoderLimit(px));
    if (image.isNull())
        return {};
    return clampedCGImage(image, px);
}

void loadQuickLookAsync(const QString& path, double maxSize, std::function<void(QImage)> completion,
                        std::optional<double> scale) {
    ThumbnailService::request(path, maxSize, scaleOrScreen(scale), std::move(completion));
}

QImage loadFastPreview(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale) {
    if (preferPreview && isRawFile(path)) {
        if (QImage image = loadLargestEmbeddedPreview(path, maxSize, scale); !image.isNull())
            return image;
    }
    return loadImageIOGeneratedThumbnail(path, maxSize, scale);
}

void decodeAsync(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale,
                 std::function<void(QImage)> done) {
    Q_UNUSED(preferPreview);  // thumbnails and previews take the same road
    if (VelmorineMedia::isVideo(path)) {
        loadQuickLookAsync(path, maxSize, std::move(done), scale);
        return;
    }
    QImage image;
    if (isRawFile(path))
        image = loadLargestEmbeddedPreview(path, maxSize, scale);
    if (image.isNull())
        image = loadImageIOGeneratedThumbnail(path, maxSize, scale);
    if (image.isNull()) {
        loadQuickLookAsync(path, maxSize, std::move(done), scale);
        return;
    }
    done(image);
}

std::optional<PhotoExifInfo> loadExifInfo(const QString& path) {
    auto source = ImageSource::open(path);
    if (!source || source->imageCount() < 1)
        return std::nullopt;
    const auto properties = source->properties(0);
    if (!properties)
        return std::nullopt;
    const QFileInfo info(path);
    std::optional<std::int64_t> size;
    if (info.exists())
        size = info.size();
    return makePhotoExifInfo(*properties, size);
}

} // namespace ThumbnailLoader
