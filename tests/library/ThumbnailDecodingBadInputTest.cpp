// Files from cameras, phones and other tools, cut short or replaced by noise,
// under every extension the browser shows: each gives a picture or the
// placeholder (a null image), never a crash or a wait of seconds.
#include "library/ThumbnailLoader.h"

#include "support/DecodingFixtures.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace ImageFixtures;
using TestSupport::writeFile;

namespace {

// The asynchronous chain's one answer, or nullopt when none came in time.
std::optional<QImage> decodeWithin(const QString& path, int timeoutMs) {
    struct Answer {
        std::atomic<bool> done{false};
        QImage image;
    };
    // Shared with the callback, because after a timeout this function returns while the decode may
    // still be running; a late answer then writes to memory that is still alive.
    auto answer = std::make_shared<Answer>();
    ThumbnailLoader::decodeAsync(path, 220, true, 2.0, [answer](QImage image) {
        // The picture is stored before the flag is set. The waiting side reads the picture only
        // after it has seen the atomic flag, so it never sees a half-written one.
        answer->image = std::move(image);
        answer->done = true;
    });
    if (!TestSupport::waitUntil([&] { return answer->done.load(); }, timeoutMs))
        return std::nullopt;
    return answer->image;
}

} // namespace

// Formats decoded whole (PNG here) give the placeholder above the pixel cap
// instead of decoding for seconds; below it they are pictures.
TEST(ThumbnailDecodingBadInput, WholeReadFormatsAboveThePixelCapGiveThePlaceholder) {
    QTemporaryDir dir;
    // That is 484 million pixels, yet the black picture packs into less than 2 MB, so a refusal
    // can't come from the size of the file.
    const QString huge = writeFile(dir.path(), "zeros.png", blackPng(22000, 22000));
    ASSERT_LT(QFile(huge).size(), 2 * 1024 * 1024);
    QElapsedTimer clock;
    clock.start();
    const auto image = decodeWithin(huge, 20000);
    ASSERT_TRUE(image);
    EXPECT_TRUE(image->isNull());
    EXPECT_TRUE(ThumbnailLoader::loadFastPreview(huge, 220, true, 2.0).isNull());
    // The time covers both calls above. The 20 s given to the wait only lets a slow decode finish,
    // so that it fails here as slow rather than as unanswered.
    EXPECT_LT(clock.elapsed(), 2000) << "the header decides, not a decode";

    const auto photo = decodeWithin(writeFile(dir.path(), "black.png", blackPng(4000, 3000)), 20000);
    ASSERT_TRUE(photo);
    // 4000 x 3000 scaled to 440 on the longer side: 3000 * 440 / 4000 = 330.
    EXPECT_EQ(photo->size(), QSize(440, 330));
}

TEST(ThumbnailDecodingBadInput, CutAndNoisyFilesNeverCrashOrHang) {
    QTemporaryDir dir;
    std::vector<std::pair<QString, QByteArray>> originals;
    Exif exif;
    exif.model = "X-T5";
    exif.orientation = 6;
    originals.push_back({"jpg", jpegWithExif(halves(640, 480), exif)});
    QImage stub(8, 8, QImage::Format_RGB32);
    stub.fill(Qt::white);
    originals.push_back({"dng", dngWithPreviews(400, 300, {stub, halves(320, 214)}, {400 * 300 * 2, {}})});
    originals.push_back({"nef", dngWithPreviews(6000, 4000, {halves(1616, 1080)})});
    originals.push_back({"cr3", cr3WithPreview(halves(1620, 1080), halves(160, 120))});
    originals.push_back({"png", blackPng(800, 600)});
    // An empty result means that HEIC can't be encoded here; both HEIC entries are then left out
    // and the other formats are still tested.
    if (const QByteArray h = heic(halves(640, 428)); !h.isEmpty()) {
        originals.push_back({"heic", h});
        originals.push_back({"heif", withMajorBrand(h, "mif1")});
    }
    for (const char* suffix : {"mp4", "mov"}) {
        const QString clip = dir.filePath(QStringLiteral("source.") + suffix);
        if (writeEncodedVideo(clip, 216, 384, QStringLiteral("libx265"), QStringLiteral("yuv420p")))
            originals.push_back({suffix, TestSupport::readFile(clip)});
    }

    std::vector<std::pair<QString, QByteArray>> files;
    for (const auto& [suffix, bytes] : originals) {
        for (const qsizetype length : {qsizetype(12), qsizetype(100), bytes.size() / 3, bytes.size() / 2,
                                       bytes.size() - 10}) {
            // Keeps only real cuts: a short original could make a length negative or no shorter
            // than the file. An original of 9000 bytes gives cuts of 12, 100, 3000, 4500 and 8990
            // bytes.
            if (length > 0 && length < bytes.size())
                files.push_back({QStringLiteral("cut%1.%2").arg(length).arg(suffix), bytes.left(length)});
        }
    }
    // The fixed seed gives the same noise in each run, so a failure can be repeated.
    QRandomGenerator random(14);
    for (const char* suffix : {"jpg", "jpeg", "png", "heic", "heif", "tif", "tiff", "dng", "nef", "cr2", "cr3", "arw",
                               "raf", "orf", "rw2", "mp4", "mov", "m4v"}) {
        QByteArray noise(4096 + int(random.bounded(60000)), Qt::Uninitialized);
        for (char& c : noise)
            c = char(random.bounded(256));
        files.push_back({QStringLiteral("noise.%1").arg(QString::fromLatin1(suffix)), noise});
        // Noise behind a real signature: the readers get further in.
        QByteArray dressed = noise;
        // Each signature replaces as many bytes as it has, so the length stays that of the noise.
        // The last one is a little-endian TIFF header whose first directory is at offset 8, where
        // the noise begins.
        if (QByteArray(suffix) == "jpg")
            dressed.replace(0, 4, QByteArray("\xFF\xD8\xFF\xE1", 4));
        else if (QByteArray(suffix) == "png")
            dressed.replace(0, 8, QByteArray("\x89PNG\r\n\x1a\n", 8));
        else if (QByteArray(suffix).startsWith("hei") || QByteArray(suffix) == "cr3" || QByteArray(suffix).startsWith("m"))
            dressed.replace(0, 12, QByteArray("\0\0\0\x18" "ftypheic", 12));
        else
            dressed.replace(0, 8, QByteArray("II*\0\x08\0\0\0", 8));
        files.push_back({QStringLiteral("dressed.%1").arg(QString::fromLatin1(suffix)), dressed});
    }

    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name.toStdString());
        const QString path = writeFile(dir.path(), name, bytes);
        QElapsedTimer clock;
        clock.start();
        // The results of these two calls are ignored: it only matters that they return.
        ThumbnailLoader::loadExifInfo(path);
        ThumbnailLoader::loadFastPreview(path, 220, true, 2.0);
        const auto image = decodeWithin(path, 2000);
        EXPECT_TRUE(image) << "no answer within 2 s";
        // Both outcomes are allowed, as a cut file may still hold a readable picture; a picture
        // must only keep to the 440 px asked for.
        if (image && !image->isNull()) {
            EXPECT_LE(std::max(image->width(), image->height()), 440);
        }
        EXPECT_LT(clock.elapsed(), 4000);
    }
}
