/*
 * Checks which picture the thumbnail readers give for a file, at what size and which way up, and
 * when they give none. Apart from two tests of plain size rules, each test writes fixture files
 * into a temporary directory, calls the readers directly, through decodeAsyncAndWait or both, and
 * compares sizes and colours. The halves fixture is red on the left and blue on the right, so
 * sampling two opposite sides shows how a picture was turned. The loader takes points and a scale:
 * 220 at 2.0 asks for 440 px on the longer side.
 */
#include "library/ThumbnailLoader.h"

#include "platform/images/ThumbnailService.h"
#include "support/DecodingFixtures.h"
#include "support/ImageFixtures.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>

using namespace ImageFixtures;
using TestSupport::waitUntil;
using TestSupport::writeFile;

namespace {

// Samples a sixth of the way in from the edge, well clear of the middle where the two colours
// meet: in a 200 x 300 picture the top sample is at (100, 50) and the bottom one at (100, 250).
QColor topColor(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() / 6); }
QColor bottomColor(const QImage& image) { return image.pixelColor(image.width() / 2, image.height() * 5 / 6); }

// Overwrites the size in a baseline JPEG's frame header and leaves the image data alone, so the
// header claims more than the file holds. After the two marker bytes come two of length and one of
// precision, which puts the height at offset 5 and the width at 7, high byte first: 60000 is
// 0xEA60, written as EA 60. Without such a header the result is empty.
QByteArray withJpegSize(QByteArray jpegBytes, int width, int height) {
    const int sof = jpegBytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0)
        return {};
    jpegBytes[sof + 5] = char(height >> 8);
    jpegBytes[sof + 6] = char(height & 0xFF);
    jpegBytes[sof + 7] = char(width >> 8);
    jpegBytes[sof + 8] = char(width & 0xFF);
    return jpegBytes;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Runs the asynchronous chain and waits for its one answer.
QImage decodeAsyncAndWait(const QString& path, double size) {
    // A count rather than a flag, so that a second answer can be told from the first.
    std::atomic<int> answers{0};
    QImage result;
    ThumbnailLoader::decodeAsync(path, size, true, 2.0, [&](QImage image) {
        result = image;
        ++answers;
    });
    EXPECT_TRUE(waitUntil([&] { return answers.load() > 0; }, 20000));
    // Leaves time for a surplus answer to arrive before the count is compared.
    TestSupport::spin(20);
    EXPECT_EQ(answers.load(), 1);
    return result;
}

} // namespace

TEST(ThumbnailDecoding, ClampOnlyShrinks) {
    const QImage big(6000, 4000, QImage::Format_RGB32);
    // The pixels are never filled in, as only sizes and identity are compared here. The height is
    // 4000 * 440 / 6000 = 293.3, so 293.
    const QImage clamped = ThumbnailLoader::clampedCGImage(big, 440);
    EXPECT_EQ(clamped.size(), QSize(440, 293));
    const QImage small(400, 300, QImage::Format_RGB32);
    // Equal cache keys mean that both images share the same pixel data: a picture that already
    // fits comes back as it is, not as a copy. A bound of 0 likewise leaves it alone.
    EXPECT_EQ(ThumbnailLoader::clampedCGImage(small, 440).cacheKey(), small.cacheKey());
    EXPECT_EQ(ThumbnailLoader::clampedCGImage(small, 0).cacheKey(), small.cacheKey());
    // The height would be 10 / 1000 = 0.01 px; it is held at 1, since an image with a side of 0
    // would be null.
    EXPECT_EQ(ThumbnailLoader::clampedCGImage(QImage(1000, 10, QImage::Format_RGB32), 1).size(), QSize(1, 1));
}

