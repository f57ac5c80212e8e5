/*
 * Produces small image files for tests, with pixel values computed from coordinates so that each
 * run draws the same picture. JPEG and PNG bytes come from Qt, and the DNGs are written tag by tag
 * with libtiff. Dates reach JPEG and DNG files in a second pass that reopens the finished file
 * with Exiv2, while the HEIC gets its EXIF block before it is first written.
 */
#include "support/ImageFixtures.h"

#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <exiv2/exiv2.hpp>
#include <libheif/heif.h>
#include <tiffio.h>

#include <vector>

namespace ImageFixtures {
namespace {

// The colour depends only on the position and wraps at 256: pixel (10, 5) gets red 370 % 256 =
// 114, green 265 % 256 = 9 and blue 165.
QByteArray encoded(int width, int height, const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

void fill(Exiv2::ExifData& exif, const ExifDates& dates) {
    if (dates.original)
        exif["Exif.Photo.DateTimeOriginal"] = dates.original->toStdString();
    if (dates.digitized)
        exif["Exif.Photo.DateTimeDigitized"] = dates.digitized->toStdString();
    // Set even when both dates are absent, so the EXIF block is never empty.
    exif["Exif.Image.Make"] = std::string("Velmorine Test");
}

} // namespace

QByteArray jpegBytes(int width, int height) { return encoded(width, height, "JPEG"); }
QByteArray pngBytes(int width, int height) { return encoded(width, height, "PNG"); }

bool writeExifDates(const QString& path, const ExifDates& dates) {
    try {
        // Lets Exiv2 open ISO media files such as HEIC.
        Exiv2::enableBMFF(true);
        auto image = Exiv2::ImageFactory::open(QFile::encodeName(path).toStdString());
        image->readMetadata();
        // Starts from the tags already in the file, because setExifData replaces the whole set and
        // a fresh one would drop them.
        Exiv2::ExifData exif = image->exifData();
        fill(exif, dates);
        image->setExifData(exif);
        image->writeMetadata();
        return true;
    } catch (const std::exception&) {
        // Exiv2 reports an unknown format or an unwritable file by throwing, and its errors derive
        // from std::exception.
        return false;
    }
}

QString writeJpeg(const QString& root, const QString& name, const ExifDates& dates) {
    const QString path = TestSupport::writeFile(root, name, jpegBytes());
    // Without dates the file is not reopened, so it stays free of EXIF, the make tag included.
    if (dates.original || dates.digitized)
        writeExifDates(path, dates);
    return path;
}

QString writeDng(const QString& root, const QString& name, const ExifDates& dates) {
    const QString path = TestSupport::writeFile(root, name, QByteArray());
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return path;
    const uint32_t size = 8;
    static const uint8_t dngVersion[4] = {1, 4, 0, 0};
    TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, 0);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, size);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, size);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Velmorine");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Test DNG");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, dngVersion);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Velmorine Test DNG");
    // As many rows per strip as the image has puts all 192 bytes (8 x 8 x 3) in one strip.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, size);
    std::vector<uint8_t> row(size * 3);
    for (uint32_t y = 0; y < size; ++y) {
        for (uint32_t x = 0; x < size * 3; ++x)
            row[x] = static_cast<uint8_t>((x * 29 + y * 7) % 256);
        TIFFWriteScanline(tiff, row.data(), y, 0);
    }
    // Closing writes out the directory, so it has to happen before Exiv2 reopens the same path.
    TIFFClose(tiff);
    if (dates.original || dates.digitized)
        writeExifDates(path, dates);
    return path;
}

QString writeStrippedDng(const QString& root, const QString& name) {
    const QString path = TestSupport::writeFile(root, name, QByteArray());
    TIFF* tiff = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!tiff)
        return path;
    static const uint8_t dngVersion[4] = {1, 4, 0, 0};
    // Called once per directory, since TIFFWriteDirectory starts the next one with no tags carried
    // over. One strip spans the full height, which is why strip 0 is the only one written below.
    const auto rgb = [tiff](uint32_t width, uint32_t height) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    };
    rgb(8, 8);
    TIFFSetField(tiff, TIFFTAG_MAKE, "Velmorine");
    TIFFSetField(tiff, TIFFTAG_MODEL, "Stripped DNG");
    TIFFSetField(tiff, TIFFTAG_DNGVERSION, dngVersion);
    TIFFSetField(tiff, TIFFTAG_UNIQUECAMERAMODEL, "Velmorine Stripped DNG");
    // A count of 1 makes libtiff link the next directory written as a sub-IFD of this one and fill
    // in the offset, so zero is only a placeholder. It must be set before the first
    // TIFFWriteDirectory.
    uint64_t subIFDs[1] = {0};
    TIFFSetField(tiff, TIFFTAG_SUBIFD, 1, subIFDs);
    std::vector<uint8_t> white(8 * 8 * 3, 255);
    TIFFWriteEncodedStrip(tiff, 0, white.data(), tmsize_t(white.size()));
    TIFFWriteDirectory(tiff);
    // The preview's entry stays; of its data only a few bytes are left.
    rgb(1024, 683);
    // The tags promise 1024 x 683 x 3 = 2098176 bytes, but the strip gets 16. The raw write stores
    // them as they are.
    std::vector<uint8_t> cut(16, 128);
    TIFFWriteRawStrip(tiff, 0, cut.data(), tmsize_t(cut.size()));
    TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    return path;
}

QString writeHeic(const QString& root, const QString& name, const ExifDates& dates) {
    const QString path = root + QLatin1Char('/') + name;
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // Fails when libheif has no HEVC encoder. Only the context exists by then, so it alone is
    // freed, and the empty path tells the caller no file was made.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return {};
    }
    heif_encoder_set_lossy_quality(encoder, 50);
    const int size = 64;
    heif_image* image = nullptr;
    heif_image_create(size, size, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, size, size, 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are found through the stride, which may be larger than the 192 bytes of pixels in a row
    // because libheif can pad them.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size * 3; ++x)
            plane[y * stride + x] = static_cast<uint8_t>((x * 13 + y * 5) % 256);
    heif_image_handle* handle = nullptr;
    bool ok = heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok;
    if (ok) {
        Exiv2::ExifData exif;
        fill(exif, dates);
        Exiv2::Blob blob;
        Exiv2::ExifParser::encode(blob, Exiv2::littleEndian, exif);
        // The EXIF block is attached to the encoded image's handle before the file is written, and
        // if that fails the write is skipped.
        ok = heif_context_add_exif_metadata(context, handle, blob.data(), static_cast<int>(blob.size())).code
              == heif_error_Ok
          && heif_context_write_to_file(context, QFile::encodeName(path).constData()).code == heif_error_Ok;
    }
    // The handle is still null when encoding failed. The other objects are released on both
    // outcomes.
    if (handle)
        heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return ok ? path : QString();
}

} // namespace ImageFixtures
