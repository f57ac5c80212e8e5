/*
 * Exercises a persistent cache of capture dates, first directly and then through the batch reader
 * that fills it. An entry is keyed by path and holds a signature of size and modification time, an
 * optional date and the time it was cached; a lookup counts as a hit while the signature still
 * matches. The fixture gives each test its own folder, cache file and adjustable clock, and
 * opening a second cache on the same file stands for a restart. Entries reach the disk through a
 * flush, which the batch does itself when something changed and it was not cancelled.
 */
#include "library/CaptureDateCache.h"
#include "library/PhotoLibraryService.h"
#include "support/ImageFixtures.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include <sys/stat.h>

namespace {

// In seconds, the unit of the cache's clock.
constexpr double day = 86400;

QDateTime utc(const char* iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC(); }

// ReadWrite opens the file without truncating it, so the content and size stay as they were and
// just the time moves. A failed ASSERT leaves this helper but not the calling test.
void setModified(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// A missing or unreadable file ends up as an empty object, so callers see a size of 0 or absent
// keys rather than a crash.
QJsonObject readJson(const QString& path) { return QJsonDocument::fromJson(TestSupport::readFile(path)).object(); }

// One group per path, in the same order, so result i of a batch belongs to path i.
PhotoGroupList groupsOf(const QStringList& paths) {
    PhotoGroupList groups;
    for (const QString& p : paths)
        groups.push_back(makePhotoGroup(p, p, {p}, 0, 0, CullingFlag::none));
    return groups;
}

} // namespace

class CaptureDateCacheTest : public ::testing::Test {
protected:
    // The folders above cacheFile are not created here, so a first flush has to make them.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        cacheFile = dir.path() + "/support/Velmorine/capture-date-cache.json";
    }
    // Each call builds a new cache that reads whatever the file holds at that moment. The clock
    // reads the fixture's now at every call, so a test can move time under an open cache.
    std::unique_ptr<CaptureDateCache> open() {
        return std::make_unique<CaptureDateCache>(cacheFile, [this] { return now.load(); });
    }
    QTemporaryDir dir;
    QString cacheFile;
    // Atomic because the clock may be asked from the batch's worker threads.
    std::atomic<double> now{700000000};
};

TEST_F(CaptureDateCacheTest, FingerprintIsSizeAndModificationTimeWithoutLocale) {
    const QString file = TestSupport::writeFile(dir.path(), "a.jpg", QByteArray(512, 'x'));
    // 86500 ms is 86.5 s, and the signature writes it with three decimals, so 512 bytes give
    // "512:86.500".
    setModified(file, QDateTime::fromMSecsSinceEpoch(86500, Qt::UTC));
    setlocale(LC_NUMERIC, "id_ID.UTF-8");  // a decimal comma, where the machine has it
    EXPECT_EQ(CaptureDateCache::fingerprint(file), QStringLiteral("512:86.500"));
    // The locale belongs to the whole process, so it is put back for the tests that run later.
    setlocale(LC_NUMERIC, "C");
    EXPECT_FALSE(CaptureDateCache::fingerprint(dir.path()));  // a folder has no size
    EXPECT_FALSE(CaptureDateCache::fingerprint(dir.path() + "/missing.jpg"));
}

TEST_F(CaptureDateCacheTest, StoresLooksUpAndWritesTheFileFormat) {
    const QString file = TestSupport::writeFile(dir.path(), "sub/a.jpg", "abc");
    const QString noDate = TestSupport::writeFile(dir.path(), "b.png", "abc");
    auto cache = open();
    EXPECT_FALSE(cache->lookup(file).found);
    // The ".." and "." steps collapse to sub/a.jpg, so the lookup with the plain path must hit
    // this entry.
    cache->set(utc("2023-07-14T18:03:22Z"), dir.path() + "/sub/../sub/./a.jpg");  // one key per standardized path
    cache->setNil(noDate);
    const auto hit = cache->lookup(file);
    EXPECT_TRUE(hit.found);
    EXPECT_EQ(hit.date, utc("2023-07-14T18:03:22Z"));
    const auto negative = cache->lookup(noDate);
    // A known absence of a date is a hit without a date. It differs from an unknown file, where
    // found is false, and spares reading the file again.
    EXPECT_TRUE(negative.found);
    EXPECT_FALSE(negative.date);

    cache->flush();
    const QJsonObject json = readJson(cacheFile);
    ASSERT_EQ(json.size(), 2);
    const QJsonObject a = json.value(file).toObject();
    EXPECT_EQ(a.value("signature").toString(), *CaptureDateCache::fingerprint(file));
    // The Unix time of that instant is 1689357802; taking away 978307200, the Unix time of
    // 2001-01-01 UTC, leaves 711050602.
    EXPECT_EQ(a.value("date").toDouble(), 711050602.0);  // seconds since 2001-01-01 UTC
    EXPECT_EQ(a.value("cachedAt").toDouble(), now.load());
    const QJsonObject b = json.value(noDate).toObject();
    EXPECT_FALSE(b.contains("date"));  // left out, never null

    // A new run reads what the last flush wrote.
    auto again = open();
    EXPECT_EQ(again->lookup(file).date, utc("2023-07-14T18:03:22Z"));
    EXPECT_TRUE(again->lookup(noDate).found);
}