TEST(ThumbnailDecoding, LargestEmbeddedPreviewRule) {
    using P = std::vector<EmbeddedPreviewSize>;
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{}), std::nullopt);
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{0, 0}, {100, 0}}), std::nullopt);
    // Area decides: 1616 x 1080 beats 160 x 120, and 0 x 5000 has no area despite its long side.
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{160, 120}, {1616, 1080}, {0, 5000}}), 1);
    // Both later entries have an area of 20,000, so the tie goes to index 1.
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{10, 10}, {200, 100}, {100, 200}}), 1);  // lower wins
    // A camera's 8 x 8 stand-in is no picture; the longer side decides.
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{8, 8}}), std::nullopt);
    // 63 x 63 has far more area than the 64 x 8 accepted below, but neither of its sides reaches
    // 64.
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{63, 63}, {8, 8}}), std::nullopt);
    EXPECT_EQ(ThumbnailLoader::bestEmbeddedPreviewIndex(P{{8, 8}, {64, 8}}), 1);
    // The result holds indices, largest area first. The two entries of 19,200 pixels keep their
    // order, 0 before 3, and the 8 x 8 one is dropped.
    EXPECT_EQ(ThumbnailLoader::usableEmbeddedPreviews(P{{160, 120}, {8, 8}, {1616, 1080}, {120, 160}}),
              (std::vector<int>{2, 0, 3}));
    EXPECT_EQ(ThumbnailLoader::requestPixelSize(220, 2), 440);
    // 0.25 * 2 is 0.5 and comes out as 1, so even a tiny request asks for a pixel.
    EXPECT_EQ(ThumbnailLoader::requestPixelSize(0.25, 2), 1);
    EXPECT_EQ(ThumbnailLoader::requestPixelSize(100.25, 2), 201);  // halves away from zero
    // Only the name counts, in either case of letters; these paths need not exist.
    EXPECT_TRUE(ThumbnailLoader::isRawFile("/a/B.NEF"));
    EXPECT_TRUE(ThumbnailLoader::isRawFile("/a/b.3fr"));
    EXPECT_FALSE(ThumbnailLoader::isRawFile("/a/b.jpg"));
}

TEST(ThumbnailDecoding, JpegOrientationComesOutUpright) {
    QTemporaryDir dir;
    for (int orientation : {1, 6, 8, 3}) {
        Exif exif;
        exif.orientation = orientation;
        const QString path = writeFile(dir.path(), QStringLiteral("o%1.jpg").arg(orientation),
                                       jpegWithExif(halves(600, 400), exif));
        // 150 points at scale 2 ask for 300 px, so 600 x 400 becomes 300 x 200, and the quarter
        // turns 6 and 8 swap the sides to 200 x 300.
        const QImage image = ThumbnailLoader::loadImageIOGeneratedThumbnail(path, 150, 2.0);
        ASSERT_FALSE(image.isNull()) << orientation;
        switch (orientation) {
        case 1:
            EXPECT_EQ(image.size(), QSize(300, 200));
            EXPECT_TRUE(isReddish(leftColor(image)));
            break;
        // A half turn keeps the shape, so only the colours can show it: the stored right side is
        // now on the left.
        case 3:
            EXPECT_EQ(image.size(), QSize(300, 200));
            EXPECT_TRUE(isBluish(leftColor(image)));
            break;
        case 6:  // turned clockwise: the stored left side is now on top
            EXPECT_EQ(image.size(), QSize(200, 300));
            EXPECT_TRUE(isReddish(topColor(image)));
            EXPECT_TRUE(isBluish(bottomColor(image)));
            break;
        // Turned anticlockwise: the stored left side ends up at the bottom. Its size equals that
        // of case 6, so the colours tell the two apart.
        case 8:
            EXPECT_EQ(image.size(), QSize(200, 300));
            EXPECT_TRUE(isBluish(topColor(image)));
            EXPECT_TRUE(isReddish(bottomColor(image)));
            break;
        }
    }
}

