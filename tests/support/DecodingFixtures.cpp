/*
 * Builds image and video files for decoding tests, so these need no stored samples. Many pictures
 * start from halves, red on the left and blue on the right, and leftColor, rightColor and the two
 * colour predicates read that pattern back after decoding. TIFF-based data shares one path:
 * functions collect Ifd entries, writeTiff works out the offsets and serialises them, and the
 * result is used as it is or wrapped in a JPEG segment or a box. HEIC and video output depend on
 * encoders on the machine and report their absence with an empty array or false.
 */
#include "support/DecodingFixtures.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtEndian>

#include <libheif/heif.h>
#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace ImageFixtures {
namespace {

// A tiny TIFF writer: IFDs with entries; values that do not fit four bytes
// go to a data area after all IFDs.
struct Entry {
    quint16 tag;
    quint16 type;  // 2 ascii, 3 short, 4 long, 5 rational, 10 srational
    quint32 count;
    QByteArray value;  // little-endian bytes
    // At most one of the two indexes is set. An index of 0 or more is a position in the lists
    // given to writeTiff and replaces value with an offset known only once the layout is fixed; -1
    // leaves value as it is.
    int pointsToIfd = -1;   // a long holding the offset of IFD n
    int pointsToBlob = -1;  // a long holding the offset of blob n
};
struct Ifd {
    std::vector<Entry> entries;
};

QByteArray le16(quint16 v) {
    QByteArray b(2, 0);
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le32(quint32 v) {
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// TIFF strings end in a zero byte that is part of the count: a text of 5 characters gives count 6
// and so lands outside the entry.
Entry ascii(quint16 tag, const QByteArray& s) {
    QByteArray v = s + '\0';
    return {tag, 2, quint32(v.size()), v};
}
Entry shortValue(quint16 tag, std::vector<int> values) {
    QByteArray v;
    for (int x : values)
        v += le16(quint16(x));
    return {tag, 3, quint32(values.size()), v};
}
Entry longValue(quint16 tag, quint32 x) { return {tag, 4, 1, le32(x)}; }
Entry rational(quint16 tag, quint32 n, quint32 d) { return {tag, 5, 1, le32(n) + le32(d)}; }
Entry srational(quint16 tag, qint32 n, qint32 d) { return {tag, 10, 1, le32(quint32(n)) + le32(quint32(d))}; }

// Lays out the header, the IFDs (IFD 0 first, chained by nothing: sub-IFDs
// are reached through pointer entries), their out-of-line values and blobs.
QByteArray writeTiff(std::vector<Ifd> ifds, const std::vector<QByteArray>& blobs) {
    std::vector<quint32> ifdOffsets(ifds.size());
    // The header takes 8 bytes. An IFD takes a 2-byte count, 12 bytes an entry and a 4-byte next
    // offset, so one IFD with 2 entries runs from 8 to 38 and the data area starts there.
    quint32 pos = 8;
    for (size_t i = 0; i < ifds.size(); ++i) {
        // TIFF wants the entries in ascending tag order. Sorting must come before the value
        // offsets are gathered, since those are matched to entries by position. ifds is this
        // function's own copy, so the caller's order stays.
        std::sort(ifds[i].entries.begin(), ifds[i].entries.end(),
                  [](const Entry& a, const Entry& b) { return a.tag < b.tag; });
        ifdOffsets[i] = pos;
        pos += 2 + 12 * quint32(ifds[i].entries.size()) + 4;
    }
    // Out-of-line values.
    QByteArray data;
    std::vector<std::vector<quint32>> valueOffsets(ifds.size());
    for (size_t i = 0; i < ifds.size(); ++i) {
        for (const Entry& e : ifds[i].entries) {
            if (e.value.size() > 4) {
                valueOffsets[i].push_back(pos + quint32(data.size()));
                data += e.value;
                // Padding keeps the next offset even, as TIFF asks of value offsets; pos is even
                // already, being a sum of even parts.
                if (data.size() % 2)
                    data += '\0';
            } else {
                valueOffsets[i].push_back(0);
            }
        }
    }
    std::vector<quint32> blobOffsets;
    for (const QByteArray& blob : blobs) {
        // Blobs follow the values in the same data area, in list order, so the last blob ends the
        // file, save for a padding byte if its length is odd.
        blobOffsets.push_back(pos + quint32(data.size()));
        data += blob;
        if (data.size() % 2)
            data += '\0';
    }
    QByteArray out = QByteArray("II") + le16(42) + le32(ifdOffsets[0]);
    for (size_t i = 0; i < ifds.size(); ++i) {
        out += le16(quint16(ifds[i].entries.size()));
        for (size_t j = 0; j < ifds[i].entries.size(); ++j) {
            const Entry& e = ifds[i].entries[j];
            out += le16(e.tag) + le16(e.type) + le32(e.count);
            if (e.pointsToIfd >= 0) {
                out += le32(ifdOffsets[size_t(e.pointsToIfd)]);
            } else if (e.pointsToBlob >= 0) {
                out += le32(blobOffsets[size_t(e.pointsToBlob)]);
            } else if (e.value.size() > 4) {
                out += le32(valueOffsets[i][j]);
            } else {
                QByteArray v = e.value;
                // Values shorter than four bytes sit at the front of the field and are filled up
                // with zeros, so a short 6 becomes 06 00 00 00.
                v.append(4 - v.size(), '\0');
                out += v;
            }
        }
        out += le32(0);
    }
    return out + data;
}

// Only fields that are set are written, so a test can leave a tag out altogether. The order of the
// pushes does not matter, because writeTiff sorts.
void addExifFields(Ifd& ifd0, Ifd& exifIfd, const Exif& exif) {
    if (exif.make)
        ifd0.entries.push_back(ascii(0x010F, *exif.make));
    if (exif.model)
        ifd0.entries.push_back(ascii(0x0110, *exif.model));
    if (exif.orientation)
        ifd0.entries.push_back(shortValue(0x0112, {*exif.orientation}));
    if (exif.exposureTime)
        exifIfd.entries.push_back(rational(0x829A, exif.exposureTime->first, exif.exposureTime->second));
    if (exif.fNumber)
        exifIfd.entries.push_back(rational(0x829D, exif.fNumber->first, exif.fNumber->second));
    if (!exif.iso.empty())
        exifIfd.entries.push_back(shortValue(0x8827, exif.iso));
    if (exif.exposureBias)
        exifIfd.entries.push_back(srational(0x9204, exif.exposureBias->first, exif.exposureBias->second));
    if (exif.focalLength)
        exifIfd.entries.push_back(rational(0x920A, exif.focalLength->first, exif.focalLength->second));
    if (exif.lensModel)
        exifIfd.entries.push_back(ascii(0xA434, *exif.lensModel));
}

QColor sample(const QImage& image, double fx) {
    return image.pixelColor(int(image.width() * fx), image.height() / 2);
}

} // namespace

QImage halves(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, width / 2, height, QColor(220, 20, 20));
    p.fillRect(width / 2, 0, width - width / 2, height, QColor(20, 20, 220));
    return image;
}

QByteArray jpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", quality);
    return bytes;
}

