/*
 * Recognises HEIF files, reads their stored size and decodes them to a bounded image with libheif.
 * Each function that needs the file opens its own Context, which frees the library objects on
 * every return path.
 */
#include "platform/images/HeifDecode.h"

#include "platform/images/ImageOrientation.h"

#include <QFile>

#include <libheif/heif.h>

#include <memory>

namespace HeifDecode {
namespace {

// Owns both pointers and must not be copied, or they would be freed twice. The handle is released
// before the context it came from.
struct Context {
    heif_context* ctx = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    ~Context() {
        if (handle)
            heif_image_handle_release(handle);
        if (ctx)
            heif_context_free(ctx);
    }
    bool open(const QString& path) {
        if (!ctx)
            return false;
        if (heif_context_read_from_file(ctx, QFile::encodeName(path).constData(), nullptr).code != heif_error_Ok)
            return false;
        return heif_context_get_primary_image_handle(ctx, &handle).code == heif_error_Ok && handle;
    }
};

} // namespace

bool isHeif(const QByteArray& head, const QString& path) {
    // Twelve bytes reach to the end of the major brand: box size, box type and brand, four bytes
    // each.
    if (head.size() < 12)
        return false;
    switch (heif_check_filetype(reinterpret_cast<const uint8_t*>(head.constData()), int(head.size()))) {
    case heif_filetype_yes_supported:
        return true;
    case heif_filetype_maybe: {
        // A major brand libheif does not vouch for ("mif1", as many encoders
        // other than phones write it): HEIF when the file holds a primary
        // image libheif can open.
        Context c;
        return c.open(path);
    }
    default:
        return false;
    }
}

QSize storedSize(const QString& path) {
    Context c;
    if (!c.open(path))
        return {};
    // The ispe size is the one before rotation or cropping. A photo stored as 4032 x 3024 and
    // turned by 90 degrees gives 4032 x 3024 here, but 3024 x 4032 from the fallback.
    int w = heif_image_handle_get_ispe_width(c.handle);
    int h = heif_image_handle_get_ispe_height(c.handle);
    if (w <= 0 || h <= 0) {
        w = heif_image_handle_get_width(c.handle);
        h = heif_image_handle_get_height(c.handle);
    }
    return w > 0 && h > 0 ? QSize(w, h) : QSize();
}

QImage thumbnail(const QString& path, int maxPixelSize, std::int64_t maxPixels) {
    Context c;
    if (!c.open(path))
        return {};
    const int w = heif_image_handle_get_width(c.handle);
    const int h = heif_image_handle_get_height(c.handle);
    // Checked before decoding, which needs memory for every pixel. The product is made in 64 bits:
    // 50000 x 50000 is 2.5 billion, too much for a 32-bit int.
    if (w <= 0 || h <= 0 || std::int64_t(w) * h > maxPixels)
        return {};
    heif_image* img = nullptr;
    if (heif_decode_image(c.handle, &img, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr).code
            != heif_error_Ok
        || !img)
        return {};
    std::unique_ptr<heif_image, void (*)(const heif_image*)> guard(img, heif_image_release);
    int stride = 0;
    const uint8_t* data = heif_image_get_plane_readonly(img, heif_channel_interleaved, &stride);
    const int iw = heif_image_get_width(img, heif_channel_interleaved);
    const int ih = heif_image_get_height(img, heif_channel_interleaved);
    if (!data || iw <= 0 || ih <= 0)
        return {};
    // This image only borrows libheif's pixels, which guard frees on return, so the result needs
    // pixels of its own: copy() at equal size, otherwise the scaled image. Rows may be padded,
    // hence the stride.
    const QImage view(data, iw, ih, stride, QImage::Format_RGBA8888);
    const QSize target = fittedSize(view.size(), maxPixelSize);
    QImage out = target == view.size() ? view.copy()
                                       : view.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return out;
}

} // namespace HeifDecode
