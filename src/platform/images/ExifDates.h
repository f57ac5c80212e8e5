#pragma once
// The two EXIF capture-time strings of an image file, as the camera wrote
// them (wall-clock "yyyy:MM:dd HH:mm:ss", no time zone). Any format the
// metadata library opens: JPEG, TIFF-based RAW and DNG, CR3, HEIC, PNG.
#include <QString>
#include <optional>

namespace ExifDates {

struct Strings {
    std::optional<QString> dateTimeOriginal;
    std::optional<QString> dateTimeDigitized;
};

// Nothing when the file cannot be opened as an image or carries no EXIF
// data; a damaged or truncated file never throws.
std::optional<Strings> read(const QString& path);

} // namespace ExifDates
