// How one file becomes one image of a wanted size: a RAW file's embedded
// camera preview first (no RAW development for a thumbnail), an image decoded
// scaled-down otherwise, the general thumbnail service (videos, and files the
// readers cannot make anything of) last.
#include "library/ThumbnailLoader.h"

#include "library/VelmorineMedia.h"
#include "platform/core/DisplayScale.h"
#include "platform/images/ImageSource.h"
#include "platform/images/StillPicture.h"
#include "platform/core/TextUtils.h"
#include "platform/images/ThumbnailService.h"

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

std::vector<int> usableEmbeddedPreviews(const std::vector<EmbeddedPreviewSize>& previews) {
    std::vector<int> order;
    for (size_t i = 0; i < previews.size(); ++i) {
        const auto& p = previews[i];
        if (p.width >= 1 && p.height >= 1 && std::max(p.width, p.height) >= ImageSource::kMinPreviewSide)
            order.push_back(int(i));
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return previews[size_t(a)].width * previews[size_t(a)].height
            > previews[size_t(b)].width * previews[size_t(b)].height;
    });
    return order;
}

std::optional<int> bestEmbeddedPreviewIndex(const std::vector<EmbeddedPreviewSize>& previews) {
    const std::vector<int> order = usableEmbeddedPreviews(previews);
    return order.empty() ? std::nullopt : std::optional<int>(order.front());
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
    const std::int64_t px = requestPixelSize(maxSize, scaleOrScreen(scale));
    // A preview that does not decode (cut short, pointing past the end of
    // the file) gives way to the next largest.
    for (int index : usableEmbeddedPreviews(source->embeddedPreviews())) {
        QImage image = source->embeddedPreview(index, decoderLimit(px));
        if (StillPicture::isShowable(image, px))
            return clampedCGImage(image, px);
    }
    return {};
}

QImage loadImageIOGeneratedThumbnail(const QString& path, double maxSize, std::optional<double> scale) {
    auto source = ImageSource::open(path);
    if (!source || source->imageCount() < 1)
        return {};
    const std::int64_t px = requestPixelSize(maxSize, scaleOrScreen(scale));
    QImage image = source->generatedThumbnail(0, decoderLimit(px));
    if (!StillPicture::isShowable(image, px))
        return {};
    return clampedCGImage(image, px);
}

void loadQuickLookAsync(const QString& path, double maxSize, std::function<void(QImage)> completion,
                        std::optional<double> scale) {
    const auto content = VelmorineMedia::isVideo(path) ? ThumbnailService::Content::video
                                                       : ThumbnailService::Content::photo;
    ThumbnailService::request(path, maxSize, scaleOrScreen(scale), content, std::move(completion));
}

namespace {

// A RAW file's picture: its embedded preview, unless that is far below the
// asked size and the sensor data develops into something better.
QImage rawPicture(const QString& path, double maxSize, std::optional<double> scale) {
    QImage preview = loadLargestEmbeddedPreview(path, maxSize, scale);
    const std::int64_t px = requestPixelSize(maxSize, scaleOrScreen(scale));
    if (!preview.isNull() && std::int64_t(std::max(preview.width(), preview.height())) * 8 >= px)
        return preview;
    QImage developed = loadImageIOGeneratedThumbnail(path, maxSize, scale);
    return developed.isNull() ? preview : developed;
}

} // namespace

QImage loadFastPreview(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale) {
    if (preferPreview && isRawFile(path))
        return rawPicture(path, maxSize, scale);
    return loadImageIOGeneratedThumbnail(path, maxSize, scale);
}

void decodeAsync(const QString& path, double maxSize, bool preferPreview, std::optional<double> scale,
                 std::function<void(QImage)> done) {
    Q_UNUSED(preferPreview);  // thumbnails and previews take the same road
    if (VelmorineMedia::isVideo(path)) {
        loadQuickLookAsync(path, maxSize, std::move(done), scale);
        return;
    }
    const QImage image = isRawFile(path) ? rawPicture(path, maxSize, scale)
                                         : loadImageIOGeneratedThumbnail(path, maxSize, scale);
    if (image.isNull()) {
        // The last resort for photos the readers above cannot make anything
        // of; null from there shows the cell's "no preview" placeholder.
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
