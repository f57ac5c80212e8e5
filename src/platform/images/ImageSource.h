#pragma once
// One image file as the thumbnail and details code sees it: what the file
// says about its first image, the previews a camera embedded in it, and
// upright thumbnails decoded no larger than asked.
//
// exiv2 reads the metadata and the list of embedded previews of every format
// (RAW files included); Qt's readers decode JPEG, PNG, TIFF and the like,
// scaled while decoding where the format allows (JPEG's DCT scaling); libheif
// decodes HEIC/HEIF; LibRaw develops a RAW file at half size, which is only
// asked for when a RAW file has no embedded preview. Every failure of these
// libraries ends here as an empty result; nothing throws out of this layer.
//
// One ImageSource is used by one thread at a time; separate sources of the
// same file may be used on many threads at once.
#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// What the file says about one image; each value absent when the file does
// not say it, or says it in the wrong kind.
struct ImageProperties {
    std::optional<std::int64_t> pixelWidth;   // as stored, before orientation
    std::optional<std::int64_t> pixelHeight;
    std::optional<QString> model;             // TIFF/IFD0 camera model
    bool hasExif = false;                     // an EXIF block is present
    std::optional<QString> lensModel;
    // Absent when the tag is missing or not a list of integers.
    std::optional<std::vector<std::int64_t>> isoSpeedRatings;
    std::optional<double> fNumber;
    std::optional<double> exposureTime;       // seconds
    std::optional<double> focalLength;        // millimetres
    std::optional<double> exposureBias;       // EV
};

// Width and height of one embedded preview as the file reports them (0 when
// it does not say).
struct EmbeddedPreviewSize {
    std::int64_t width = 0;
    std::int64_t height = 0;
};

class ImageSource {
public:
    // nullptr when the file is missing, unreadable, empty or of no image
    // format any of the readers knows.
    static std::unique_ptr<ImageSource> open(const QString& path);
    ~ImageSource();
    ImageSource(const ImageSource&) = delete;
    ImageSource& operator=(const ImageSource&) = delete;

    const QString& path() const;
    int imageCount() const;
    std::optional<ImageProperties> properties(int index) const;

    // The previews embedded in the file, in one stable order (the index is
    // what embeddedPreview takes).
    const std::vector<EmbeddedPreviewSize>& embeddedPreviews() const;
    // Embedded preview `index`, upright, at most maxPixelSize on its longer
    // side (scaled while decoding); never generated from the image data.
    QImage embeddedPreview(int index, int maxPixelSize) const;
    // A thumbnail decoded from the image data of image `index`, upright, at
    // most maxPixelSize on its longer side.
    QImage generatedThumbnail(int index, int maxPixelSize) const;

    // Images with more pixels than this are not decoded: a damaged or hostile
    // header must not make us allocate gigabytes.
    static constexpr std::int64_t kMaxPixels = std::int64_t(1) << 30;
    // Formats decoded whole whatever size is asked for (PNG, TIFF, GIF...,
    // HEIF, a RAW development): above what real photos reach, the decode
    // would take seconds and gigabytes for a thumbnail, so they give none.
    // JPEG scales while decoding and keeps the larger limit.
    static constexpr std::int64_t kMaxPixelsReadWhole = 250'000'000;
    // An embedded preview whose longer side is below this is a placeholder
    // of the camera's (an 8 x 8 stand-in), never a picture worth scaling up.
    static constexpr std::int64_t kMinPreviewSide = 64;

private:
    struct Impl;
    explicit ImageSource(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};
