// Every data file the library writes, on a disk that fills up, turns
// read-only or goes away: the old file stays byte for byte, the failure is
// reported, and once there is room again the next write succeeds.
#include "library/CaptureDateCache.h"
#include "library/FileLabelMirror.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Paths.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::readFile;
using TestSupport::waitUntil;
using TestSupport::writeFile;

namespace {

// The leading dot hides the file on Unix, so folder listings in these tests have to ask for hidden
// entries.
constexpr const char* kStore = ".zedorozeviv_metadata.json";
// A valid store with one decision. Its bytes are compared as a whole, so any rewrite shows, even
// one with the same meaning.
const QByteArray oldDecisions = R"({"img_1":{"flag":"pick","labelNumber":2,"rating":0}})";

// Returns what is in the folder besides the expected names and the filler that takes up the space,
// so a temporary file shows up by name. An expected file that does not exist goes unnoticed here;
// the tests read its content separately.
QStringList leftovers(const QString& folder, const QStringList& expected) {
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    names.removeAll(QString::fromLatin1(ScratchMount::fillerName));
    for (const QString& name : expected)
        names.removeAll(name);
    return names;
}

class FullDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp keeps the test body from running, so the tests can rely on a working
        // mount.
        if (!disk.ok())
            GTEST_SKIP() << disk.reason().toStdString();
    }
    QString path(const QString& name) const { return disk.path() + "/" + name; }
    // Each test gets its own small disk. As a fixture member it outlives the locals of the test
    // body, so stores and caches are destroyed while the disk is still mounted.
    ScratchMount disk{"tmpfs", "size=64k"};
};

} // namespace

TEST_F(FullDiskTest, TheStoreKeepsTheOldFileReportsAndRecoversWhenThereIsRoom) {
    writeFile(disk.path(), kStore, oldDecisions);
    auto store = PhotoMetadataStore::forFolder(disk.path());
    // The spies are attached before the disk fills up and the first change is made, so no signal
    // can slip by.
    QSignalSpy failed(store.get(), &PhotoMetadataStore::saveFailed);
    QSignalSpy recovered(store.get(), &PhotoMetadataStore::saveRecovered);
    ASSERT_TRUE(disk.fillUp());

    store->setFlag(CullingFlag::reject, "img_2");
    // flush() returns true although this save fails: its result tells that the attempt ended in
    // time, not that the data reached the disk. The outcome comes through the signals.
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 2000));
    // The signal carries the standardized folder path first and an error text second.
    EXPECT_EQ(failed.at(0).at(0).toString(), standardizedPath(disk.path()));
    EXPECT_FALSE(failed.at(0).at(1).toString().isEmpty());
    EXPECT_EQ(readFile(path(kStore)), oldDecisions);
    EXPECT_EQ(leftovers(disk.path(), {kStore}), QStringList{}) << "no temporary left";

    disk.freeSpace();
    // Touches only img_3, yet the file must also gain img_2: the change that could not be saved
    // stays in memory and goes out with the next write.
    store->setLabel(5, "img_3", {path("IMG_3.JPG")});
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return recovered.count() == 1; }, 2000));
    const QJsonObject root = QJsonDocument::fromJson(readFile(path(kStore))).object();
    EXPECT_EQ(root.value("img_1").toObject().value("flag").toString(), "pick");
    EXPECT_EQ(root.value("img_2").toObject().value("flag").toString(), "reject") << "the change made while full";
    EXPECT_EQ(root.value("img_3").toObject().value("labelNumber").toInt(), 5);
    // Still 1, so the successful save did not report the earlier failure again.
    EXPECT_EQ(failed.count(), 1);
}

TEST_F(FullDiskTest, TheStoreOnAReadOnlyCardKeepsItsFileAndReports) {
    writeFile(disk.path(), kStore, oldDecisions);
    auto store = PhotoMetadataStore::forFolder(disk.path());
    QSignalSpy failed(store.get(), &PhotoMetadataStore::saveFailed);
    ASSERT_TRUE(disk.remountReadOnly());
    // Turns the stored pick of img_1 into a reject, so a write that got through would change the
    // bytes.
    store->setFlag(CullingFlag::reject, "img_1");
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 2000));
    EXPECT_EQ(readFile(path(kStore)), oldDecisions);
    ASSERT_TRUE(disk.remountReadWrite());
}

TEST_F(FullDiskTest, AnUnreadableFileIsNotWrittenOverWhenItsCopyDoesNotFit) {
    // JSON cut off after the first key, so it cannot be parsed.
    const QByteArray broken = "{\"img_1\":";
    writeFile(disk.path(), kStore, broken);
    auto store = PhotoMetadataStore::forFolder(disk.path());
    QSignalSpy failed(store.get(), &PhotoMetadataStore::saveFailed);
    QSignalSpy kept(store.get(), &PhotoMetadataStore::unreadableFileKept);
    ASSERT_TRUE(disk.fillUp());
    store->setFlag(CullingFlag::pick, "img_1");
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }, 2000));
    // Before the store replaces a file it cannot read, it must put a copy aside. With no room for
    // the copy the whole save fails, and the only copy of the bytes survives.
    EXPECT_EQ(readFile(path(kStore)), broken);
    EXPECT_EQ(leftovers(disk.path(), {kStore}), QStringList{});
    // The signal stands for a finished copy, so a failed attempt must not send it.
    EXPECT_EQ(kept.count(), 0);

    disk.freeSpace();
    store->setFlag(CullingFlag::reject, "img_2");
    ASSERT_TRUE(store->flush(2000));
    ASSERT_TRUE(waitUntil([&] { return kept.count() == 1; }, 2000));
    // The copy sits beside the store file with a suffix added to its name and holds the unreadable
    // bytes unchanged.
    EXPECT_EQ(readFile(path(QString(kStore) + ".unreadable")), broken);
}

