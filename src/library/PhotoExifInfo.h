#pragma once
// The capture details of one photo as the information panel shows them:
// ready-formatted texts, each absent when the file does not say.
#include "platform/images/ImageSource.h"

#include <QString>

#include <cstdint>
#include <optional>

struct PhotoExifInfo {
    std::optional<QString> cameraModel;
    std::optional<QString> lensModel;
    std::optional<QString> iso;
    std::optional<QString> aperture;
    std::optional<QString> shutterSpeed;
    std::optional<QString> focalLength;
    std::optional<QString> exposureBias;
    std::optional<std::int64_t> pixelWidth;
    std::optional<std::int64_t> pixelHeight;
    std::optional<QString> fileSizeText;

    bool operator==(const PhotoExifInfo&) const = default;
};

// The record from what the file says and its size in bytes. Numbers are
// written without the locale: the decimal separator is always a full stop.
PhotoExifInfo makePhotoExifInfo(const ImageProperties& properties, std::optional<std::int64_t> fileSize);

namespace PhotoExifFormat {
QString aperture(double fNumber);                      // f/2.8
std::optional<QString> shutterSpeed(double seconds);   // 1/250, 2.5s; none for <= 0
std::optional<QString> focalLength(double mm);         // 23mm (truncated)
std::optional<QString> exposureBias(double ev);        // +1.0 EV; none for 0
QString fileSize(std::int64_t bytes);                  // 3.5 MB
} // namespace PhotoExifFormat