TEST(ThumbnailDecoding, DngGivesItsLargerEmbeddedPreviewUpright) {
    QTemporaryDir dir;
    QImage tiny(160, 120, QImage::Format_RGB32);
    tiny.fill(QColor(20, 200, 20));
    // The small preview comes first and is green, so a reader that simply took the first one would
    // fail both the size and the colour check.
    const QString path = writeFile(dir.path(), "IMG_1.DNG", dngWithPreviews(6000, 4000, {tiny, halves(1616, 1080)}));
    const QImage thumb = ThumbnailLoader::loadLargestEmbeddedPreview(path, 220, 2.0);
    ASSERT_FALSE(thumb.isNull());
    EXPECT_EQ(thumb.size(), QSize(440, 294));
    EXPECT_TRUE(isReddish(leftColor(thumb)));
    // Asks for 2000 px, more than the preview has: it comes at its own size and is not enlarged.
    const QImage full = ThumbnailLoader::loadLargestEmbeddedPreview(path, 1000, 2.0);
    EXPECT_EQ(full.size(), QSize(1616, 1080));
    EXPECT_EQ(ThumbnailLoader::loadFastPreview(path, 220, true, 2.0).size(), QSize(440, 294));

    // The orientation given for the DNG applies to its preview too, so 440 x 294 turns into 294 x
    // 440 with the stored left side on top.
    const QString turned = writeFile(dir.path(), "IMG_2.dng", dngWithPreviews(6000, 4000, {halves(1616, 1080)}, 6));
    const QImage upright = ThumbnailLoader::loadLargestEmbeddedPreview(turned, 220, 2.0);
    EXPECT_EQ(upright.size(), QSize(294, 440));
    EXPECT_TRUE(isReddish(topColor(upright)));

    const auto info = ThumbnailLoader::loadExifInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->cameraModel, "Fixture DNG");
}

TEST(ThumbnailDecoding, RawWithoutPreviewFallsThroughToNothing) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), "bare.dng", dngWithPreviews(6000, 4000, {}));
    EXPECT_TRUE(ThumbnailLoader::loadLargestEmbeddedPreview(path, 220, 2.0).isNull());
    EXPECT_TRUE(ThumbnailLoader::loadFastPreview(path, 220, true, 2.0).isNull());
    // Having no picture is still an answer: the helper fails if the callback never comes, so the
    // chain has to report the null image.
    EXPECT_TRUE(decodeAsyncAndWait(path, 220).isNull());
}

