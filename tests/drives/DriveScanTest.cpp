/*
 * Checks DriveScan::scan against folder trees written to temporary directories, so each expected
 * figure follows from the files a test creates. rows() flattens the summaries of a result into
 * Counts, and one comparison then covers both the figures and the order of the list. Totals and
 * root counts are checked on the result itself, since Counts does not carry them. The last test
 * repeats the scan on a mounted FAT image and skips that half where no image or mount can be had.
 */
#include "drives/DriveScan.h"
#include "platform/files/FatAttributes.h"
#include "support/FatImage.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using TestSupport::makeFolder;
using TestSupport::writeFile;

namespace {

struct Counts {
    QString title;
    // The first three count files directly in the folder. nested counts its immediate subfolders,
    // and deep counts photos and videos down to three levels: PRIVATE below has 0 photos, 1 nested
    // and 2 deep.
    qint64 photos, raw, jpeg, nested, deep;
};

std::vector<Counts> rows(const DriveScan::ScanResult& r) {
    std::vector<Counts> out;
    for (const auto& s : r.summaries)
        out.push_back({s.title(), s.photoCount, s.rawCount, s.jpegCount, s.nestedFolderCount, s.deepMediaCount});
    return out;
}

bool operator==(const Counts& a, const Counts& b) {
    return a.title == b.title && a.photos == b.photos && a.raw == b.raw && a.jpeg == b.jpeg && a.nested == b.nested &&
           a.deep == b.deep;
}

// GoogleTest finds this by argument-dependent lookup, so it must share a namespace with Counts. A
// failed comparison then prints "DCIM 0/0/0/2/9" instead of raw bytes.
void PrintTo(const Counts& c, std::ostream* os) {
    *os << c.title.toStdString() << " " << c.photos << "/" << c.raw << "/" << c.jpeg << "/" << c.nested << "/"
        << c.deep;
}

} // namespace

TEST(DriveScan, EmptyDriveAndRootOnlyDrive) {
    QTemporaryDir card;
    auto r = DriveScan::scan(card.path());
    EXPECT_FALSE(r.error);
    EXPECT_TRUE(r.summaries.empty());
    EXPECT_EQ(r.totalPhotoCount, 0);

    writeFile(card.path(), "IMG_0001.CR3");
    writeFile(card.path(), "IMG_0001.JPG");
    writeFile(card.path(), "x.png");
    writeFile(card.path(), "clip.mov");
    writeFile(card.path(), ".hidden.jpg");
    r = DriveScan::scan(card.path());
    EXPECT_TRUE(r.summaries.empty());
    // The PNG counts as a photo but as neither RAW nor JPEG; the video and the dot file are left
    // out.
    EXPECT_EQ(r.rootPhotoCount, 3);
    EXPECT_EQ(r.rootRawCount, 1);
    EXPECT_EQ(r.rootJPEGCount, 1);
    EXPECT_EQ(r.totalPhotoCount, 3);
    EXPECT_EQ(r.totalRawCount, 1);
    EXPECT_EQ(r.totalJPEGCount, 1);
}

