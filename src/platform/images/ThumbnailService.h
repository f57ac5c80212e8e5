#pragma once
// The general thumbnail service, the last resort of the thumbnail chain: a
// frame of a video, or a full decode of any other file the image readers
// know (a RAW file's preview when nothing else works). It answers later, on
// a thread of its own pool, never on the caller's thread.
#include <QImage>
#include <QString>

#include <functional>

namespace ThumbnailService {

// What the caller knows the file to be: only videos are decoded as video
// (ffmpeg's image decoders would answer a RAW they cannot read with a
// frame of zeros).
enum class Content { photo, video };

// Asks for a thumbnail of at most sizePoints x scale pixels on its longer
// side; completion runs exactly once on a thread of the service's pool, with
// a null image when none could be made.
void request(const QString& path, double sizePoints, double scale, Content content,
             std::function<void(QImage)> completion);

// The image the service would answer with, made on the calling thread.
QImage thumbnail(const QString& path, int maxPixelSize, Content content);

// Waits until no request is running or waiting (tests, quitting).
bool waitForIdle(int timeoutMs);

} // namespace ThumbnailService