TEST_F(CaptureDateCacheTest, AChangedFileMissesUntilStoredAgain) {
    const QString file = TestSupport::writeFile(dir.path(), "a.jpg", "abc");
    auto cache = open();
    cache->set(utc("2023-07-14T18:03:22Z"), file);
    // Going from 3 to 4 bytes changes the signature even if both writes fall in the same
    // millisecond.
    TestSupport::writeFile(dir.path(), "a.jpg", "abcd");
    EXPECT_FALSE(cache->lookup(file).found);
    EXPECT_EQ(cache->count(), 1);  // the stale entry stays until overwritten
    cache->set(utc("2024-01-01T00:00:00Z"), file);
    EXPECT_EQ(cache->lookup(file).date, utc("2024-01-01T00:00:00Z"));
}

// Walks one clock through 1 hour, 2 days and 22 days. The lookup on day 2 moves the used entry's
// cachedAt, so at the flush it is 20 days old and stays, while the unused one is 22 days old and
// goes.
TEST_F(CaptureDateCacheTest, HitsRefreshOncePerDayAndUnusedEntriesExpire) {
    const QString used = TestSupport::writeFile(dir.path(), "used.jpg", "abc");
    const QString unused = TestSupport::writeFile(dir.path(), "unused.jpg", "abc");
    auto cache = open();
    cache->setNil(used);
    cache->setNil(unused);
    const double stored = now;

    now = stored + 3600;
    cache->lookup(used);
    EXPECT_EQ(cache->entry(used)->cachedAt, stored);  // less than a day: no refresh
    now = stored + 2 * day;
    cache->lookup(used);
    EXPECT_EQ(cache->entry(used)->cachedAt, now.load());

    now = stored + 22 * day;
    // Expired entries leave both the memory and the written file in this one call.
    cache->flush();
    EXPECT_TRUE(cache->entry(used));
    EXPECT_FALSE(cache->entry(unused));
    EXPECT_FALSE(readJson(cacheFile).contains(unused));
}

TEST_F(CaptureDateCacheTest, PruningKeepsTheMostRecentTwelveThousand) {
    // An older file: 13,000 entries, the oldest without cachedAt.
    QJsonObject root;
    // cachedAt grows with i, so a higher number means a newer entry, and the stamped ones are all
    // under 20 days old, so age alone removes none of them. JSON objects sort their keys as text,
    // with /old/10 ahead of /old/2, so the cache has to order by cachedAt and not by position.
    for (int i = 0; i < 13000; ++i) {
        QJsonObject e{{"signature", "1:0.000"}};
        if (i >= 10)
            e.insert("cachedAt", now - 20 * day + i);
        root.insert(QStringLiteral("/old/%1.jpg").arg(i), e);
    }
    TestSupport::makeFolder(dir.path(), "support/Velmorine");
    ASSERT_TRUE(TestSupport::writeFile(dir.path(), "support/Velmorine/capture-date-cache.json",
                                       QJsonDocument(root).toJson()).size());
    auto cache = open();
    EXPECT_EQ(cache->count(), 12000);  // pruned at creation, and written back
    EXPECT_EQ(readJson(cacheFile).size(), 12000);
    // 13,000 less 12,000 leaves 1,000 to drop: numbers 0 to 999, counting the ten without cachedAt
    // as the oldest. Number 1000 is the first survivor.
    EXPECT_FALSE(cache->entry("/old/0.jpg"));
    EXPECT_FALSE(cache->entry("/old/999.jpg"));
    EXPECT_TRUE(cache->entry("/old/1000.jpg"));

    // Stores push the map past 14,000: it falls back at once, oldest first.
    QStringList files;
    for (int i = 0; i < 2001; ++i)
        files << TestSupport::writeFile(dir.path(), QStringLiteral("new/%1.jpg").arg(i), "x");
    // 12,000 plus 2,000 makes exactly 14,000, which is still allowed. The next store makes 14,001
    // and triggers the pruning.
    for (int i = 0; i < 2000; ++i)
        cache->setNil(files[i]);
    EXPECT_EQ(cache->count(), 14000);
    cache->setNil(files[2000]);
    EXPECT_EQ(cache->count(), 12000);
    EXPECT_TRUE(cache->entry(files[0]));
    // Falling from 14,001 to 12,000 removes 2,001 entries. The old ones started at 1000, so 1000
    // to 3000 go and 3001 stays; the new files carry the current time and are the last in line.
    EXPECT_FALSE(cache->entry("/old/3000.jpg"));
    EXPECT_TRUE(cache->entry("/old/3001.jpg"));
}

