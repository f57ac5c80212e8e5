#pragma once
// Image files made by the tests themselves: JPEGs with EXIF, DNG-like RAW
// files with embedded previews, short videos.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace ImageFixtures {

struct Exif {
    std::optional<QByteArray> make;
    std::optional<QByteArray> model;
    std::optional<int> orientation;
    bool exifIfd = true;  // write the EXIF sub-IFD (with the values below)
    std::optional<QByteArray> lensModel;
    std::vector<int> iso;                           // empty: no ISO tag
    std::optional<std::pair<quint32, quint32>> exposureTime;
    std::optional<std::pair<quint32, quint32>> fNumber;
    std::optional<std::pair<quint32, quint32>> focalLength;
    std::optional<std::pair<qint32, qint32>> exposureBias;
};

// An image whose left half is red and right half blue (so rotation shows).
QImage halves(int width, int height);
// A baseline JPEG of the image.
QByteArray jpeg(const QImage& image, int quality = 85);
// The JPEG with an EXIF APP1 segment inserted after its start marker.
QByteArray jpegWithExif(const QImage& image, const Exif& exif, int quality = 85);
// A little-endian TIFF RAW file in the DNG layout: a main image entry of the
// given sensor size (no real sensor data) and each preview as a JPEG in its
// own sub-IFD.
QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           std::optional<int> orientation = std::nullopt);
// What else such a file holds, as stripped or damaged copies have it.
struct RawLayout {
    // A 16-bit CFA sensor strip whose header claims the whole sensor but of
    // which only this many bytes are stored (a mid-grey); absent: no strip.
    std::optional<qint64> storedSensorBytes;
    // Previews whose data offset points past the end of the file (by index).
    std::vector<int> previewsPastEnd;
};
QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           const RawLayout& layout);
// A valid PNG of the given size, all black, one bit per pixel: a few hundred
// kilobytes that decode to gigabytes.
QByteArray blackPng(int width, int height);
// The image encoded as HEIC by libheif (HEVC); empty when no encoder is
// available.
QByteArray heic(const QImage& image);
// The ISO media file with its ftyp box's major brand replaced (e.g. "mif1").
QByteArray withMajorBrand(QByteArray file, const QByteArray& brand);
// A Canon CR3 as far as its previews go: ftyp "crx ", moov with Canon's
// uuid box (CMT1 with the make, model and orientation; THMB with the small
// thumbnail), the preview uuid box with PRVW holding the preview JPEG, and
// an mdat without sensor data.
QByteArray cr3WithPreview(const QImage& preview, const QImage& thumbnail, std::optional<int> orientation = std::nullopt);
// The same with the preview's JPEG as given (its EXIF block, say), of that size.
QByteArray cr3WithPreviewJpeg(const QByteArray& previewJpeg, const QSize& previewSize, const QImage& thumbnail,
                              std::optional<int> orientation = std::nullopt);
// Colour at the centre of the left and right thirds of an image.
QColor leftColor(const QImage& image);
QColor rightColor(const QImage& image);
bool isReddish(const QColor& c);
bool isBluish(const QColor& c);

// Writes a one-second clip with the ffmpeg command (rotation in degrees via
// the display matrix); false when ffmpeg is not available.
bool writeVideo(const QString& path, int width, int height, int rotation = 0);
// Writes a clip of that size with the given encoder and pixel format (e.g.
// "libx265", "yuv420p"), one second at 10 frames a second unless told;
// false when ffmpeg cannot.
bool writeEncodedVideo(const QString& path, int width, int height, const QString& encoder,
                       const QString& pixelFormat, int framesPerSecond = 10, int seconds = 1);

} // namespace ImageFixtures