TEST(DriveScan, GeneratedCardLayouts) {
    QTemporaryDir card;
    const QString root = card.path();
    // A camera card: everything one level down in DCIM.
    for (int i = 0; i < 4; ++i) {
        writeFile(root, QStringLiteral("DCIM/100CANON/IMG_%1.CR3").arg(i));
        writeFile(root, QStringLiteral("DCIM/100CANON/IMG_%1.JPG").arg(i));
    }
    writeFile(root, "DCIM/101CANON/MVI_0001.MP4");
    // A video-only card.
    writeFile(root, "PRIVATE/M4ROOT/CLIP/C0001.MP4");
    writeFile(root, "PRIVATE/M4ROOT/CLIP/C0002.MP4");
    writeFile(root, "PRIVATE/M4ROOT/CLIP/deeper/C0003.MP4");  // four levels down: not counted
    // Folders straight from a computer.
    writeFile(root, "Export/A.NEF");
    writeFile(root, "Export/A.JPG");
    writeFile(root, "Export/b.heic");
    writeFile(root, "Export/notes.txt");
    writeFile(root, "Export/x.3fr");
    writeFile(root, "Export/y.iiq");
    writeFile(root, "Export/scan.gif");
    writeFile(root, "Other/a.heic");
    writeFile(root, "Other/b.png");
    writeFile(root, "Other/c.tiff");
    makeFolder(root, "Empty");
    for (const char* name : {"Card 10", "Card 2", "Card 1"}) {
        for (int i = 0; i < 5; ++i)
            writeFile(root, QStringLiteral("%1/f%2.pef").arg(name).arg(i));
    }
    // Six has one photo more than each card, so it must lead the list although its name sorts
    // after theirs.
    for (int i = 0; i < 6; ++i)
        writeFile(root, QStringLiteral("Six/f%1.srw").arg(i));
    writeFile(root, ".Trashes/a.jpg");
    // The link points at a folder with three photos, so following it would add a tenth row and
    // raise the photo total to 30.
    ASSERT_EQ(::symlink(QFile::encodeName(root + "/Export").constData(), QFile::encodeName(root + "/link").constData()), 0);

    const auto r = DriveScan::scan(root);
    EXPECT_FALSE(r.error);
    // Rows run by direct photo count, highest first, then by name with numbers compared as
    // numbers, so Card 2 precedes Card 10. DCIM has 9 deep files, 4 pairs and one video, but still
    // sorts among the zero rows. Export counts 3 of its 7 files: the text, GIF, 3FR and IIQ files
    // are not photos here.
    const std::vector<Counts> expected{
        {"Six", 6, 6, 0, 0, 6},
        {"Card 1", 5, 5, 0, 0, 5},
        {"Card 2", 5, 5, 0, 0, 5},
        {"Card 10", 5, 5, 0, 0, 5},
        {"Export", 3, 1, 1, 0, 3},
        {"Other", 3, 0, 0, 0, 3},
        {"DCIM", 0, 0, 0, 2, 9},
        {"Empty", 0, 0, 0, 0, 0},
        {"PRIVATE", 0, 0, 0, 1, 2},
    };
    EXPECT_EQ(rows(r), expected);
    // 6 + 3 * 5 + 3 + 3 = 27, and the RAW total is 6 + 15 + 1 = 22. The files under DCIM add
    // nothing, because totals take direct photos and not deep ones.
    EXPECT_EQ(r.totalPhotoCount, 27);
    EXPECT_EQ(r.totalRawCount, 22);
    EXPECT_EQ(r.totalJPEGCount, 1);
    EXPECT_EQ(r.summaries[0].url, root + "/Six");
    EXPECT_EQ(r.summaries[0].id(), root + "/Six");
}

TEST(DriveScan, DeepCountStopsAtItsEntryLimit) {
    QTemporaryDir card;
    // The subfolder and its files make 10101 entries. The count stops at 9999, so the limit is
    // 10000 entries with the folder included.
    for (int i = 0; i < 10100; ++i)
        writeFile(card.path(), QStringLiteral("DCIM/100MEDIA/%1.jpg").arg(i), QByteArray());
    const auto r = DriveScan::scan(card.path());
    ASSERT_EQ(r.summaries.size(), 1u);
    // One entry is the subfolder itself.
    EXPECT_EQ(r.summaries[0].deepMediaCount, 9999);
}

TEST(DriveScan, UnreadableRootGivesTheErrorAndNothingElse) {
    const auto r = DriveScan::scan("/nonexistent/velmorine-card");
    ASSERT_TRUE(r.error);
    EXPECT_FALSE(r.error->isEmpty());
    EXPECT_TRUE(r.summaries.empty());
    EXPECT_EQ(r.rootPhotoCount + r.totalPhotoCount, 0);
}

