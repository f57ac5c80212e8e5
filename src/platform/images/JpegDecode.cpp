/*
 * Decodes in-memory JPEG data through TurboJPEG and finds the EXIF block in it by walking its
 * segments. A decode reads the header first, checks the pixel count, picks a reduced size and lets
 * the library write into the QImage's own buffer. The EXIF search needs no decoder and only
 * returns a position in the caller's bytes. Nothing is shared between calls, as each decode
 * creates its own handle.
 */
#include "platform/images/JpegDecode.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace JpegDecode {
namespace {

struct HandleDeleter {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using Handle = std::unique_ptr<void, HandleDeleter>;

// QImage's 32-bit formats hold 0xffRRGGBB words, so the byte order follows
// the machine's.
constexpr TJPF kPixelFormat = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;

bool readHeader(void* handle, const uchar* data, std::size_t size, QSize& stored) {
    int width = 0, height = 0, subsampling = 0, colorspace = 0;
    if (tjDecompressHeader3(handle, const_cast<uchar*>(data), static_cast<unsigned long>(size), &width, &height,
                            &subsampling, &colorspace)
        != 0)
        return false;
    if (width < 1 || height < 1)
        return false;
    stored = QSize(width, height);
    return true;
}

quint16 be16(const uchar* p) { return quint16((p[0] << 8) | p[1]); }

} // namespace

QSize scaledSize(const QSize& stored, int maxPixelSize) {
    const int longer = std::max(stored.width(), stored.height());
    if (maxPixelSize < 1 || longer <= maxPixelSize)
        return stored;
    // TJSCALED rounds up. For 1620 x 1080 at 440, 2/8 gives 405, which is too short, and 3/8 gives
    // 608, so the result is 608 x 405. If no factor fits better, 1/1 stays.
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    tjscalingfactor best{1, 1};
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue;  // only ever scaled down here
        const int side = TJSCALED(longer, f);
        if (side >= maxPixelSize && side < TJSCALED(longer, best))
            best = f;
    }
    return {TJSCALED(stored.width(), best), TJSCALED(stored.height(), best)};
}

QImage decodeScaled(const uchar* data, std::size_t size, int maxPixelSize, std::int64_t maxPixels) {
    if (!data || size == 0)
        return {};
    const Handle handle(tjInitDecompress());
    QSize stored;
    if (!handle || !readHeader(handle.get(), data, size, stored))
        return {};
    // Checked from the header alone, before the image is allocated; the 64-bit product cannot
    // overflow.
    if (std::int64_t(stored.width()) * stored.height() > maxPixels)
        return {};
    const QSize target = scaledSize(stored, maxPixelSize);
    QImage image(target, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    // Progressive streams are held to libjpeg-turbo's limit on scans: a
    // damaged or hostile preview must not keep a thumbnail thread for minutes.
    const int result = tjDecompress2(handle.get(), const_cast<uchar*>(data), static_cast<unsigned long>(size),
                                     image.bits(), target.width(), int(image.bytesPerLine()), target.height(),
                                     kPixelFormat, TJFLAG_LIMITSCANS);
    // A warning also makes the call return nonzero, but the lines decoded so far are in the image,
    // so only harder errors drop it.
    if (result != 0 && tjGetErrorCode(handle.get()) != TJERR_WARNING)
        return {};
    return image;
}

std::optional<std::pair<std::size_t, std::size_t>> exifBlock(const uchar* data, std::size_t size) {
    if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xFF)
            return std::nullopt;
        const uchar marker = data[at + 1];
        if (marker == 0xFF) {  // fill byte before a marker
            ++at;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9)  // the image data or its end: no EXIF after this
            return std::nullopt;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker. With a segment at 2 and length
        // 16, the payload starts at 6 with 14 bytes, the TIFF block at 12 with 8, and the next
        // segment at 20.
        const std::size_t length = be16(data + at + 2);
        if (length < 2 || at + 2 + length > size)
            return std::nullopt;
        const uchar* payload = data + at + 4;
        const std::size_t payloadSize = length - 2;
        if (marker == 0xE1 && payloadSize > 6 && std::memcmp(payload, "Exif\0\0", 6) == 0)
            return std::make_pair(std::size_t(payload + 6 - data), payloadSize - 6);
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace JpegDecode