TEST_F(FullDiskTest, TheCaptureDateCacheKeepsItsFileAndWritesOnceThereIsRoom) {
    // The photo lives outside the small disk, so the cache file is the only thing there besides
    // the filler.
    QTemporaryDir photos;
    const QString photo = writeFile(photos.path(), "IMG_1.JPG", "jpeg");
    const QString cacheFile = path("capture-date-cache.json");
    const QDateTime date = QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate);
    {
        // This first cache is destroyed at the end of the block, so the bytes read next come from
        // a finished writer and the second cache starts from an existing file.
        CaptureDateCache cache(cacheFile, [] { return 700000000.0; });
        cache.set(date, photo);
        ASSERT_TRUE(cache.flush());
    }
    const QByteArray before = readFile(cacheFile);
    ASSERT_FALSE(before.isEmpty());
    CaptureDateCache cache(cacheFile, [] { return 700000000.0; });
    ASSERT_TRUE(disk.fillUp());
    // A different date for the same photo, so the cache has something new to write.
    cache.set(date.addDays(1), photo);
    QString error;
    EXPECT_FALSE(cache.flush(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(readFile(cacheFile), before);
    EXPECT_EQ(leftovers(disk.path(), {"capture-date-cache.json"}), QStringList{});

    disk.freeSpace();
    // No set() comes before this flush: the entry from the failed one must still be pending, and
    // the changed bytes below prove that it was written.
    EXPECT_TRUE(cache.flush()) << "still waiting to be written";
    EXPECT_NE(readFile(cacheFile), before);
}

TEST_F(FullDiskTest, ASidecarAppearsOnlyWholeAndAnOldOneStaysAsItWas) {
    // Two cases on one disk: IMG_1 has no sidecar yet, and IMG_2 gets one before the disk fills
    // up.
    const QString newRaw = writeFile(disk.path(), "IMG_1.NEF", "raw");
    const QString editedRaw = writeFile(disk.path(), "IMG_2.NEF", "raw");
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(1, editedRaw));
    const QByteArray oldSidecar = readFile(path("IMG_2.xmp"));
    ASSERT_TRUE(disk.fillUp());

    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(3, newRaw));
    EXPECT_FALSE(QFile::exists(path("IMG_1.xmp"))) << "no empty sidecar";
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(4, editedRaw));
    EXPECT_EQ(readFile(path("IMG_2.xmp")), oldSidecar);
    // IMG_1.xmp is not on the expected list, so an empty or partial sidecar would be caught here
    // too.
    EXPECT_EQ(leftovers(disk.path(), {"IMG_1.NEF", "IMG_2.NEF", "IMG_2.xmp"}), QStringList{});

    disk.freeSpace();
    EXPECT_TRUE(FileLabelMirror::writeRawSidecarLabel(3, newRaw));
    EXPECT_TRUE(readFile(path("IMG_1.xmp")).contains("xmp:Label=\"Yellow\""));
}

// The same writers where the folder turned read-only or went away (a card
// pulled): each says it failed, and what was there stays as it was.
TEST_F(FullDiskTest, ReadOnlyAndVanishedFoldersLeaveTheCacheAndSidecarsAsTheyWere) {
    QTemporaryDir photos;
    const QString photo = writeFile(photos.path(), "IMG_1.JPG", "jpeg");
    const QDateTime date = QDateTime::fromString("2024-05-01T10:00:00Z", Qt::ISODate);
    // The test does not create the support folder, yet the first flush must succeed, so the cache
    // has to provide it. Once the folder is removed further down, the flush must fail rather than
    // bring it back.
    const QString cacheFile = path("support/capture-date-cache.json");
    const QString raw = writeFile(disk.path(), "DCIM/IMG_2.NEF", "raw");
    const QString newRaw = writeFile(disk.path(), "DCIM/IMG_3.NEF", "raw");
    ASSERT_TRUE(FileLabelMirror::writeRawSidecarLabel(1, raw));
    CaptureDateCache cache(cacheFile, [] { return 700000000.0; });
    cache.set(date, photo);
    ASSERT_TRUE(cache.flush());
    const QByteArray cacheBefore = readFile(cacheFile);
    const QByteArray sidecarBefore = readFile(path("DCIM/IMG_2.xmp"));

    ASSERT_TRUE(disk.remountReadOnly());
    // This entry cannot be saved while the disk is read-only, so it is still pending for the flush
    // after the folder has vanished.
    cache.set(date.addDays(2), photo);
    EXPECT_FALSE(cache.flush()) << "read-only";
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(5, raw)) << "read-only";
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(5, newRaw)) << "read-only";
    EXPECT_EQ(readFile(cacheFile), cacheBefore);
    EXPECT_EQ(readFile(path("DCIM/IMG_2.xmp")), sidecarBefore);
    EXPECT_FALSE(QFile::exists(path("DCIM/IMG_3.xmp")));
    // Needed for the removals below, and it leaves the vanished folder as the only reason for the
    // failures that follow.
    ASSERT_TRUE(disk.remountReadWrite());

    ASSERT_TRUE(QDir(path("support")).removeRecursively());
    ASSERT_TRUE(QDir(path("DCIM")).removeRecursively());
    EXPECT_FALSE(cache.flush()) << "vanished";
    EXPECT_FALSE(FileLabelMirror::writeRawSidecarLabel(5, raw)) << "vanished";
    // With nothing expected, this also shows that neither writer recreated its folder.
    EXPECT_EQ(leftovers(disk.path(), {}), QStringList{});
}
