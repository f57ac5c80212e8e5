#pragma once
// HEIC/HEIF through libheif (no Qt reader for it on Linux). libheif applies
// the file's rotation and mirroring itself.
#include <QImage>
#include <QSize>
#include <QString>

#include <cstdint>

namespace HeifDecode {
// True when the first bytes say HEIF that libheif can decode, or leave it
// open and libheif finds a primary image in the file at path.
bool isHeif(const QByteArray& head, const QString& path);
// The primary image's size as stored (before rotation); invalid on failure.
QSize storedSize(const QString& path);
QImage thumbnail(const QString& path, int maxPixelSize, std::int64_t maxPixels);
} // namespace HeifDecode
