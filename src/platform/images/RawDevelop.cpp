#include "platform/images/RawDevelop.h"

#include "platform/images/ImageOrientation.h"

#include <QFile>
#include <QFileInfo>

#include <libraw/libraw.h>

#include <memory>

namespace RawDevelop {
namespace {

// LibRaw reports sensor data it cannot read (short or missing) through this
// callback and carries on with zeros; such a development is refused.
void noteDataError(void* flag, const char*, const int) { *static_cast<bool*>(flag) = true; }

std::unique_ptr<LibRaw> opened(const QString& path) {
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPIONS_NO_DATAERR_CALLBACK);
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS)
        return nullptr;
    return raw;
}

} // namespace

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
        const std::int64_t pixels = std::int64_t(sizes.raw_width) * sizes.raw_height;
        if (pixels <= 0 || pixels > maxPixels)
            return {};
        // No camera stores a sample in less than a bit: a smaller file holds
        // headers and previews, not the sensor data (a stripped copy).
        if (QFileInfo(path).size() < pixels / 8)
            return {};
        bool dataError = false;
        raw->set_dataerror_handler(noteDataError, &dataError);
        raw->imgdata.params.half_size = 1;
        raw->imgdata.params.use_camera_wb = 1;
        raw->imgdata.params.output_bps = 8;
        if (raw->unpack() != LIBRAW_SUCCESS || dataError || raw->dcraw_process() != LIBRAW_SUCCESS || dataError)
            return {};
        int err = 0;
        // dcraw_make_mem_image applies the camera's flip.
        libraw_processed_image_t* mem = raw->dcraw_make_mem_image(&err);
        if (!mem)
            return {};
        std::unique_ptr<libraw_processed_image_t, void (*)(libraw_processed_image_t*)> guard(
            mem, [](libraw_processed_image_t* p) { LibRaw::dcraw_clear_mem(p); });
        if (mem->type != LIBRAW_IMAGE_BITMAP || mem->bits != 8 || (mem->colors != 3 && mem->colors != 1))
            return {};
        const QImage::Format format = mem->colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
        const QImage view(mem->data, mem->width, mem->height, mem->width * mem->colors, format);
        const QSize target = fittedSize(view.size(), maxPixelSize);
        QImage out = target == view.size() ? view.copy()
                                           : view.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return out.convertToFormat(QImage::Format_RGB32);
    } catch (...) {
        return {};
    }
}

} // namespace RawDevelop