// Stripped or damaged RAW files (real headers, a stand-in preview, no sensor
// data) give no picture, so the cell shows its placeholder rather than a
// black or white square a photographer would take for a blank photo.
TEST(ThumbnailDecoding, RawsWithoutAUsablePictureGiveNone) {
    QImage stub(8, 8, QImage::Format_RGB32);
    stub.fill(Qt::white);
    struct Case {
        const char* name;
        int width;
        int height;
        std::vector<QImage> previews;
        // First the bytes of sensor data, then the indices of the previews that point past the end
        // of the file: {2048, {1}} means 2,048 bytes and an unreadable second preview.
        RawLayout layout;
    };
    const Case cases[] = {
        {"stub-only.dng", 6000, 4000, {stub}, {}},
        {"stub-short-data.dng", 4000, 3000, {stub}, {4096, {}}},
        {"stub-no-strip-data.dng", 1200, 800, {stub}, {0, {}}},
        {"preview-past-end.dng", 6000, 4000, {halves(1616, 1080)}, {std::nullopt, {0}}},
        {"preview-past-end.cr2", 6000, 4000, {stub, halves(1616, 1080)}, {2048, {1}}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFile(dir.path(), c.name, dngWithPreviews(c.width, c.height, c.previews, c.layout));
        EXPECT_TRUE(ThumbnailLoader::loadLargestEmbeddedPreview(path, 220, 2.0).isNull());
        EXPECT_TRUE(ThumbnailLoader::loadFastPreview(path, 220, true, 2.0).isNull());
        EXPECT_TRUE(decodeAsyncAndWait(path, 220).isNull());
    }
}

// Under 64 px on its longer side a picture is a stand-in, whichever reader
// decoded it: the cell, the strip and the viewer show their placeholder. A
// larger picture asked for at less than that still comes.
TEST(ThumbnailDecoding, PicturesUnder64PxAreNoPictureFromAnyReader) {
    QTemporaryDir dir;
    QImage white(8, 8, QImage::Format_RGB32);
    white.fill(Qt::white);
    struct Case {
        const char* name;
        QString path;
        double size;
        QSize expected;  // 0 x 0: no picture
    };
    // The 63 and 64 px rows sit on either side of the limit. The last row shows that the limit is
    // about the source: 200 x 100 is large enough, so a request for 16 px gives 16 x 8.
    const Case cases[] = {
        {"stripped DNG", writeStrippedDng(dir.path(), "stripped.dng"), 220, {0, 0}},
        {"8x8 PNG", writeFile(dir.path(), "tiny.png", png(white)), 220, {0, 0}},
        {"63x40 JPEG", writeFile(dir.path(), "small.jpg", jpeg(halves(63, 40))), 220, {0, 0}},
        {"64x40 JPEG", writeFile(dir.path(), "edge.jpg", jpeg(halves(64, 40))), 220, {64, 40}},
        {"200x100 PNG asked small", writeFile(dir.path(), "wide.png", png(halves(200, 100))), 8, {16, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is asked in pixels, the loader in points with a scale, so 220 points become
        // 440 here.
        const int px = int(c.size * 2);
        // A null QImage has the size 0 x 0, so one comparison covers both the pictures and the
        // missing ones. All four ways in must agree.
        EXPECT_EQ(ThumbnailLoader::loadImageIOGeneratedThumbnail(c.path, c.size, 2.0).size(), c.expected);
        EXPECT_EQ(ThumbnailLoader::loadFastPreview(c.path, c.size, true, 2.0).size(), c.expected);
        EXPECT_EQ(decodeAsyncAndWait(c.path, c.size).size(), c.expected);
        EXPECT_EQ(ThumbnailService::thumbnail(c.path, px, ThumbnailService::Content::photo).size(), c.expected);
    }
}

TEST(ThumbnailDecoding, RawsTakeTheNextPictureThatHolds) {
    QTemporaryDir dir;
    QImage stub(8, 8, QImage::Format_RGB32);
    stub.fill(Qt::white);

    // The largest preview points past the end of the file: the next one.
    const QString next = writeFile(dir.path(), "next.nef",
                                   dngWithPreviews(6000, 4000, {halves(320, 214), halves(1616, 1080)}, {std::nullopt, {1}}));
    const QImage second = decodeAsyncAndWait(next, 220);
    // Less than the 440 px asked for, but the picture is not scaled up.
    EXPECT_EQ(second.size(), QSize(320, 214));
    EXPECT_TRUE(isReddish(leftColor(second)));

    // Whole sensor data beside a stand-in preview: the development.
    const QString whole = writeFile(dir.path(), "whole.dng", dngWithPreviews(240, 160, {stub}, {240 * 160 * 2, {}}));
    const QImage developed = decodeAsyncAndWait(whole, 220);
    ASSERT_FALSE(developed.isNull());
    EXPECT_EQ(std::max(developed.width(), developed.height()), 120);  // half size

    // A preview far below the request gives way to a development, and is
    // still the picture when there is nothing to develop.
    const QString small = writeFile(dir.path(), "small.dng",
                                    dngWithPreviews(1200, 800, {halves(100, 66)}, {1200 * 800 * 2, {}}));
    // The same file answers differently by request. For 2000 px a preview of 100 px is far too
    // small, so the sensor data is developed at half of 1200 x 800; for 440 px the preview will
    // do.
    EXPECT_EQ(decodeAsyncAndWait(small, 1000).size(), QSize(600, 400));
    EXPECT_EQ(decodeAsyncAndWait(small, 220).size(), QSize(100, 66));
    // The same preview without sensor data: the request for 2000 px has nothing better to fall
    // back on.
    const QString onlySmall = writeFile(dir.path(), "only-small.dng", dngWithPreviews(1200, 800, {halves(100, 66)}));
    EXPECT_EQ(decodeAsyncAndWait(onlySmall, 1000).size(), QSize(100, 66));
}

// HEIC as phones write it and with the major brand other encoders write.
TEST(ThumbnailDecoding, HeicWhicheverItsMajorBrand) {
    const QByteArray written = heic(halves(1280, 854));
    if (written.isEmpty())
        GTEST_SKIP() << "libheif has no HEVC encoder here";
    QTemporaryDir dir;
    // The empty entry stands for the file as it was encoded.
    for (const QByteArray& brand : {QByteArray(), QByteArray("mif1")}) {
        SCOPED_TRACE(brand.isEmpty() ? "as written" : brand.constData());
        const QByteArray bytes = brand.isEmpty() ? written : withMajorBrand(written, brand);
        // An ISO media file starts with four bytes of box size and four of box type, so the major
        // brand is at bytes 8 to 11. Checked first, so that a fixture that failed to change can't
        // pass as a second case.
        ASSERT_EQ(bytes.mid(8, 4), brand.isEmpty() ? written.mid(8, 4) : brand);
        const QString path = writeFile(dir.path(), QStringLiteral("IMG_%1.HEIC").arg(QString::fromLatin1(brand)), bytes);
        const QImage image = decodeAsyncAndWait(path, 220);
        // 854 * 440 / 1280 = 293.6, which rounds to 294.
        EXPECT_EQ(image.size(), QSize(440, 294));
        EXPECT_TRUE(isReddish(leftColor(image)));
        EXPECT_TRUE(isBluish(rightColor(image)));
        const auto info = ThumbnailLoader::loadExifInfo(path);
        ASSERT_TRUE(info);
        // The details give the size of the stored picture, not that of the thumbnail.
        EXPECT_EQ(info->pixelWidth, 1280);
    }
}

// A CR3 (ISO media with Canon's boxes): its large preview, upright, and its
// camera from the CMT1 box.
TEST(ThumbnailDecoding, Cr3GivesItsPreview) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), "IMG_0001.CR3", cr3WithPreview(halves(1620, 1080), halves(160, 120)));
    const QImage image = decodeAsyncAndWait(path, 220);
    // 1080 * 440 / 1620 = 293.3, so 293 here, where the DNG preview of 1616 x 1080 gives 294.
    EXPECT_EQ(image.size(), QSize(440, 293));
    EXPECT_TRUE(isReddish(leftColor(image)));
    EXPECT_EQ(ThumbnailLoader::loadLargestEmbeddedPreview(path, 1000, 2.0).size(), QSize(1620, 1080));
    const auto info = ThumbnailLoader::loadExifInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->cameraModel, "Canon EOS R6");

    const QString turned = writeFile(dir.path(), "IMG_0002.CR3", cr3WithPreview(halves(1620, 1080), halves(160, 120), 6));
    const QImage upright = decodeAsyncAndWait(turned, 220);
    EXPECT_EQ(upright.size(), QSize(293, 440));
    EXPECT_TRUE(isReddish(topColor(upright)));
}

