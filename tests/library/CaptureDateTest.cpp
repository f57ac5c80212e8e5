/*
 * Checks how a capture date is found, from the text of an EXIF field up to a whole file. The
 * parser takes one strict pattern and reads it as local time, so the tests pin the process time
 * zone while they run. For a file, the original date comes first, then the digitized one, and if
 * neither can be used the earlier of birth and modification time. The file tests run in UTC, where
 * the written EXIF text and the expected instant show the same clock time.
 */
#include "library/CaptureDateCache.h"
#include "library/PhotoLibraryService.h"
#include "platform/files/FileTimes.h"
#include "support/ImageFixtures.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

// Runs a test body in a given local time zone.
class TimeZoneScope {
public:
    // The environment is shared by the whole process, so scopes must end in the reverse order of
    // their creation. The old value is copied into saved_ before setenv, which may invalidate the
    // pointer getenv returned. tzset() makes the C library take up the new zone.
    explicit TimeZoneScope(const char* zone) {
        if (const char* tz = std::getenv("TZ"))
            saved_ = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZoneScope() {
        // An empty saved_ leads to unsetenv, because setting TZ to an empty string would select
        // UTC instead of the system's zone.
        if (saved_.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
};

} // namespace

TEST(CaptureDateTest, ParsesTheExifPatternStrictlyInLocalTime) {
    TimeZoneScope zone("Asia/Jakarta");  // UTC+7, no daylight saving
    // 18:03:22 less seven hours is 11:03:22 UTC. For the leap day below, local midnight lands on
    // 17:00 of the day before.
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2023:07:14 18:03:22")), utc("2023-07-14T11:03:22Z"));
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2024:02:29 00:00:00")), utc("2024-02-28T17:00:00Z"));
    // The list covers blank and zeroed fields, text before or after the pattern, other separators,
    // missing seconds and values out of range, such as 29 February in 2023. The last one uses
    // full-width digits, which Unicode counts as digits, so the parser must insist on ASCII.
    const char* rejected[] = {"0000:00:00 00:00:00", "", "    :  :     :  :  ", "2023:07:14 18:03:22 ",
                              "2023:07:14 18:03:22Z", "2023-07-14 18:03:22", "2023:07:14 18:03", "2023:13:01 00:00:00",
                              "2023:02:29 10:00:00", "2023:07:14 24:00:00", "2023:07:14 18:60:00",
                              "2023:07:14 18:03:61", "+023:07:14 18:03:22", "２０２３:07:14 18:03:22"};
    for (const char* text : rejected)
        EXPECT_FALSE(CaptureDateCache::parseEXIFDate(QString::fromUtf8(text))) << text;
}

// A local time can be missing or occur twice when the clocks change, and the parser must still
// give one fixed instant for each. The skipped 02:30 is read with the winter offset, 02:30 - 1 h =
// 01:30 UTC; the repeated one with the summer offset, 02:30 - 2 h = 00:30 UTC.
TEST(CaptureDateTest, DaylightSavingGapsAndRepeatsHaveOneAnswer) {
    TimeZoneScope zone("Europe/Berlin");
    // Summer and winter time.
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2023:07:14 18:03:22")), utc("2023-07-14T16:03:22Z"));
    // Winter is one hour ahead of UTC and summer two, so the same clock time gives 17:03:22 here
    // and 16:03:22 in July.
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2023:01:14 18:03:22")), utc("2023-01-14T17:03:22Z"));
    // 02:30 on 26 March 2023 never happened: it moves forward by the hour (03:30 CEST).
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2023:03:26 02:30:00")), utc("2023-03-26T01:30:00Z"));
    // 02:30 on 29 October 2023 happened twice: the earlier (CEST) instant.
    EXPECT_EQ(CaptureDateCache::parseEXIFDate(QStringLiteral("2023:10:29 02:30:00")), utc("2023-10-29T00:30:00Z"));
}

class CaptureDateFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
    // As a member it is set before SetUp runs and restored when the fixture is destroyed, so it
    // covers the whole test body.
    TimeZoneScope zone{"UTC"};
};

TEST_F(CaptureDateFileTest, ReadsOriginalThenDigitizedFromEachFormat) {
    // The two dates lie almost six minutes apart, so picking the digitized one by mistake would
    // show.
    const ImageFixtures::ExifDates both{QStringLiteral("2023:07:14 18:03:22"), QStringLiteral("2023:07:14 18:09:00")};
    // The zeroed original is present but does not parse. It must count as absent and let the
    // digitized date through.
    const ImageFixtures::ExifDates digitizedOnly{QStringLiteral("0000:00:00 00:00:00"),
                                                 QStringLiteral("2023:07:14 18:03:22")};
    const QString jpeg = ImageFixtures::writeJpeg(dir.path(), "IMG_1.JPG", both);
    const QString jpegDigitized = ImageFixtures::writeJpeg(dir.path(), "IMG_2.JPG", digitizedOnly);
    const QString dng = ImageFixtures::writeDng(dir.path(), "IMG_3.DNG", both);
    EXPECT_EQ(PhotoLibraryService::captureDate(jpeg), utc("2023-07-14T18:03:22Z"));
    EXPECT_EQ(PhotoLibraryService::captureDate(jpegDigitized), utc("2023-07-14T18:03:22Z"));
    EXPECT_EQ(PhotoLibraryService::captureDate(dng), utc("2023-07-14T18:03:22Z"));

    // HEIC comes last because GTEST_SKIP leaves the test at once, and the other formats should be
    // checked even without an encoder.
    const QString heic = ImageFixtures::writeHeic(dir.path(), "IMG_4.HEIC", both);
    if (heic.isEmpty())
        GTEST_SKIP() << "no HEVC encoder to make a HEIC fixture";
    EXPECT_EQ(PhotoLibraryService::captureDate(heic), utc("2023-07-14T18:03:22Z"));
}

TEST_F(CaptureDateFileTest, FallsBackOnTheFileCreationDate) {
    const QString png = TestSupport::writeFile(dir.path(), "shot.png", ImageFixtures::pngBytes());
    const QString noDates = TestSupport::writeFile(dir.path(), "plain.jpg", ImageFixtures::jpegBytes());
    // Neither field is usable: one has text after the pattern, the other is empty.
    const QString wrongForm = ImageFixtures::writeJpeg(
        dir.path(), "bad.jpg", {QStringLiteral("2023:07:14 18:03:22 extra"), QStringLiteral("")});
    QByteArray truncatedBytes = TestSupport::readFile(ImageFixtures::writeJpeg(
        dir.path(), "full.jpg", {QStringLiteral("2023:07:14 18:03:22"), std::nullopt}));
    // Forty bytes keep the start of the JPEG but cut off the rest, so the reader meets a file that
    // ends too early.
    truncatedBytes.truncate(40);
    const QString truncated = TestSupport::writeFile(dir.path(), "cut.jpg", truncatedBytes);
    static const char junk[] = "II*\0\xff\xff\xff\x7f garbage";
    // The bytes hold a NUL, so the length is given explicitly; the -1 leaves out the string's own
    // terminator.
    const QString garbage = TestSupport::writeFile(dir.path(), "junk.cr2", QByteArray(junk, sizeof junk - 1));

    // A card copy keeps its old modification time: that is the earlier one.
    const QDateTime old = utc("2020-05-01T08:00:00Z");
    for (const QString& path : {png, noDates, wrongForm, truncated, garbage}) {
        SCOPED_TRACE(path.toStdString());
        QFile f(path);
        // ReadWrite keeps the content, and as nothing is written, closing the file does not move
        // the time that was just set.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
        f.close();
        EXPECT_EQ(PhotoLibraryService::captureDate(path), old);
    }
    // Without a file there are no times to fall back on, so there is no date at all.
    EXPECT_FALSE(PhotoLibraryService::captureDate(dir.path() + "/missing.jpg"));
}

TEST_F(CaptureDateFileTest, CreationDateIsTheEarlierOfBirthAndModification) {
    const QString file = TestSupport::writeFile(dir.path(), "clip.mov", "x");
    // Read before the time is changed, to learn whether this filesystem records a birth time; that
    // decides which result is right below.
    const auto attributes = FileTimes::read(file);
    ASSERT_TRUE(attributes && attributes->modified);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addDays(2), QFileDevice::FileModificationTime));
    f.close();
    const auto created = FileTimes::creationDate(file);
    ASSERT_TRUE(created);
    // The modification time lies two days ahead and the birth time is about now, so a limit of one
    // day ahead separates the two. Without a birth time the later value is all there is.
    if (attributes->born)
        EXPECT_LT(*created, QDateTime::currentDateTimeUtc().addDays(1));  // the birth time, not the later mtime
    else
        EXPECT_GT(*created, QDateTime::currentDateTimeUtc().addDays(1));
}
