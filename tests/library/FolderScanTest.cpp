#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "platform/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <fcntl.h>
#include <unistd.h>
#include <gtest/gtest.h>

using TestSupport::makeFolder;
using TestSupport::writeFile;

namespace {

QStringList names(const QStringList& paths) {
    QStringList out;
    for (const QString& p : paths)
        out << QFileInfo(p).fileName();
    return out;
}

struct Scanned {
    QStringList ids, displayNames, primaries;
    std::vector<QStringList> files;
    std::vector<int> labels;
};

Scanned describe(const PhotoGroupList& groups) {
    Scanned s;
    for (const auto& g : groups) {
        s.ids << g->id();
        s.displayNames << g->displayName();
        s.primaries << QFileInfo(g->primaryURL()).fileName();
        s.files.push_back(names(g->urls()));
        s.labels.push_back(g->labelNumber());
    }
    return s;
}

Scanned scanFolder(const QString& folder) {
    auto store = PhotoMetadataStore::forFolder(folder);
    auto result = PhotoLibraryService::loadGroups(folder, *store, false);
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    return describe(result.groups);
}

} // namespace

TEST(FolderScan, PairsTwinsAndOrdersGroupsAndFiles) {
    QTemporaryDir dir;
    writeFile(dir.path(), "IMG_0001.JPG");
    writeFile(dir.path(), "IMG_0001.CR3");
    writeFile(dir.path(), "img_0003.NEF");
    writeFile(dir.path(), "IMG_0003.JPG");
    writeFile(dir.path(), "IMG_10.JPG");
    writeFile(dir.path(), "IMG_2.JPG");
    writeFile(dir.path(), "IMG_2.MOV");
    const Scanned s = scanFolder(dir.path());
    ASSERT_EQ(s.ids.size(), 5);
    EXPECT_EQ(s.ids[0], "img_0001");
    EXPECT_EQ(s.files[0], (QStringList{"IMG_0001.CR3", "IMG_0001.JPG"}));
    EXPECT_EQ(s.primaries[0], "IMG_0001.JPG");
    // IMG_2 photo, IMG_2 video (the photo key is a prefix of the video key),
    // then 3 before 10 by value.
    EXPECT_EQ(s.ids[1], "img_2");
    EXPECT_EQ(s.ids[2], "img_2\nvideo:mov");
    EXPECT_EQ(s.displayNames[2], "IMG_2");
    EXPECT_EQ(s.ids[3], "img_0003");  // case of stems ignored
    EXPECT_EQ(s.files[3], (QStringList{"IMG_0003.JPG", "img_0003.NEF"}));
    EXPECT_EQ(s.primaries[3], "IMG_0003.JPG");
    EXPECT_EQ(s.ids[4], "img_10");
}

TEST(FolderScan, SkipsHiddenUnsupportedFoldersAndLinks) {
    QTemporaryDir dir;
    writeFile(dir.path(), ".hidden.jpg");
    writeFile(dir.path(), "IMG_1.xmp");
    writeFile(dir.path(), "voice.wav");
    writeFile(dir.path(), "notes.txt");
    makeFolder(dir.path(), "holiday.jpg");
    writeFile(dir.path(), "sub/IMG_9.JPG");
    const QString outside = writeFile(dir.path(), "sub/target.jpg");
    QFile::link(outside, dir.path() + "/link.jpg");
    // A name that is not valid UTF-8.
    ::close(::open((QFile::encodeName(dir.path()) + "/bad\xfe.jpg").constData(), O_CREAT | O_WRONLY, 0644));
    const Scanned s = scanFolder(dir.path());
    EXPECT_TRUE(s.ids.isEmpty()) << s.ids.join(",").toStdString();
    EXPECT_EQ(PhotoLibraryService::loadGroupsRecursively(dir.path()).size(), 2u);  // sub/ only
}

TEST(FolderScan, UnreadableFolderGivesTheSystemError) {
    auto store = PhotoMetadataStore::forFolder("/nonexistent/velmorine-scan");
    auto result = PhotoLibraryService::loadGroups("/nonexistent/velmorine-scan", *store, false);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_TRUE(result.groups.empty());
}