QByteArray jpegWithExif(const QImage& image, const Exif& exif, int quality) {
    const QByteArray plain = jpeg(image, quality);
    std::vector<Ifd> ifds(1);
    if (exif.exifIfd) {
        ifds.emplace_back();
        Entry pointer = longValue(0x8769, 0);
        pointer.pointsToIfd = 1;
        ifds[0].entries.push_back(pointer);
        addExifFields(ifds[0], ifds[1], exif);
    } else {
        // Without the sub-IFD, the fields meant for it go into an Ifd that is thrown away; only
        // those of IFD 0 reach the file.
        Ifd unused;
        addExifFields(ifds[0], unused, exif);
    }
    const QByteArray tiff = writeTiff(ifds, {});
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray app1 = QByteArray("\xFF\xE1", 2);
    QByteArray length(2, 0);
    // The segment length counts its own two bytes but not the marker, and is big-endian whatever
    // the TIFF inside uses. Its 16 bits limit the payload to 65533 bytes.
    qToBigEndian(quint16(payload.size() + 2), length.data());
    app1 += length + payload;
    // Qt writes a JFIF APP0 first; EXIF goes right after the start marker.
    return plain.left(2) + app1 + plain.mid(2);
}

QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           std::optional<int> orientation, const RawLayout& layout);

QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           std::optional<int> orientation) {
    return dngWithPreviews(sensorWidth, sensorHeight, previews, orientation, RawLayout{});
}

QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           const RawLayout& layout) {
    return dngWithPreviews(sensorWidth, sensorHeight, previews, std::nullopt, layout);
}

// IFD 0 describes the sensor image, each preview gets an IFD of its own, and the raw strip is
// optional. The SubIFDs array is filled in after writeTiff has run, as an Entry can point to one
// IFD but not to several.
QByteArray dngWithPreviews(int sensorWidth, int sensorHeight, const std::vector<QImage>& previews,
                           std::optional<int> orientation, const RawLayout& layout) {
    std::vector<Ifd> ifds(1);
    std::vector<QByteArray> blobs;
    // This reference holds only until the preview loop grows ifds; the code after the loop indexes
    // ifds[0] afresh.
    Ifd& main = ifds[0];
    main.entries.push_back(longValue(0x00FE, 0));
    main.entries.push_back(longValue(0x0100, quint32(sensorWidth)));
    main.entries.push_back(longValue(0x0101, quint32(sensorHeight)));
    main.entries.push_back(ascii(0x010F, "Velmorine"));
    main.entries.push_back(ascii(0x0110, "Fixture DNG"));
    if (orientation)
        main.entries.push_back(shortValue(0x0112, {*orientation}));
    main.entries.push_back({0xC612, 1, 4, QByteArray("\x01\x04\x00\x00", 4)});  // DNGVersion 1.4
    if (!previews.empty()) {
        // Four zero bytes a preview: one fits inside the entry, two or more go to the data area.
        // The patch at the end relies on the same split.
        QByteArray offsets;
        for (size_t i = 0; i < previews.size(); ++i)
            offsets += le32(0);
        // SubIFDs: patched below once the layout is known; written as IFD pointers.
        main.entries.push_back({0x014A, 4, quint32(previews.size()), offsets});
    }
    for (size_t i = 0; i < previews.size(); ++i) {
        const QImage& preview = previews[i];
        Ifd sub;
        const QByteArray bytes = jpeg(preview, 90);
        sub.entries.push_back(longValue(0x00FE, 1));
        sub.entries.push_back(longValue(0x0100, quint32(preview.width())));
        sub.entries.push_back(longValue(0x0101, quint32(preview.height())));
        sub.entries.push_back(shortValue(0x0103, {7}));
        const bool pastEnd = std::find(layout.previewsPastEnd.begin(), layout.previewsPastEnd.end(), int(i))
            != layout.previewsPastEnd.end();
        // A preview listed in previewsPastEnd gets an offset near 2 GiB, and its JPEG is left out
        // of the blobs; its length entry still gives the size the JPEG would have had.
        Entry offset = longValue(0x0201, pastEnd ? 0x7FFF0000u : 0u);
        if (!pastEnd) {
            offset.pointsToBlob = int(blobs.size());
            blobs.push_back(bytes);
        }
        sub.entries.push_back(offset);
        sub.entries.push_back(longValue(0x0202, quint32(bytes.size())));
        ifds.push_back(sub);
    }
    if (layout.storedSensorBytes) {
        // Last in the file, so a short strip really ends the file.
        const qint64 whole = qint64(sensorWidth) * sensorHeight * 2;
        ifds[0].entries.push_back(shortValue(0x0102, {16}));
        ifds[0].entries.push_back(shortValue(0x0103, {1}));
        ifds[0].entries.push_back(shortValue(0x0106, {32803}));
        ifds[0].entries.push_back(shortValue(0x0115, {1}));
        ifds[0].entries.push_back(longValue(0x0116, quint32(sensorHeight)));
        Entry strip = longValue(0x0111, 0);
        strip.pointsToBlob = int(blobs.size());
        ifds[0].entries.push_back(strip);
        // The declared length is the full one even if fewer bytes follow: 100 by 80 declares
        // 16000, and storedSensorBytes of 1000 leaves a strip cut off after 1000.
        ifds[0].entries.push_back(longValue(0x0117, quint32(whole)));
        ifds[0].entries.push_back(shortValue(0x828D, {2, 2}));
        ifds[0].entries.push_back({0x828E, 1, 4, QByteArray("\x00\x01\x01\x02", 4)});
        ifds[0].entries.push_back(shortValue(0xC61D, {4095}));  // WhiteLevel
        QByteArray sensor(int(std::min(whole, *layout.storedSensorBytes)), '\0');
        for (int b = 0; b + 1 < sensor.size(); b += 2)
            qToLittleEndian(quint16(1200), sensor.data() + b);
        blobs.push_back(sensor);
    }
    QByteArray out = writeTiff(ifds, blobs);
    if (!previews.empty()) {
        // Fill the SubIFDs array with the offsets of IFDs 1..n.
        const quint32 ifd0 = qFromLittleEndian<quint32>(out.constData() + 4);
        const quint16 count = qFromLittleEndian<quint16>(out.constData() + ifd0);
        std::vector<quint32> subOffsets;
        // Repeats writeTiff's arithmetic, so the two must change together. With two previews, no
        // orientation and no raw strip, IFD 0 has 7 entries and ends at 98, where IFD 1 starts;
        // its 6 entries take 78 bytes, so IFD 2 starts at 176.
        quint32 pos = ifd0 + 2 + 12 * count + 4;
        for (size_t i = 1; i < ifds.size(); ++i) {
            subOffsets.push_back(pos);
            pos += 2 + 12 * quint32(ifds[i].entries.size()) + 4;
        }
        // The entry is searched by tag in the finished bytes, because writeTiff sorted its own
        // copy and the position in ifds[0] need not match.
        for (quint16 e = 0; e < count; ++e) {
            const char* entry = out.constData() + ifd0 + 2 + 12 * e;
            if (qFromLittleEndian<quint16>(entry) != 0x014A)
                continue;
            // The value field is 8 bytes into the entry. A single offset is stored right there;
            // for more, the field holds the place of the array.
            quint32 at = ifd0 + 2 + 12 * e + 8;
            if (subOffsets.size() > 1)
                at = qFromLittleEndian<quint32>(entry + 8);
            for (size_t i = 0; i < subOffsets.size(); ++i)
                qToLittleEndian(subOffsets[i], out.data() + at + 4 * i);
        }
    }
    return out;
}