// The preview is decoded at the smallest DCT scale at or above the request
// and only then fitted: every request gets exactly its size, never more than
// the preview holds, upright by the RAW file's orientation or else by the
// preview's own; stand-ins below 64 pixels still give way.
TEST(ThumbnailDecoding, Cr3PreviewScaledWhileDecoding) {
    QTemporaryDir dir;
    const QString path = writeFile(dir.path(), "IMG_0010.CR3", cr3WithPreview(halves(1620, 1080), halves(160, 120), 1));
    struct Size {
        double points;
        // Points double to pixels, and the heights are rounded: 100 px gives 66.7, so 67. With DCT
        // scales in eighths, 608 px is right at a step, as 3/8 of 1620 is 607.5, and 800 px is
        // just under the half, 810. The last row asks for 2000 px and gets the whole preview.
        QSize expected;
    } sizes[] = {{220, {440, 293}}, {50, {100, 67}}, {400, {800, 533}}, {304, {608, 405}}, {1000, {1620, 1080}}};
    for (const Size& c : sizes) {
        SCOPED_TRACE(c.points);
        const QImage image = ThumbnailLoader::loadLargestEmbeddedPreview(path, c.points, 2.0);
        EXPECT_EQ(image.size(), c.expected);
        EXPECT_TRUE(isReddish(leftColor(image)));
        EXPECT_TRUE(isBluish(rightColor(image)));
    }

    Exif turnedExif;
    turnedExif.orientation = 6;
    const QByteArray ownTurn = jpegWithExif(halves(1620, 1080), turnedExif, 90);
    enum class Red { top, bottom, left, right };  // where the stored left half ends up
    // Size alone can't tell 6 from 8, or 3 from 1, hence the expected place of the red half. The
    // last two rows hold the same turned preview: its own orientation counts only if the file
    // gives none, and a file that says 1 leaves the picture unturned instead of adding the two.
    struct Turn {
        const char* name;
        QByteArray file;
        QSize expected;
        Red red;
    } turns[] = {
        {"file 6", cr3WithPreview(halves(1620, 1080), halves(160, 120), 6), {293, 440}, Red::top},
        {"file 8", cr3WithPreview(halves(1620, 1080), halves(160, 120), 8), {293, 440}, Red::bottom},
        {"file 3", cr3WithPreview(halves(1620, 1080), halves(160, 120), 3), {440, 293}, Red::right},
        {"preview's own 6", cr3WithPreviewJpeg(ownTurn, {1620, 1080}, halves(160, 120)), {293, 440}, Red::top},
        {"file 1 over the preview's 6", cr3WithPreviewJpeg(ownTurn, {1620, 1080}, halves(160, 120), 1), {440, 293},
         Red::left},
    };
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.name);
        // Each turn overwrites the same path, so the reader has to go by what the file holds now
        // and not by an earlier result for that path.
        const QString turned = writeFile(dir.path(), QStringLiteral("turned.CR3"), t.file);
        const QImage image = ThumbnailLoader::loadLargestEmbeddedPreview(turned, 220, 2.0);
        ASSERT_EQ(image.size(), t.expected);
        switch (t.red) {
        case Red::top: EXPECT_TRUE(isReddish(topColor(image)) && isBluish(bottomColor(image))); break;
        case Red::bottom: EXPECT_TRUE(isBluish(topColor(image)) && isReddish(bottomColor(image))); break;
        case Red::left: EXPECT_TRUE(isReddish(leftColor(image)) && isBluish(rightColor(image))); break;
        case Red::right: EXPECT_TRUE(isBluish(leftColor(image)) && isReddish(rightColor(image))); break;
        }
    }

    QImage stub(8, 8, QImage::Format_RGB32);
    stub.fill(Qt::white);
    const QString smallThumb = writeFile(dir.path(), "stub-preview.CR3", cr3WithPreview(stub, halves(160, 120), 1));
    const QImage thumb = ThumbnailLoader::loadLargestEmbeddedPreview(smallThumb, 220, 2.0);
    EXPECT_EQ(thumb.size(), QSize(160, 120));  // the thumbnail, not scaled up
    EXPECT_TRUE(isReddish(leftColor(thumb)));
    const QString stubs = writeFile(dir.path(), "stubs.CR3", cr3WithPreview(stub, stub, 1));
    EXPECT_TRUE(ThumbnailLoader::loadLargestEmbeddedPreview(stubs, 220, 2.0).isNull());
}