TEST(FolderScan, StoredLabelsAreClampedOnTheGroup) {
    QTemporaryDir dir;
    writeFile(dir.path(), "IMG_1.JPG");
    writeFile(dir.path(), ".zedorozeviv_metadata.json",
              R"({"img_1":{"labelNumber":12,"rating":0,"flag":"pick"}})");
    const auto store = PhotoMetadataStore::forFolder(dir.path());
    const auto result = PhotoLibraryService::loadGroups(dir.path(), *store, false);
    ASSERT_EQ(result.groups.size(), 1u);
    EXPECT_EQ(result.groups[0]->labelNumber(), 7);
    EXPECT_EQ(result.groups[0]->flag(), CullingFlag::pick);
}

TEST(RecursiveScan, KeysByFolderAndNeverPairsAcrossFolders) {
    QTemporaryDir dir;
    writeFile(dir.path(), "a/IMG_1.JPG");
    writeFile(dir.path(), "b/IMG_1.NEF");
    writeFile(dir.path(), "b/deep/er/IMG_3.dng");
    writeFile(dir.path(), ".hiddenfolder/IMG_4.JPG");
    writeFile(dir.path(), "IMG_0.JPG");
    QFile::link(dir.path() + "/a", dir.path() + "/b/loop");  // never followed
    const auto groups = PhotoLibraryService::loadGroupsRecursively(dir.path());
    const Scanned s = describe(groups);
    const QString root = standardizedPath(dir.path());
    EXPECT_EQ(s.ids, (QStringList{root + "\nimg_0", root + "/a\nimg_1", root + "/b\nimg_1",
                                  root + "/b/deep/er\nimg_3"}));
    EXPECT_EQ(s.displayNames[1], "IMG_1");
    EXPECT_EQ(s.displayNames[2], "IMG_1");
}

TEST(RecursiveScan, TakesEachFoldersStoredDecisions) {
    QTemporaryDir dir;
    writeFile(dir.path(), "a/IMG_1.JPG");
    writeFile(dir.path(), "a/.zedorozeviv_metadata.json", R"({"img_1":{"labelNumber":3,"rating":0,"flag":"reject"}})");
    writeFile(dir.path(), "b/IMG_1.JPG");
    const auto groups = PhotoLibraryService::loadGroupsRecursively(dir.path());
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]->labelNumber(), 3);
    EXPECT_EQ(groups[0]->flag(), CullingFlag::reject);
    EXPECT_EQ(groups[1]->labelNumber(), 0);
}

TEST(RecursiveScan, CancelledLoadGivesNothingNeverAPart) {
    QTemporaryDir dir;
    for (int i = 0; i < 40; ++i)
        writeFile(dir.path(), QString("f%1/IMG_%2.JPG").arg(i % 4).arg(i));
    struct Case {
        int cancelAfterCalls;
    } cases[] = {{0}, {10}, {44}};  // 44: only the check after the last entry
    for (const auto& c : cases) {
        std::atomic<int> calls{0};
        const auto groups = PhotoLibraryService::loadGroupsRecursively(
            dir.path(), false, [&] { return calls++ >= c.cancelAfterCalls; });
        EXPECT_TRUE(groups.empty()) << c.cancelAfterCalls;
        EXPECT_GE(calls.load(), 1);
    }
    EXPECT_EQ(PhotoLibraryService::loadGroupsRecursively(dir.path()).size(), 40u);
}

TEST(RecursiveScan, MissingRootGivesAnEmptyList) {
    EXPECT_TRUE(PhotoLibraryService::loadGroupsRecursively("/nonexistent/velmorine-tree").empty());
}

// The tree load checks its root this way before scanning: the same verdict
// and text as a full listing of the folder.
TEST(RecursiveScan, ListingErrorMatchesAFullListing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_FALSE(PhotoLibraryService::listingError(dir.path()).has_value());
    const QString missing = QStringLiteral("/nonexistent/velmorine-tree");
    const auto error = PhotoLibraryService::listingError(missing);
    ASSERT_TRUE(error.has_value());
    const auto listing = PhotoLibraryService::photoFiles(missing);
    EXPECT_FALSE(listing.ok);
    EXPECT_EQ(*error, listing.error);
}
