/*
 * Turns a file path into a QImage, either at once on the calling thread or later on a shared
 * operation queue. A request works out its pixel limit first, then queues a job that runs the same
 * synchronous function and hands the result to the completion. Videos go to the ffmpeg frame
 * reader and nowhere else; other files try a generated thumbnail, then their embedded previews.
 */
#include "platform/images/ThumbnailService.h"

#include "platform/images/ImageSource.h"
#include "platform/core/OperationQueue.h"
#include "platform/images/StillPicture.h"
#include "platform/video/VideoFrame.h"

#include <QThread>

#include <algorithm>
#include <cmath>
#include <limits>

namespace ThumbnailService {
namespace {

OperationQueue& queue() {
    // Never destroyed: requests may still answer while statics unwind.
    static OperationQueue* q = new OperationQueue(QStringLiteral("Velmorine.ThumbnailService"),
                                                  std::max(2, QThread::idealThreadCount() / 2),
                                                  Dispatch::Priority::userInitiated);
    return *q;
}

// Checks the product before the cast, because converting a double too large for int is undefined.
// 100 points at scale 1.5 give 150, 0 gives 1, and NaN gives the largest int.
int pixelSize(double points, double scale) {
    const double px = std::round(points * scale);
    if (!std::isfinite(px) || px >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return std::max(1, int(px));
}

} // namespace

QImage thumbnail(const QString& path, int maxPixelSize, Content content) {
    if (content == Content::video)
        return VideoFrame::frame(path, maxPixelSize);
    if (auto source = ImageSource::open(path); source && source->imageCount() >= 1) {
        if (QImage image = source->generatedThumbnail(0, maxPixelSize); StillPicture::isShowable(image, maxPixelSize))
            return image;
        // An embedded preview, for a file whose own data cannot be read: the
        // largest that decodes (they are listed smallest first).
        const auto& previews = source->embeddedPreviews();
        // The index is signed, so an empty list starts at -1 and skips the loop.
        for (int i = int(previews.size()) - 1; i >= 0; --i) {
            // Goes by the listed size, so a preview that is too small is skipped without decoding
            // it.
            if (std::max(previews[size_t(i)].width, previews[size_t(i)].height) < ImageSource::kMinPreviewSide)
                continue;
            if (QImage image = source->embeddedPreview(i, maxPixelSize); StillPicture::isShowable(image, maxPixelSize))
                return image;
        }
    }
    return {};
}

void request(const QString& path, double sizePoints, double scale, Content content,
             std::function<void(QImage)> completion) {
    const int px = pixelSize(sizePoints, scale);
    queue().addOperation([path, px, content, completion = std::move(completion)] {
        QImage image;
        try {
            image = thumbnail(path, px, content);
        } catch (...) {
            // The exception ends here so that the completion below still runs, with a null image.
            image = QImage();
        }
        completion(image);
    });
}

bool waitForIdle(int timeoutMs) { return queue().waitForDone(timeoutMs); }

} // namespace ThumbnailService