TEST(ThumbnailDecoding, VideoFrameOnlyThroughTheService) {
    QTemporaryDir dir;
    const QString plain = dir.filePath("clip.mp4");
    const QString turned = dir.filePath("turned.mov");
    if (!writeVideo(plain, 320, 240) || !writeVideo(turned, 320, 240, 90))
        GTEST_SKIP() << "ffmpeg is not available";
    // The fast preview gives nothing for a video; its frame comes from the asynchronous chain
    // below.
    EXPECT_TRUE(ThumbnailLoader::loadFastPreview(plain, 100, true, 2.0).isNull());
    const QImage frame = decodeAsyncAndWait(plain, 100);
    ASSERT_FALSE(frame.isNull());
    EXPECT_EQ(frame.size(), QSize(200, 150));
    EXPECT_TRUE(isReddish(leftColor(frame)));
    EXPECT_TRUE(isBluish(rightColor(frame)));
    const QImage upright = decodeAsyncAndWait(turned, 100);
    ASSERT_FALSE(upright.isNull());
    // The quarter turn makes 320 x 240 upright as 240 x 320, which fits 200 px as 150 x 200.
    EXPECT_EQ(upright.size(), QSize(150, 200));
    // As ffmpeg's own player turns it: the stored left side at the bottom.
    EXPECT_TRUE(isBluish(topColor(upright)));
    EXPECT_TRUE(isReddish(bottomColor(upright)));

    // Only files that are videos by name are decoded as video: ffmpeg's image
    // decoders answer a photo they cannot read with a frame of zeros.
    const QString misnamed = dir.filePath("clip.cr2");
    // The bytes are those of a clip that was decoded above, so only the new name can be the reason
    // for getting nothing.
    ASSERT_TRUE(QFile::copy(plain, misnamed));
    EXPECT_TRUE(decodeAsyncAndWait(misnamed, 100).isNull());
    // The kind of content asked for has to match as well: the same file gives no photo but does
    // give a video frame.
    EXPECT_TRUE(ThumbnailService::thumbnail(plain, 100, ThumbnailService::Content::photo).isNull());
    EXPECT_FALSE(ThumbnailService::thumbnail(plain, 100, ThumbnailService::Content::video).isNull());
}

