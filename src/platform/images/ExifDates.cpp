/*
 * Reads two date strings from a file's EXIF data through Exiv2 and passes them on without parsing
 * them. read sets up the library first, then opens the file and asks stringValue for each key;
 * errors thrown on the way end as no result.
 */
#include "platform/images/ExifDates.h"

#include "platform/images/ExivInit.h"

#include <QFile>
#include <exiv2/exiv2.hpp>

namespace ExifDates {
namespace {

std::optional<QString> stringValue(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end())
        return std::nullopt;
    const Exiv2::TypeId type = it->typeId();
    // A value stored as a number or another type is treated as missing, not turned into text.
    if (type != Exiv2::asciiString && type != Exiv2::undefined && type != Exiv2::string)
        return std::nullopt;
    std::string text = it->toString();
    // The terminating NUL of an EXIF ASCII value is not part of the text.
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::optional<Strings> read(const QString& path) {
    ImageMetadata::initialize();
    try {
        auto image = Exiv2::ImageFactory::open(std::string(QFile::encodeName(path).constData()));
        if (!image.get())
            return std::nullopt;
        image->readMetadata();
        const Exiv2::ExifData& exif = image->exifData();
        if (exif.empty())
            return std::nullopt;
        // Either string may be missing by itself. EXIF data without both dates still gives a
        // result, with two empty members.
        return Strings{stringValue(exif, "Exif.Photo.DateTimeOriginal"),
                       stringValue(exif, "Exif.Photo.DateTimeDigitized")};
    } catch (const std::exception&) {
        return std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace ExifDates