TEST_F(CaptureDateCacheTest, AFileThatFailsToDecodeStartsEmpty) {
    // One bad entry rejects the whole file: the third case holds a valid /a.jpg next to a /b.jpg
    // without signature, and neither is kept. A wrong type for date or signature has the same
    // effect.
    const QByteArray cases[] = {
        "not json",
        "[1,2]",
        R"({"/a.jpg":{"signature":"1:0.000","date":1},"/b.jpg":{"date":5}})",
        R"({"/a.jpg":{"signature":"1:0.000","date":"yesterday"}})",
        R"({"/a.jpg":{"signature":7}})",
    };
    const QString file = TestSupport::writeFile(dir.path(), "a.jpg", "abc");
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        TestSupport::writeFile(dir.path(), "support/Velmorine/capture-date-cache.json", bytes);
        auto cache = open();
        EXPECT_EQ(cache->count(), 0);
        cache->setNil(file);
        cache->flush();
        // The flush replaces the rejected content instead of merging with it, so the new entry
        // stands alone.
        EXPECT_EQ(readJson(cacheFile).keys(), QStringList{file});
    }
    // Extra members are ignored, null reads as absent.
    TestSupport::writeFile(dir.path(), "support/Velmorine/capture-date-cache.json",
                           R"({"/a.jpg":{"signature":"1:0.000","date":null,"extra":true}})");
    // The entry also lacks cachedAt, yet it survives opening, so a missing stamp does not count as
    // expired.
    EXPECT_EQ(open()->count(), 1);
}

TEST_F(CaptureDateCacheTest, BatchReadsOnceThenServesFromTheCache) {
    const QString dated = ImageFixtures::writeJpeg(dir.path(), "IMG_1.JPG", {QStringLiteral("2023:07:14 18:03:22"), {}});
    const QString undated = TestSupport::writeFile(dir.path(), "IMG_2.JPG", ImageFixtures::jpegBytes());
    const QDateTime modified = utc("2022-01-01T00:00:00Z");
    // A fixed modification time can be set again after the rewrite below, which is what lets the
    // signature come out the same.
    setModified(dated, modified);
    auto cache = open();
    const auto groups = groupsOf({dated, undated});
    const auto first = PhotoLibraryService::captureDates(groups, *cache);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_TRUE(first[0] && first[1]);
    // No flush is called here: the batch stores both answers and writes the file itself.
    EXPECT_EQ(cache->count(), 2);
    EXPECT_TRUE(QFile::exists(cacheFile));

    // Served without opening the files: replace the content behind the same
    // size and time, and the cached answer still comes back.
    const auto signature = CaptureDateCache::fingerprint(dated);
    QByteArray bytes = TestSupport::readFile(dated);
    // Same length, but the EXIF date is gone. A real read would now fall back on the file times,
    // so an unchanged answer can come from nowhere but the cache.
    bytes.fill('z');
    TestSupport::writeFile(dir.path(), "IMG_1.JPG", bytes);
    setModified(dated, modified);
    ASSERT_EQ(CaptureDateCache::fingerprint(dated), signature);
    const auto second = PhotoLibraryService::captureDates(groups, *cache);
    EXPECT_EQ(second, first);

    EXPECT_TRUE(PhotoLibraryService::captureDates({}, *cache).empty());
}