TEST(ThumbnailDecoding, PhotoDetailsFromExif) {
    QTemporaryDir dir;
    Exif exif;
    exif.model = "X-T5";
    exif.lensModel = "XF23mmF1.4 R LM WR";
    // Two values are stored, and the text shows the first.
    exif.iso = {800, 1600};
    exif.exposureTime = {{1, 250}};
    exif.fNumber = {{28, 10}};
    // 237 / 10 is 23.7, and the text below says 23mm: the fraction is cut off, not rounded up to
    // 24.
    exif.focalLength = {{237, 10}};
    exif.exposureBias = {{-7, 10}};
    exif.orientation = 6;
    const QString path = writeFile(dir.path(), "a.jpg", jpegWithExif(halves(600, 400), exif));
    const auto info = ThumbnailLoader::loadExifInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->cameraModel, "X-T5");
    EXPECT_EQ(info->lensModel, "XF23mmF1.4 R LM WR");
    EXPECT_EQ(info->iso, "800");
    EXPECT_EQ(info->shutterSpeed, "1/250");
    EXPECT_EQ(info->aperture, "f/2.8");
    EXPECT_EQ(info->focalLength, "23mm");
    EXPECT_EQ(info->exposureBias, "-0.7 EV");
    EXPECT_EQ(info->pixelWidth, 600);  // as stored, before orientation
    EXPECT_EQ(info->pixelHeight, 400);
    // One decimal place: a file this small comes out as 0.0 rather than as no text.
    EXPECT_EQ(info->fileSizeText, "0.0 MB");

    // An exposure time or bias of zero is present in the file but gives no text, just like a
    // camera model that is missing.
    Exif zero;
    zero.exposureTime = {{0, 1}};
    zero.exposureBias = {{0, 1}};
    const auto zeros = ThumbnailLoader::loadExifInfo(writeFile(dir.path(), "z.jpg", jpegWithExif(halves(64, 48), zero)));
    ASSERT_TRUE(zeros);
    EXPECT_FALSE(zeros->shutterSpeed);
    EXPECT_FALSE(zeros->exposureBias);
    EXPECT_FALSE(zeros->cameraModel);

    // A PNG without Exif still has details: its pixel size and file size are filled in and the
    // camera fields stay empty.
    const auto plain = ThumbnailLoader::loadExifInfo(writeFile(dir.path(), "p.png", png(halves(64, 48))));
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->pixelWidth, 64);
    EXPECT_EQ(plain->pixelHeight, 48);
    EXPECT_TRUE(plain->fileSizeText);
    EXPECT_FALSE(plain->aperture);

    // A file that can't be read as an image, or isn't there, gives no details at all rather than
    // an empty set.
    EXPECT_FALSE(ThumbnailLoader::loadExifInfo(writeFile(dir.path(), "t.jpg", "not an image at all")));
    EXPECT_FALSE(ThumbnailLoader::loadExifInfo(dir.filePath("missing.jpg")));
}

