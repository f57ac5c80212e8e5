#pragma once
// Real image files for tests of metadata readers: JPEG and PNG from Qt, a
// small DNG written with libtiff, HEIC encoded with libheif, EXIF dates added
// with exiv2.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ImageFixtures {

struct ExifDates {
    std::optional<QString> original;   // Exif.Photo.DateTimeOriginal
    std::optional<QString> digitized;  // Exif.Photo.DateTimeDigitized
};

// Plain encoded images (no EXIF) of the given size.
QByteArray jpegBytes(int width = 32, int height = 24);
QByteArray pngBytes(int width = 32, int height = 24);

// Writes the two EXIF date strings (absent ones are left out) into an
// existing image file; returns false when exiv2 refuses.
bool writeExifDates(const QString& path, const ExifDates& dates);

// A JPEG with those EXIF dates, written below root.
QString writeJpeg(const QString& root, const QString& name, const ExifDates& dates = {});
// A minimal DNG (8x8 RGB, DNGVersion 1.4) with those dates.
QString writeDng(const QString& root, const QString& name, const ExifDates& dates = {});
// A DNG as stripping tools leave one: an 8x8 white first IFD, one sub-IFD
// preview (1024x683) whose data is cut to a few bytes, and no sensor data.
QString writeStrippedDng(const QString& root, const QString& name);
// A HEIC (HEVC-coded 64x64) carrying an EXIF block with those dates;
// empty when the encoder is unavailable.
QString writeHeic(const QString& root, const QString& name, const ExifDates& dates);

} // namespace ImageFixtures
