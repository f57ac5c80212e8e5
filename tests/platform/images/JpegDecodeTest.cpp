/*
 * Checks the scaled JPEG decoder from four sides: the size arithmetic alone, real decodes at those
 * sizes, damaged or oversized input, and the search for an EXIF block. The pictures are red on the
 * left and blue on the right, so swapped channels or halves show in the sampled colours. The
 * decode test takes its expected sizes from scaledSize, so it shows that the two agree; the
 * numbers themselves are pinned by the table.
 */
#include "platform/images/JpegDecode.h"

#include "support/DecodingFixtures.h"

#include <gtest/gtest.h>

using namespace ImageFixtures;

namespace {

const uchar* bytes(const QByteArray& data) { return reinterpret_cast<const uchar*>(data.constData()); }

} // namespace

// The smallest of libjpeg-turbo's eighths whose longer side still reaches
// the request; never larger than stored.
TEST(JpegDecode, ScaleIsTheSmallestAtOrAboveTheRequest) {
    struct Case {
        QSize stored;
        int request;
        // Both sides are rounded up: 1620 * 3/8 is 607.5 and becomes 608, while 1080 * 3/8 is
        // exactly 405.
        QSize expected;
    } cases[] = {
        {{1620, 1080}, 440, {608, 405}},    // 3/8 (1/4 would be 405)
        {{1620, 1080}, 608, {608, 405}},    // exactly reached
        {{1620, 1080}, 609, {810, 540}},    // one pixel more: 1/2
        {{1620, 1080}, 1000, {1013, 675}},  // 5/8
        {{1620, 1080}, 100, {203, 135}},    // an eighth is the smallest there is
        {{1080, 1620}, 440, {405, 608}},    // the longer side decides
        {{1620, 1080}, 1620, {1620, 1080}},
        {{1620, 1080}, 5000, {1620, 1080}},  // never scaled up
        {{1620, 1080}, 0, {1620, 1080}},
        {{63, 40}, 440, {63, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(JpegDecode::scaledSize(c.stored, c.request), c.expected);
    }
}

TEST(JpegDecode, DecodesAtThatScaleKeepingTheColours) {
    const QByteArray data = jpeg(halves(1620, 1080), 90);
    // A request of 0 asks for the stored size; the last argument caps the pixels, here at about
    // 1.07 billion.
    EXPECT_EQ(JpegDecode::decodeScaled(bytes(data), size_t(data.size()), 0, 1 << 30).size(), QSize(1620, 1080));
    for (int request : {440, 1000, 3000}) {
        SCOPED_TRACE(request);
        const QImage image = JpegDecode::decodeScaled(bytes(data), size_t(data.size()), request, 1 << 30);
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), JpegDecode::scaledSize({1620, 1080}, request));
        EXPECT_EQ(image.format(), QImage::Format_RGB32);
        EXPECT_TRUE(isReddish(leftColor(image)));
        EXPECT_TRUE(isBluish(rightColor(image)));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 255);
    }
}

TEST(JpegDecode, BadDataGivesNothingAndDamageWhatWasDecoded) {
    const QByteArray good = jpeg(halves(640, 480));
    QByteArray huge = good;
    // The baseline frame header is marker (2 bytes), length (2), precision (1), then height and
    // width as big-endian 16-bit values, so the four bytes written below start at offset 5. 0xEA60
    // is 60000, and 60000 * 60000 = 3.6 billion passes the cap of 1 << 30.
    const int sof = huge.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(sof, 0);
    huge[sof + 5] = char(0xEA);  // 60000 x 60000
    huge[sof + 6] = char(0x60);
    huge[sof + 7] = char(0xEA);
    huge[sof + 8] = char(0x60);
    struct Case {
        const char* name;
        QByteArray data;
        bool expectImage;
    } cases[] = {
        {"empty", QByteArray(), false},
        {"text", "not a jpeg at all", false},
        {"header cut", good.left(60), false},
        {"more pixels than allowed", huge, false},
        {"cut in the image data", good.left(good.size() / 2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = JpegDecode::decodeScaled(bytes(c.data), size_t(c.data.size()), 220, 1 << 30);
        EXPECT_EQ(!image.isNull(), c.expectImage);
        if (c.expectImage) {
            // For a request of 220, 2/8 of 640 gives 160 and falls short; 3/8 gives 240.
            EXPECT_EQ(image.size(), QSize(240, 180));  // 3/8
        }
    }
}

TEST(JpegDecode, FindsTheExifBlock) {
    Exif exif;
    exif.orientation = 6;
    const QByteArray with = jpegWithExif(halves(64, 48), exif);
    const auto block = JpegDecode::exifBlock(bytes(with), size_t(with.size()));
    ASSERT_TRUE(block);
    // The returned offset is that of the TIFF header, so the six-byte EXIF marker sits just before
    // it.
    EXPECT_EQ(with.mid(qsizetype(block->first) - 6, 6), QByteArray("Exif\0\0", 6));
    EXPECT_TRUE(with.mid(qsizetype(block->first), 2) == "II" || with.mid(qsizetype(block->first), 2) == "MM");
    EXPECT_LE(block->first + block->second, size_t(with.size()));

    const QByteArray plain = jpeg(halves(64, 48));
    EXPECT_FALSE(JpegDecode::exifBlock(bytes(plain), size_t(plain.size())));
    // A segment length running past the end is no block.
    EXPECT_FALSE(JpegDecode::exifBlock(bytes(with), 30));
    EXPECT_FALSE(JpegDecode::exifBlock(bytes(QByteArray("\xFF\xD8", 2)), 2));
}
