#pragma once
// Develops a RAW file's sensor data (LibRaw, half size), upright. Slow: only
// for RAW files that carry no embedded preview.
#include <QImage>
#include <QString>

#include <cstdint>

namespace RawDevelop {
// True when LibRaw recognises the file as a RAW file.
bool isRaw(const QString& path);
// Null when the file holds no readable sensor data (missing, short or
// damaged), rather than a picture of zeros.
QImage developed(const QString& path, int maxPixelSize, std::int64_t maxPixels);
} // namespace RawDevelop
