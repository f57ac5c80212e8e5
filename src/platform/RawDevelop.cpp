/*
 * Turns a camera raw file into an RGB32 image through LibRaw: open, check the size, unpack,
 * process, then copy and scale into a QImage. Each failure, exceptions included, ends in a null
 * image or false.
 */
#include "platform/RawDevelop.h"

#include "platform/ImageOrientation.h"

#include <QFile>

#include <libraw/libraw.h>

#include <memory>

namespace RawDevelop {
namespace {

std::unique_ptr<LibRaw> opened(const QString& path) {
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return nullptr;
    return raw;
}

} // namespace

// Only opens the file, so true does not promise that developed can decode it.
bool isRaw(const QString& path) {
    try {
        return opened(path) != nullptr;
    } catch (...) {
        return false;
    }
}

QImage developed(const QString& path, int maxPixelSize, std::int64_t maxPixels) {
    try {
        auto raw = opened(path);
        if (!raw)
            return {};
        const auto& sizes = raw->imgdata.sizes;
        // Checked before unpack, so an oversized file is refused before its pixels are decoded.
        // The count is of the full sensor: 6000 × 4000 is 24,000,000, although half_size halves
        // each side of the result.
        const std::int64_t pixels = std::int64_t(sizes.raw_width) * sizes.raw_height;
        if (pixels <= 0 || pixels > maxPixels)
            return {};
        raw->imgdata.params.half_size = 1;
        raw->imgdata.params.use_camera_wb = 1;
        raw->imgdata.params.output_bps = 8;
        if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS)
            return {};
        int err = 0;
        // dcraw_make_mem_image applies the camera's flip.
        libraw_processed_image_t* mem = raw->dcraw_make_mem_image(&err);
        if (!mem)
            return {};
        // Frees LibRaw's buffer on every way out below, an exception included.
        std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> guard(
            mem, [](libraw_processed_image_t* p) { LibRaw::dcraw_clear_mem(p); });
        if (mem->type != LIBRAW_IMAGE_BITMAP || mem->bits != 8 || (mem->colors != 3 && mem->colors != 1))
            return {};
        const QImage::Format format = mem->colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
        // Borrows mem's pixels without copying. The row length is passed because these rows are
        // unpadded, while QImage would otherwise expect them aligned to 4 bytes.
        const QImage view(mem->data, mem->width, mem->height, mem->width * mem->colors, format);
        const QSize target = fittedSize(view.size(), maxPixelSize);
        // The copy owns its pixels, so the image outlives the buffer that guard frees.
        QImage out = target == view.size() ? view.copy()
                                           : view.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return out.convertToFormat(QImage::Format_RGB32);
    } catch (...) {
        return {};
    }
}

} // namespace RawDevelop