// Writes a one-bit greyscale image whose pixels are all zero, without ever holding the unpacked
// image, so very large dimensions cost little memory.
QByteArray blackPng(int width, int height) {
    auto chunk = [](const char* type, const QByteArray& data) {
        // The checksum covers type and data; the length in front counts the data alone.
        QByteArray body = QByteArray(type, 4) + data;
        QByteArray out(4, 0);
        qToBigEndian(quint32(data.size()), out.data());
        QByteArray crc(4, 0);
        qToBigEndian(quint32(crc32(0, reinterpret_cast<const Bytef*>(body.constData()), uInt(body.size()))), crc.data());
        return out + body + crc;
    };
    QByteArray header(13, 0);
    qToBigEndian(quint32(width), header.data());
    qToBigEndian(quint32(height), header.data() + 4);
    header[8] = 1;  // bit depth
    header[9] = 0;  // greyscale
    // Rows of a filter byte and zero bits, deflated as they are made.
    const QByteArray row(1 + (width + 7) / 8, 0);
    z_stream z{};
    deflateInit(&z, Z_BEST_COMPRESSION);
    QByteArray compressed;
    char buffer[65536];
    // One pass more than there are rows: the last feeds nothing and asks deflate to finish the
    // stream.
    for (int y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
        z.avail_in = last ? 0 : uInt(row.size());
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves room.
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(buffer, qsizetype(sizeof buffer - z.avail_out));
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", compressed)
        + chunk("IEND", {});
}

// Gives an empty array if the library has no HEVC encoder or if encoding or writing fails. Past
// the encoder check there is a single way out, so the objects are released together at the end.
QByteArray heic(const QImage& source) {
    const QImage rgb = source.convertToFormat(QImage::Format_RGB888);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return {};
    }
    heif_encoder_set_lossy_quality(encoder, 80);
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Copied row by row because the plane's stride may be wider than the 3 bytes a pixel of the
    // picture, and QImage pads its own rows too.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
    heif_image_handle* handle = nullptr;
    QByteArray bytes;
    if (heif_context_encode_image(context, image, encoder, nullptr, &handle).code == heif_error_Ok) {
        heif_writer writer{};
        writer.writer_api_version = 1;
        writer.write = [](heif_context*, const void* data, size_t size, void* out) {
            static_cast<QByteArray*>(out)->append(static_cast<const char*>(data), qsizetype(size));
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        if (heif_context_write(context, &writer, &bytes).code != heif_error_Ok)
            bytes.clear();
    }
    if (handle)
        heif_image_handle_release(handle);
    heif_image_release(image);
    heif_encoder_release(encoder);
    heif_context_free(context);
    return bytes;
}

// The major brand is bytes 8 to 11 of a file whose first box is ftyp. A shorter file, another
// first box or a brand not of four bytes leaves the data as it came.
QByteArray withMajorBrand(QByteArray file, const QByteArray& brand) {
    if (file.size() >= 12 && file.mid(4, 4) == "ftyp" && brand.size() == 4)
        file.replace(8, 4, brand);
    return file;
}

namespace {

QByteArray be16(quint16 v) {
    QByteArray b(2, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray be32(quint32 v) {
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}
// The size field counts its own 8-byte header: a 16-byte payload gives 24.
QByteArray box(const char* type, const QByteArray& payload) {
    return be32(quint32(8 + payload.size())) + QByteArray(type, 4) + payload;
}
QByteArray uuidBox(const char* uuid16, const QByteArray& payload) {
    return be32(quint32(24 + payload.size())) + QByteArray("uuid", 4) + QByteArray(uuid16, 16) + payload;
}

} // namespace

QByteArray cr3WithPreview(const QImage& preview, const QImage& thumbnail, std::optional<int> orientation) {
    return cr3WithPreviewJpeg(jpeg(preview, 90), preview.size(), thumbnail, orientation);
}

// Takes the preview as finished bytes with its size stated apart, so a caller can store data that
// is no valid JPEG or that disagrees with the stated size. The result chains ftyp, moov with
// metadata and thumbnail, the preview box and a token mdat.
QByteArray cr3WithPreviewJpeg(const QByteArray& previewJpeg, const QSize& previewSize, const QImage& thumbnail,
                              std::optional<int> orientation) {
    // CMT1 is a whole little-endian TIFF holding IFD0.
    std::vector<Ifd> ifds(1);
    ifds[0].entries.push_back(longValue(0x0100, quint32(previewSize.width() * 4)));
    ifds[0].entries.push_back(longValue(0x0101, quint32(previewSize.height() * 4)));
    ifds[0].entries.push_back(ascii(0x010F, "Canon"));
    ifds[0].entries.push_back(ascii(0x0110, "Canon EOS R6"));
    if (orientation)
        ifds[0].entries.push_back(shortValue(0x0112, {*orientation}));
    const QByteArray cmt1 = writeTiff(ifds, {});
    const QByteArray thumbJpeg = jpeg(thumbnail, 85);
    const QByteArray thmb = box("THMB", QByteArray(4, '\0') + be16(quint16(thumbnail.width()))
                                          + be16(quint16(thumbnail.height())) + be32(quint32(thumbJpeg.size()))
                                          + be16(1) + be16(0) + thumbJpeg);
    const QByteArray canon = uuidBox("\x85\xC0\xB6\x87\x82\x0F\x11\xE0\x81\x11\xF4\xCE\x46\x2B\x6A\x48",
                                     box("CNCV", QByteArray("CanonCR3_001/00.09.00/00.00.00")) + box("CMT1", cmt1)
                                         + thmb);
    const QByteArray moov = box("moov", canon);
    const QByteArray prvw = box("PRVW", QByteArray(4, '\0') + be16(1) + be16(quint16(previewSize.width()))
                                          + be16(quint16(previewSize.height())) + be16(1)
                                          + be32(quint32(previewJpeg.size())) + previewJpeg);
    const QByteArray previewBox = uuidBox("\xEA\xF4\x2B\x5E\x1C\x98\x4B\x88\xB9\xFB\xB7\xDC\x40\x6E\x4D\x16",
                                          QByteArray(8, '\0') + prvw);
    const QByteArray ftyp = box("ftyp", QByteArray("crx ") + be32(1) + QByteArray("crx isom"));
    return ftyp + moov + previewBox + box("mdat", QByteArray(16, '\0'));
}

// A sixth in from either side keeps the sample clear of the seam in the middle, where lossy coding
// mixes the colours.
QColor leftColor(const QImage& image) { return sample(image, 1.0 / 6); }
QColor rightColor(const QImage& image) { return sample(image, 5.0 / 6); }
// halves draws 220 against 20; the wide limits leave room for compression. A mix with both
// channels high passes neither test.
bool isReddish(const QColor& c) { return c.red() > 150 && c.blue() < 100; }
bool isBluish(const QColor& c) { return c.blue() > 150 && c.red() < 100; }

// Returns false if ffmpeg is absent, fails or takes longer than 30 seconds; a rotated clip takes
// two runs, each with its own limit.
bool writeVideo(const QString& path, int width, int height, int rotation) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                     QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                     QStringLiteral("color=c=red:size=%1x%2:rate=10,drawbox=x=%3:y=0:w=%3:h=%2:color=blue:t=fill")
                         .arg(width).arg(height).arg(width / 2),
                     QStringLiteral("-t"), QStringLiteral("1"), QStringLiteral("-c:v"), QStringLiteral("mpeg4"),
                     QStringLiteral("-q:v"), QStringLiteral("3")};
    auto run = [&ffmpeg](const QStringList& arguments) {
        QProcess process;
        process.start(ffmpeg, arguments);
        return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
            && process.exitCode() == 0;
    };
    if (rotation == 0)
        return run(args << path);
    // The display matrix is only written when the stream is copied.
    const QString plain = path + QStringLiteral(".plain.mp4");
    // The copy runs only if the first clip was written, and the helper file is removed either way.
    const bool ok = run(args << plain)
        && run({QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-i"), plain,
                QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-metadata:s:v:0"),
                QStringLiteral("rotate=%1").arg(rotation), path});
    QFile::remove(plain);
    return ok;
}

// The filter chain draws at an even size of at least 16 and then scales: a clip of 1 by 64 is
// drawn as 16 by 64 and squeezed to one column.
bool writeEncodedVideo(const QString& path, int width, int height, const QString& encoder,
                       const QString& pixelFormat, int framesPerSecond, int seconds) {
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        return false;
    // The colour source rounds subsampled sizes to even numbers, so the
    // frame is drawn at an even size and scaled to the one asked for.
    const QString source = QStringLiteral("color=c=red:size=%1x%2:rate=%7,drawbox=x=%3:y=0:w=%3:h=%2:color=blue:t=fill,"
                                          "scale=%4:%5,format=%6")
                               .arg(std::max(16, width + width % 2)).arg(std::max(16, height + height % 2))
                               .arg(std::max(16, width + width % 2) / 2)
                               .arg(width).arg(height).arg(pixelFormat).arg(framesPerSecond);
    QStringList args{QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"), QStringLiteral("-f"),
                     QStringLiteral("lavfi"), QStringLiteral("-i"), source, QStringLiteral("-t"), QString::number(seconds),
                     QStringLiteral("-c:v"), encoder};
    if (encoder == QStringLiteral("libx265"))
        args << QStringLiteral("-x265-params") << QStringLiteral("log-level=none");
    QProcess process;
    process.start(ffmpeg, args << path);
    // An exit code of 0 alone is not enough: an empty file also counts as failure.
    return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0
        && QFile(path).size() > 0;
}

} // namespace ImageFixtures
