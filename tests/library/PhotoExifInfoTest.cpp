/*
 * Checks the texts made from EXIF numbers, first through the single formatters and then through
 * makePhotoExifInfo, which fills a whole record. A value that cannot be shown gives an empty
 * optional instead of a text, and it must not disturb its neighbours.
 */
#include "library/PhotoExifInfo.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <clocale>

TEST(PhotoExifFormat, TextsOfTheDetailsPanel) {
    EXPECT_EQ(PhotoExifFormat::aperture(2.8), "f/2.8");
    EXPECT_EQ(PhotoExifFormat::aperture(11), "f/11.0");
    struct Case { double seconds; std::optional<QString> text; };
    // Fractions round to the nearest whole denominator: 1 / 0.3 is 3.33 and gives 1/3, 1 / 0.6 is
    // 1.67 and gives 1/2. For 1e-300 the denominator would be about 1e300, so there is no text.
    for (const Case& c : {Case{0.004, "1/250"}, Case{0.3, "1/3"}, Case{0.6, "1/2"}, Case{1, "1.0s"},
                          Case{2.5, "2.5s"}, Case{0, std::nullopt}, Case{-1, std::nullopt},
                          Case{1e-300, std::nullopt}}) {
        EXPECT_EQ(PhotoExifFormat::shutterSpeed(c.seconds), c.text) << c.seconds;
    }
    EXPECT_EQ(PhotoExifFormat::focalLength(23.7), "23mm");
    EXPECT_EQ(PhotoExifFormat::focalLength(50), "50mm");
    EXPECT_EQ(PhotoExifFormat::focalLength(1e300), std::nullopt);
    EXPECT_EQ(PhotoExifFormat::exposureBias(-0.7), "-0.7 EV");
    EXPECT_EQ(PhotoExifFormat::exposureBias(1), "+1.0 EV");
    EXPECT_EQ(PhotoExifFormat::exposureBias(0), std::nullopt);
    EXPECT_EQ(PhotoExifFormat::fileSize(3670016), "3.5 MB");
}

TEST(PhotoExifFormat, NoLocaleEvenUnderIndonesian) {
    // The string is copied because a later setlocale call may overwrite the returned buffer.
    // Indonesian writes a decimal comma, which must not reach these texts.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "id_ID.UTF-8");
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    EXPECT_EQ(PhotoExifFormat::aperture(5.6), "f/5.6");
    EXPECT_EQ(PhotoExifFormat::fileSize(3670016), "3.5 MB");
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());
}

TEST(PhotoExifInfo, EachMissingValueLeavesOnlyItsField) {
    ImageProperties p;
    p.model = "X-T5";
    p.hasExif = true;
    // The ISO list is present but empty, so there is no first element to read.
    p.isoSpeedRatings = std::vector<std::int64_t>{};
    p.exposureTime = 0.0;
    p.exposureBias = 0.0;
    p.fNumber = 2.8;
    p.pixelWidth = 640;
    p.pixelHeight = 480;
    const PhotoExifInfo info = makePhotoExifInfo(p, std::nullopt);
    EXPECT_EQ(info.cameraModel, "X-T5");
    EXPECT_EQ(info.aperture, "f/2.8");
    EXPECT_FALSE(info.iso);
    EXPECT_FALSE(info.shutterSpeed);
    EXPECT_FALSE(info.exposureBias);
    EXPECT_FALSE(info.fileSizeText);
    EXPECT_EQ(info.pixelWidth, 640);
    EXPECT_EQ(info.pixelHeight, 480);

    ImageProperties noExif;
    noExif.fNumber = 4.0;  // without an EXIF block the EXIF fields stay absent
    noExif.hasExif = false;
    const PhotoExifInfo bare = makePhotoExifInfo(noExif, 1048576);
    EXPECT_FALSE(bare.aperture);
    EXPECT_EQ(bare.fileSizeText, "1.0 MB");
}
