/*
 * Turns image properties into display texts, leaving a field absent when its value is missing or
 * cannot be shown. makePhotoExifInfo picks the properties and hands them to the formatters, which
 * refuse unusable numbers themselves; aperture alone relies on its caller to check that the number
 * is finite.
 */
#include "library/PhotoExifInfo.h"

#include <cmath>

namespace PhotoExifFormat {
namespace {

// Values whose integer form would not fit 64 bits count as missing.
constexpr double kInt64Bound = 9.2e18;

QString oneDecimal(double v) { return QString::number(v, 'f', 1); }

} // namespace

QString aperture(double fNumber) { return QStringLiteral("f/") + oneDecimal(fNumber); }

std::optional<QString> shutterSpeed(double seconds) {
    // Written as a negated test so that NaN is refused along with zero and negatives.
    if (!(seconds > 0) || !std::isfinite(seconds))
        return std::nullopt;
    if (seconds >= 1)
        return oneDecimal(seconds) + QStringLiteral("s");
    // 0.004 s gives 250, so 1/250; 0.8 s gives 1.25, so 1/1.
    const double reciprocal = std::round(1.0 / seconds);  // halves away from zero
    // A tiny exposure can make the reciprocal infinite or too large, and casting that to qint64
    // would be undefined.
    if (!std::isfinite(reciprocal) || reciprocal >= kInt64Bound)
        return std::nullopt;
    return QStringLiteral("1/") + QString::number(static_cast<qint64>(reciprocal));
}

std::optional<QString> focalLength(double mm) {
    if (!std::isfinite(mm) || std::fabs(mm) >= kInt64Bound)
        return std::nullopt;
    return QString::number(static_cast<qint64>(std::trunc(mm))) + QStringLiteral("mm");
}

std::optional<QString> exposureBias(double ev) {
    // Negative zero equals 0 and gives nothing as well.
    if (ev == 0 || !std::isfinite(ev))
        return std::nullopt;
    // printf's "%+.1f": the sign is written for both signs.
    return QString(std::signbit(ev) ? QChar('-') : QChar('+')) + oneDecimal(std::fabs(ev)) + QStringLiteral(" EV");
}

// A megabyte is 1024 * 1024 bytes here: 3670016 bytes read 3.5 MB.
QString fileSize(std::int64_t bytes) { return oneDecimal(double(bytes) / 1048576.0) + QStringLiteral(" MB"); }

} // namespace PhotoExifFormat

PhotoExifInfo makePhotoExifInfo(const ImageProperties& p, std::optional<std::int64_t> fileSize) {
    PhotoExifInfo info;
    info.cameraModel = p.model;
    if (p.hasExif) {
        info.lensModel = p.lensModel;
        // Only the first rating is shown; an empty list counts as missing.
        if (p.isoSpeedRatings && !p.isoSpeedRatings->empty())
            info.iso = QString::number(static_cast<qint64>(p.isoSpeedRatings->front()));
        if (p.fNumber && std::isfinite(*p.fNumber))
            info.aperture = PhotoExifFormat::aperture(*p.fNumber);
        if (p.exposureTime)
            info.shutterSpeed = PhotoExifFormat::shutterSpeed(*p.exposureTime);
        if (p.focalLength)
            info.focalLength = PhotoExifFormat::focalLength(*p.focalLength);
        if (p.exposureBias)
            info.exposureBias = PhotoExifFormat::exposureBias(*p.exposureBias);
    }
    info.pixelWidth = p.pixelWidth;
    info.pixelHeight = p.pixelHeight;
    if (fileSize)
        info.fileSizeText = PhotoExifFormat::fileSize(*fileSize);
    return info;
}
