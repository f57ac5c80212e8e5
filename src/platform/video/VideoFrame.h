#pragma once
// One frame of a video file through ffmpeg's libraries, turned upright by the
// stream's display matrix and scaled to fit the wanted size.
#include <QImage>
#include <QString>

#include <functional>

namespace VideoFrame {
// Memory for the scaled frame: size.height() rows of bytesPerLine bytes that
// outlives the returned image. Empty: the image allocates its own.
using Destination = std::function<uchar*(QSize size, qsizetype bytesPerLine)>;

// A frame from about a tenth into the clip (the first frame is often black),
// at most maxPixelSize on its longer side; null on any failure.
QImage frame(const QString& path, int maxPixelSize, const Destination& destination = {});
} // namespace VideoFrame