TEST(ThumbnailDecoding, BadFilesGiveNothingAndNeverHang) {
    QTemporaryDir dir;
    const QByteArray good = jpeg(halves(640, 480));
    struct Case {
        const char* name;
        QByteArray bytes;  // empty with write=false: the file vanished
        bool write;
        bool expectImage;
    };
    const Case cases[] = {
        {"zero.jpg", QByteArray(), true, false},
        {"text.jpg", "hello, this is text\n", true, false},
        {"missing.jpg", QByteArray(), false, false},
        {"header-cut.jpg", good.left(60), true, false},
        {"garbage.NEF", QByteArray(4096, '\x5A'), true, false},
        {"huge.jpg", withJpegSize(good, 60000, 60000), true, false},
        {"huge.png", [] {
             // A PNG has its width at bytes 16 to 19 and its height at 20 to 23, high byte first,
             // so 00 00 EA 60 makes each side 60000. The picture data is still that of 8 x 8
             // pixels.
             QByteArray p = png(halves(8, 8));
             const char big[4] = {0, 0, char(0xEA), 0x60};
             p.replace(16, 4, QByteArray(big, 4));
             p.replace(20, 4, QByteArray(big, 4));
             return p;
         }(), true, false},
        {"jpeg-named.NEF", good, true, true},
        {"tiff-header.dng", QByteArray("II*\0\x08\0\0\0\xFF\xFF", 10), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The write flag tells a file of zero bytes from one that doesn't exist, as both have
        // empty bytes in the table.
        const QString path = c.write ? writeFile(dir.path(), c.name, c.bytes) : dir.filePath(c.name);
        ThumbnailLoader::loadFastPreview(path, 220, true, 2.0);
        ThumbnailLoader::loadExifInfo(path);
        const QImage image = decodeAsyncAndWait(path, 220);
        EXPECT_EQ(!image.isNull(), c.expectImage);
        // Only the JPEG under a RAW name gets here: its content still gives a picture, with 640 x
        // 480 scaled to 440 x 330.
        if (c.expectImage) {
            EXPECT_EQ(image.size(), QSize(440, 330));
        }
    }
    // A JPEG cut in its image data is never a crash: the decoder's partial
    // picture or nothing.
    const QString cut = writeFile(dir.path(), "cut.jpg", good.left(good.size() / 2));
    // The picture is ignored, but the helper still insists on exactly one answer.
    decodeAsyncAndWait(cut, 220);
}

TEST(ThumbnailDecoding, LoaderEndToEndCompletesOncePerRequest) {
    QTemporaryDir dir;
    const QString good = writeFile(dir.path(), "a.jpg", jpeg(halves(800, 600)));
    const QString bad = writeFile(dir.path(), "b.jpg", "nope");
    std::atomic<int> goodAnswers{0}, badAnswers{0};
    QImage first, second;
    ThumbnailLoader::loadThumbnailAsync(good, 100, {}, [&](const QImage& i) { first = i; ++goodAnswers; }, 2.0);
    // The same request again, without waiting for the first: each callback must be called once,
    // and both get one shared picture, as the equal cache keys show below.
    ThumbnailLoader::loadThumbnailAsync(good, 100, {}, [&](const QImage& i) { second = i; ++goodAnswers; }, 2.0);
    ThumbnailLoader::loadPreviewAsync(bad, 100, {}, [&](const QImage& i) { EXPECT_TRUE(i.isNull()); ++badAnswers; });
    ASSERT_TRUE(waitUntil([&] { return goodAnswers == 2 && badAnswers == 1; }, 20000));
    // Time for surplus answers, which would push a count past its target.
    TestSupport::spin(30);
    EXPECT_EQ(goodAnswers.load(), 2);
    EXPECT_EQ(badAnswers.load(), 1);
    EXPECT_EQ(first.size(), QSize(200, 150));
    EXPECT_EQ(first.cacheKey(), second.cacheKey());
    // The synchronous call for the same file, size and scale returns the picture already in
    // memory, not a new decode.
    EXPECT_EQ(ThumbnailLoader::loadThumbnail(good, 100, 2.0).cacheKey(), first.cacheKey());
    ThumbnailLoader::clearMemoryCache();
    // With the cache emptied the picture may be a new one, so its size is compared and not its
    // cache key.
    EXPECT_EQ(ThumbnailLoader::loadThumbnail(good, 100, 2.0).size(), QSize(200, 150));
    EXPECT_TRUE(ThumbnailLoader::loadThumbnail(dir.filePath("clip.mp4"), 100, 2.0).isNull());
}
