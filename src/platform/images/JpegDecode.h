#pragma once
// JPEG data already in memory (a camera's preview taken out of a RAW file)
// decoded by libjpeg-turbo straight into a 32-bit image at the smallest of
// its DCT scales (n/8) whose longer side still reaches the asked size: a
// 1,620-pixel preview wanted at 440 pixels is never decoded whole, and no
// line is converted or copied on the way.
#include <QImage>
#include <QSize>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace JpegDecode {

// The size a JPEG of the stored size decodes to for a longer side of
// maxPixelSize: the smallest scale at or above it, the stored size when it
// is not larger (never scaled up), or when maxPixelSize is below 1.
QSize scaledSize(const QSize& stored, int maxPixelSize);

// Decoded at scaledSize; null when the data is no JPEG libjpeg-turbo reads,
// has more than maxPixels, or cannot be decoded (a colour space it does not
// turn into RGB). Damage inside the image data gives what was decoded, as
// Qt's JPEG reader does.
QImage decodeScaled(const uchar* data, std::size_t size, int maxPixelSize, std::int64_t maxPixels);

// Where the TIFF block of the JPEG's EXIF segment (APP1 "Exif\0\0") lies,
// as offset and length within the data; nothing when there is none.
std::optional<std::pair<std::size_t, std::size_t>> exifBlock(const uchar* data, std::size_t size);

} // namespace JpegDecode