// A batch answered wholly from the cache leaves the file alone (no rewrite,
// no sync to disk), in process and after a restart; a changed entry writes it.
TEST_F(CaptureDateCacheTest, TheFileIsWrittenOnlyWhenAnEntryChanged) {
    const QString a = ImageFixtures::writeJpeg(dir.path(), "IMG_1.JPG", {QStringLiteral("2023:07:14 18:03:22"), {}});
    const QString b = ImageFixtures::writeJpeg(dir.path(), "IMG_2.JPG", {QStringLiteral("2023:07:15 09:00:00"), {}});
    const auto groups = groupsOf({a, b});
    // An atomic write replaces the file: a new inode.
    auto fileId = [&] {
        // The struct keyword is needed because a function named stat hides the type. A missing
        // file gives -1, so it cannot be mistaken for a written one.
        struct stat st {};
        return ::stat(QFile::encodeName(cacheFile).constData(), &st) == 0 ? qint64(st.st_ino) : qint64(-1);
    };
    {
        auto cache = open();
        PhotoLibraryService::captureDates(groups, *cache);
        const qint64 written = fileId();
        ASSERT_NE(written, -1);
        PhotoLibraryService::captureDates(groups, *cache);
        cache->flush();
        EXPECT_EQ(fileId(), written) << "nothing changed in process";
    }
    // Taken again after the first cache is gone, so the comparison below starts from the state a
    // restart would find.
    const qint64 written = fileId();
    {
        auto restarted = open();
        PhotoLibraryService::captureDates(groups, *restarted);
        EXPECT_EQ(fileId(), written) << "nothing changed after a restart";
        // A file that changed is stored anew, and the file follows.
        setModified(b, utc("2021-05-05T00:00:00Z"));
        PhotoLibraryService::captureDates(groups, *restarted);
        EXPECT_NE(fileId(), written);
    }
    auto reread = open();
    EXPECT_EQ(reread->count(), 2);
    // The count stays at 2 because b's entry was replaced under its key, and it now carries the
    // signature of the new time.
    EXPECT_EQ(reread->entry(b)->signature, *CaptureDateCache::fingerprint(b));
}

TEST_F(CaptureDateCacheTest, BatchProgressWorkersAndCancellation) {
    QStringList paths;
    for (int i = 0; i < 300; ++i)
        paths << TestSupport::writeFile(dir.path(), QStringLiteral("f/%1.jpg").arg(i), "x");
    auto cache = open();
    // Both callbacks run on the worker threads, so one mutex guards the two containers. The
    // multiset keeps a report that comes twice, which a set would hide.
    std::mutex m;
    std::multiset<std::pair<int, int>> reports;
    std::set<std::thread::id> workers;
    const auto progress = [&](int done, int total) {
        std::lock_guard g(m);
        reports.insert({done, total});
    };
    // Passed as the cancellation check: it notes which thread asks and returns false, so the run
    // goes on to its end.
    const auto watch = [&] {
        std::lock_guard g(m);
        workers.insert(std::this_thread::get_id());
        return false;
    };
    const auto dates = PhotoLibraryService::captureDates(groupsOf(paths), *cache, progress, watch);
    EXPECT_EQ(dates.size(), 300u);
    // Progress comes after each 128 files and once at the end: 128, 256, then 300 for the
    // remaining 44.
    EXPECT_EQ(reports, (std::multiset<std::pair<int, int>>{{128, 300}, {256, 300}, {300, 300}}));
    EXPECT_EQ(workers.size(), 2u);

    // One external file among local ones: a single worker reads them all.
    workers.clear();
    // The path need not exist, so no card has to be mounted; where it points is enough to bring
    // the workers down to one.
    paths << "/media/card/DCIM/IMG_9.JPG";
    PhotoLibraryService::captureDates(groupsOf(paths), *cache, {}, watch);
    EXPECT_EQ(workers.size(), 1u);

    // A cancelled run does not flush and leaves the rest undated.
    QFile::remove(cacheFile);
    auto fresh = open();
    std::atomic<int> polls{0};
    // Polls 1 to 10 return false and later ones true, so at most ten files get a date. The lower
    // bound of nine leaves room for one poll that dates no file. The counter is atomic because two
    // workers may poll at once.
    const auto cancelAfterTen = [&] { return ++polls > 10; };
    const auto partial = PhotoLibraryService::captureDates(groupsOf(paths.mid(0, 300)), *fresh, {}, cancelAfterTen);
    int dated = 0;
    for (const auto& d : partial)
        dated += d.has_value();
    EXPECT_GE(dated, 9);
    EXPECT_LE(dated, 10);
    EXPECT_FALSE(QFile::exists(cacheFile));
    EXPECT_EQ(fresh->count(), dated);  // kept in memory for later runs
}