TEST(DriveScan, UnreadableFolderIsListedWithZeroCounts) {
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads every folder; the unreadable-folder case needs an ordinary user";
    QTemporaryDir card;
    writeFile(card.path(), "Locked/a.jpg");
    writeFile(card.path(), "Open/a.jpg");
    ::chmod(QFile::encodeName(card.path() + "/Locked").constData(), 0);
    // The mode is put back right after the scan and before the comparison, so that QTemporaryDir
    // can delete the tree even if the check fails.
    const auto s = DriveScan::scan(card.path());
    ::chmod(QFile::encodeName(card.path() + "/Locked").constData(), 0755);
    // Locked holds a JPEG too, but it reads as 0, which puts it after Open despite the name order.
    const std::vector<Counts> expected{{"Open", 1, 0, 1, 0, 1}, {"Locked", 0, 0, 0, 0, 0}};
    EXPECT_EQ(rows(s), expected);
}

TEST(DriveScan, SummariesCompareAllFields) {
    DriveFolderSummary a{"/media/u/CARD/DCIM", 1, 0, 1, 0, 1};
    DriveFolderSummary b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    b.photoCount = 2;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.id(), b.id());
    EXPECT_EQ(DriveFolderSummary{"/"}.title(), "/");
}

TEST(DriveScan, SystemFoldersOfACardFormattedElsewhereAreLeftOut) {
    // Where attributes cannot be read, the names decide.
    QTemporaryDir card;
    writeFile(card.path(), "System Volume Information/IndexerVolumeGuid");
    writeFile(card.path(), "$RECYCLE.BIN/desktop.ini");
    writeFile(card.path(), "$Recycle.Bin/x.jpg");
    writeFile(card.path(), "DCIM/100CANON/IMG_1.JPG");
    // A name that merely resembles a system folder must stay listed.
    writeFile(card.path(), "Recycle/IMG_2.JPG");
    EXPECT_FALSE(FatAttributes::isFatFilesystem(card.path()));
    EXPECT_FALSE(FatAttributes::isHiddenOrSystem(card.path() + "/DCIM"));
    auto r = DriveScan::scan(card.path());
    EXPECT_EQ(rows(r), (std::vector<Counts>{{"Recycle", 1, 0, 1, 0, 1}, {"DCIM", 0, 0, 0, 1, 1}}));

    // On a FAT card the attributes decide: a marked folder of any name is left
    // out, an unmarked one is listed.
    QTemporaryDir work;
    const QString tree = makeFolder(work.path(), "tree");
    writeFile(tree, "System Volume Information/WPSettings.dat");
    writeFile(tree, "HIDDEN/IMG_3.JPG");
    writeFile(tree, "DCIM/100CANON/IMG_1.JPG");
    writeFile(tree, "hidden.jpg");
    writeFile(tree, "IMG_4.JPG");
    QString error;
    // HIDDEN and hidden.jpg are ordinary names to the scan, so it is their attributes that must
    // keep them out.
    if (!FatImage::make(work.path() + "/card.img", 16, "CARD", tree, {"System Volume Information", "HIDDEN", "hidden.jpg"},
                        &error))
        GTEST_SKIP() << "no FAT image: " << error.toStdString();
    ScratchMount fat(ScratchMount::Image{}, work.path() + "/card.img", "vfat", "ro");
    if (!fat.ok())
        GTEST_SKIP() << fat.reason().toStdString();
    ASSERT_TRUE(FatAttributes::isFatFilesystem(fat.path()));
    EXPECT_EQ(FatAttributes::isHiddenOrSystem(fat.path() + "/HIDDEN"), true);
    EXPECT_EQ(FatAttributes::isHiddenOrSystem(fat.path() + "/DCIM"), false);
    r = DriveScan::scan(fat.path());
    EXPECT_EQ(rows(r), (std::vector<Counts>{{"DCIM", 0, 0, 0, 1, 1}}));
    EXPECT_EQ(r.rootPhotoCount, 1) << "the hidden file at the root is not counted";
}
