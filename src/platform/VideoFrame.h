#pragma once
// One frame of a video file through ffmpeg's libraries, turned upright by the
// stream's display matrix and scaled to fit the wanted size.
#include <QImage>
#include <QString>

namespace VideoFrame {
// A frame from about a tenth into the clip (the first frame is often black),
// at most maxPixelSize on its longer side; null on any failure.
QImage frame(const QString& path, int maxPixelSize);
} // namespace VideoFrame
