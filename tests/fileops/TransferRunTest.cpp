// Copy and move runs on real temporary folders: which files go, where they
// land, what is skipped, what fails, and the texts the run shows.
#include "fileops/TransferRun.h"
#include "fileops/VelmorineFileTransfer.h"
#include "platform/files/FileTransfer.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

using TestSupport::readFile;
using TestSupport::writeFile;

namespace {

// The key and name come from the first file, so the list must not be empty. completeBaseName cuts
// at the last dot: "IMG_1.CR3" gives "IMG_1". A label of 0 means no colour.
PhotoGroupPtr group(const QStringList& files, int label = 0) {
    const QString name = QFileInfo(files.first()).completeBaseName();
    return makePhotoGroup(name.toLower(), name, files, label, 0, CullingFlag::none);
}

// Every file below root, relative, sorted; hidden ones included.
QStringList tree(const QString& root) {
    // Hidden files are listed so that a temporary file left by a run makes the comparison fail.
    // Folders are not listed, so an empty one goes unnoticed.
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

// Gives 0 when the path cannot be read. Used to tell whether two folders are on different file
// systems.
quint64 deviceOf(const QString& path) {
    FileTransfer::FileInfo info;
    return FileTransfer::followedInfo(path, info) == 0 ? info.device : 0;
}

// Source and destination are sister folders in one temporary folder, so a plain move stays on one
// volume. Tests that need a second volume pass their own destination to run().
class TransferRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        src = TestSupport::makeFolder(work.path(), "src");
        dst = TestSupport::makeFolder(work.path(), "dst");
    }
    QString file(const QString& name, const QByteArray& bytes = "x") { return writeFile(src, name, bytes); }

    // A null options pointer leaves job.options unset, which is the flat run: no filters, no split
    // and no replacing. An empty destination stands for dst.
    TransferRun::Counts run(const QStringList& files, const MoveOptions* options, bool move,
                            const QHash<QString, bool>& colors = {}, const QString& destination = {}) {
        TransferRun::Job job;
        job.files = files;
        job.destination = destination.isEmpty() ? dst : destination;
        job.move = move;
        if (options)
            job.options = *options;
        job.colorMap = colors;
        // The lock keeps the list whole should reports come from more than one thread. Reports add
        // up over several runs until a test clears them.
        return TransferRun::execute(job, [this](int done, int total) {
            std::lock_guard lock(progressLock);
            progress << QString("%1/%2").arg(done).arg(total);
        });
    }

    QTemporaryDir work{QDir::currentPath() + QStringLiteral("/transfer-run-XXXXXX")};
    QString src;
    QString dst;
    std::mutex progressLock;
    QStringList progress;
};

} // namespace

TEST_F(TransferRunTest, SelectionFollowsColourKindAndCompanions) {
    const QString raw = file("IMG_1.CR3"), jpg = file("IMG_1.JPG"), wav = file("IMG_1.wav");
    const QString png = file("A.png"), mov = file("CLIP.MOV"), upperWav = file("CLIP.WAV");
    // The WAV files exist on disk but are in no group, so they can enter a selection through
    // copyWAV alone. Labels 3 and 1 make the first and last group coloured; the PNG has none.
    const PhotoGroupList groups{group({raw, jpg}, 3), group({png}), group({mov}, 1)};

    struct Case {
        const char* name;
        MoveFileHandling kind;
        ColorFileHandling colour;
        bool wav;
        QStringList files;
    };
    const Case cases[] = {
        {"everything", MoveFileHandling::both, ColorFileHandling::all, false, {raw, jpg, png, mov}},
        // The twins share one WAV; the clip's, stored in capitals, is found too.
        {"raw only, wav once", MoveFileHandling::rawOnly, ColorFileHandling::all, true, {raw, wav, upperWav}},
        {"jpeg only", MoveFileHandling::jpegOnly, ColorFileHandling::all, false, {jpg}},
        // A WAV of a photo comes along even when the kind filter drops the photo.
        {"video only with wav", MoveFileHandling::videoOnly, ColorFileHandling::all, true, {mov, wav, upperWav}},
        {"coloured only", MoveFileHandling::both, ColorFileHandling::coloredOnly, false, {raw, jpg, mov}},
        {"uncoloured only", MoveFileHandling::both, ColorFileHandling::uncoloredOnly, true, {png}},
    };
    // Companions are looked up for the groups that pass the colour filter, before the kind filter.
    // So "video only" still brings IMG_1.wav, while "uncoloured only" brings no WAV: both
    // recordings belong to coloured groups.
    for (const Case& c : cases) {
        MoveOptions options;
        options.fileType = c.kind;
        options.colorHandling = c.colour;
        options.copyWAV = c.wav;
        const TransferRun::Selection selection = TransferRun::select(groups, options);
        EXPECT_EQ(selection.files, c.files) << c.name;
        // A WAV has no entry in the map, even when its photo is coloured. In a run split by colour
        // it therefore lands with the uncoloured files.
        EXPECT_FALSE(selection.colorMap.contains(wav)) << c.name;
        EXPECT_FALSE(selection.colorMap.contains(upperWav)) << c.name;
    }
    MoveOptions all;
    // The map is kept per file and not per group, since a run is given a flat list of paths.
    const auto map = TransferRun::select(groups, all).colorMap;
    EXPECT_TRUE(map.value(raw));
    EXPECT_FALSE(map.value(png));
    EXPECT_TRUE(map.value(mov));
}

TEST_F(TransferRunTest, CompanionsAreFoundInAnyLetterCaseUnderTheirOwnNames) {
    const QString a = file("IMG_1.JPG"), b = file("IMG_2.CR3"), c = file("IMG_3.JPG"), d = file("IMG_4.JPG");
    const QString e = file("IMG_5.JPG"), f = file("img_6.JPG");
    const QString upper = file("IMG_1.WAV"), lower = file("IMG_2.wav"), mixed = file("IMG_3.Wav");
    file("IMG_4.wave");                        // another extension
    file("IMG_5.JPG.wav");                     // the whole name as its stem
    file("IMG_6.WAV");                         // the stem differs in letter case
    TestSupport::makeFolder(src, "IMG_1.wav");  // a folder is no recording
    // Two recordings that differ only in letter case are two files here.
    const QString second = file("IMG_7.wav"), first = file("IMG_7.WAV"), g = file("IMG_7.JPG");

    // d, e and f add nothing: each has a file nearby that looks like a match but differs in
    // extension or stem.
    EXPECT_EQ(TransferRun::companionWAVs({a, b, c, d, e, f, g}), (QStringList{upper, lower, mixed, first, second}));
    // The result follows the order of the files passed in. The repeated c yields its recording
    // once, at its first place.
    EXPECT_EQ(TransferRun::companionWAVs({c, a, c}), (QStringList{mixed, upper})) << "in the files' order, once";
    // The second argument names recordings that are already in the run, so IMG_1.WAV is left out
    // and just the one for b remains.
    EXPECT_EQ(TransferRun::companionWAVs({a, b}, {upper}), QStringList{lower}) << "none already taken";

    // A run takes each under the name the camera gave it.
    MoveOptions options;
    options.copyWAV = true;
    const auto selection = TransferRun::select({group({a}), group({b}), group({c})}, options);
    // The photos come first in group order and the recordings are added after them.
    EXPECT_EQ(selection.files, (QStringList{a, b, c, upper, lower, mixed}));
    // Three photos and three recordings make 6, with nothing skipped or failed. The folder named
    // IMG_1.wav is not taken along.
    EXPECT_EQ(run(selection.files, &options, true, selection.colorMap), (TransferRun::Counts{6, 0, 0}));
    EXPECT_EQ(tree(dst), (QStringList{"IMG_1.JPG", "IMG_1.WAV", "IMG_2.CR3", "IMG_2.wav", "IMG_3.JPG", "IMG_3.Wav"}));
    EXPECT_FALSE(QFile::exists(upper));
}

TEST_F(TransferRunTest, FilesLandInTheirColourAndKindFolders) {
    const QString raw = file("IMG_1.CR3", "raw"), jpg = file("IMG_1.JPG", "jpg"), wav = file("IMG_1.wav", "wav");
    const QString plain = file("IMG_2.JPG", "plain"), mov = file("CLIP.mov", "mov");
    // Labels 2 and 5 are both coloured and share one folder: the split knows colour or no colour,
    // not which one.
    const PhotoGroupList groups{group({raw, jpg}, 2), group({plain}), group({mov}, 5)};
    struct Case {
        bool colour, kind;
        MoveFileHandling fileType;
        QStringList landed;
    };
    // The colour folder is the outer one and the kind folder the inner one. IMG_1.wav goes to
    // "Tanpa Warna" although its photo is coloured, because the map has no entry for it, and to
    // FOTO because it is neither RAW nor video.
    const Case cases[] = {
        {false, false, MoveFileHandling::both, {"CLIP.mov", "IMG_1.CR3", "IMG_1.JPG", "IMG_1.wav", "IMG_2.JPG"}},
        {true, false, MoveFileHandling::both,
         {"Berwarna/CLIP.mov", "Berwarna/IMG_1.CR3", "Berwarna/IMG_1.JPG", "Tanpa Warna/IMG_1.wav",
          "Tanpa Warna/IMG_2.JPG"}},
        {false, true, MoveFileHandling::both,
         {"FOTO/IMG_1.JPG", "FOTO/IMG_1.wav", "FOTO/IMG_2.JPG", "RAW/IMG_1.CR3", "VIDEO/CLIP.mov"}},
        {true, true, MoveFileHandling::both,
         {"Berwarna/FOTO/IMG_1.JPG", "Berwarna/RAW/IMG_1.CR3", "Berwarna/VIDEO/CLIP.mov", "Tanpa Warna/FOTO/IMG_1.wav",
          "Tanpa Warna/FOTO/IMG_2.JPG"}},
        // A split the sheet greyed out still applies: every JPEG lands in FOTO.
        {false, true, MoveFileHandling::jpegOnly, {"FOTO/IMG_1.JPG", "FOTO/IMG_1.wav", "FOTO/IMG_2.JPG"}},
    };
    for (const Case& c : cases) {
        // Without an empty destination, files left by the previous row would be counted as
        // duplicates and the number transferred would be too low.
        QDir(dst).removeRecursively();
        QDir().mkpath(dst);
        MoveOptions options;
        options.sortIntoColorFolders = c.colour;
        options.sortIntoTypeFolders = c.kind;
        options.fileType = c.fileType;
        options.copyWAV = true;
        const auto selection = TransferRun::select(groups, options);
        const auto counts = run(selection.files, &options, false, selection.colorMap);
        EXPECT_EQ(counts.transferred, c.landed.size());
        EXPECT_EQ(tree(dst), c.landed);
    }
    // The folder still holds the result of the last row, which is split by kind, so the JPEG is
    // found under FOTO.
    EXPECT_EQ(readFile(dst + "/FOTO/IMG_1.JPG"), "jpg");
    EXPECT_EQ(tree(src).size(), 5);  // a copy leaves every source
}

TEST_F(TransferRunTest, ExistingTargetsAreDuplicatesUnlessOverwriting) {
    const QString a = file("a.jpg", "new a"), b = file("b.jpg", "new b");
    writeFile(dst, "a.jpg", "old a");
    MoveOptions keep;
    // The counts read transferred, skipped, failed: b.jpg is new, and a.jpg is already there and
    // left as it was.
    EXPECT_EQ(run({a, b}, &keep, false), (TransferRun::Counts{1, 1, 0}));
    EXPECT_EQ(readFile(dst + "/a.jpg"), "old a");

    MoveOptions replace;
    replace.overwriteExisting = true;
    // b.jpg is in the folder since the first run, so both files now replace a target and count as
    // transferred.
    EXPECT_EQ(run({a, b}, &replace, false), (TransferRun::Counts{2, 0, 0}));
    EXPECT_EQ(readFile(dst + "/a.jpg"), "new a");

    // The flat run never replaces.
    writeFile(dst, "a.jpg", "old again");
    // This is a move, so a skipped file must also keep its source; otherwise the photo would be
    // lost without having been copied.
    EXPECT_EQ(run({a}, nullptr, true), (TransferRun::Counts{0, 1, 0}));
    EXPECT_EQ(readFile(dst + "/a.jpg"), "old again");
    EXPECT_TRUE(QFile::exists(a));
}

TEST_F(TransferRunTest, SecondFileForATargetOfTheSameRunIsADuplicateWhateverTheOverwriteSwitch) {
    // Two folders of a recursive view, one name: the second must not replace
    // the first, least of all in a move, where the first source is gone.
    const QString one = writeFile(src, "day1/DSC_1.JPG", "first");
    const QString two = writeFile(src, "day2/DSC_1.JPG", "second");
    // All four combinations of overwriting and moving must give the same counts and the same
    // content.
    for (bool overwrite : {false, true}) {
        for (bool move : {false, true}) {
            QDir(dst).removeRecursively();
            QDir().mkpath(dst);
            // Needed after a move, which took the first source away. The second source is a
            // duplicate in every round and is still there.
            if (!QFile::exists(one))
                writeFile(src, "day1/DSC_1.JPG", "first");
            MoveOptions options;
            options.overwriteExisting = overwrite;
            // Overwriting applies to files that were there before the run, not to one the run
            // itself has just put there. So "first" stays in place and the second file is skipped.
            EXPECT_EQ(run({one, two}, &options, move), (TransferRun::Counts{1, 1, 0}));
            EXPECT_EQ(readFile(dst + "/DSC_1.JPG"), "first");
            EXPECT_TRUE(QFile::exists(two)) << "the duplicate's source stays";
            EXPECT_EQ(QFile::exists(one), !move);
        }
    }
    // The flat run too.
    QDir(dst).removeRecursively();
    QDir().mkpath(dst);
    // The last round of the loop was a move, so the first source has to be written again.
    writeFile(src, "day1/DSC_1.JPG", "first");
    EXPECT_EQ(run({one, two}, nullptr, false), (TransferRun::Counts{1, 1, 0}));
    EXPECT_EQ(readFile(dst + "/DSC_1.JPG"), "first");
}

TEST_F(TransferRunTest, ProgressOfFortyFiveFilesInOrder) {
    QStringList files;
    // The number is padded to two digits, IMG_00 to IMG_44, which gives every file a name of its
    // own.
    for (int i = 0; i < 45; ++i)
        files << file(QString("IMG_%1.JPG").arg(i, 2, 10, QChar('0')));
    MoveOptions options;
    EXPECT_EQ(run(files, &options, false).transferred, 45);
    // A report comes for the first file, for every twentieth after it and for the last: 1, 21, 41
    // and then 45.
    EXPECT_EQ(progress, (QStringList{"1/45", "21/45", "41/45", "45/45"}));
    progress.clear();
    // Skipped files report as well, in the same order.
    EXPECT_EQ(run(files, &options, false).skipped, 45);
    EXPECT_EQ(progress, (QStringList{"1/45", "21/45", "41/45", "45/45"}));
}

TEST_F(TransferRunTest, MoveWithinOneVolumeRenamesAndDropsTheSource) {
    const QString a = file("a.CR3", "raw bytes");
    FileTransfer::FileInfo before;
    // Taken before the move, as the source path is gone afterwards. A fatal check is used because
    // the inode comparison means nothing without it.
    ASSERT_EQ(FileTransfer::linkInfo(a, before), 0);
    MoveOptions options;
    options.sortIntoTypeFolders = true;
    EXPECT_EQ(run({a}, &options, true), (TransferRun::Counts{1, 0, 0}));
    FileTransfer::FileInfo after;
    ASSERT_EQ(FileTransfer::linkInfo(dst + "/RAW/a.CR3", after), 0);
    // An unchanged inode shows that the file was renamed into the RAW folder and not copied and
    // deleted.
    EXPECT_EQ(after.inode, before.inode);
    EXPECT_FALSE(QFile::exists(a));
}

TEST_F(TransferRunTest, MoveAcrossVolumesLeavesNoTemporaryAndNoSource) {
    // A mount of its own is tried first. /dev/shm is the fallback, and just when its device
    // differs from that of the source, because a move within one volume would not test the copy.
    ScratchMount other("tmpfs", "size=16m");
    QString target = other.ok() ? other.path() : QString();
    QTemporaryDir shm("/dev/shm/velmorine-run-XXXXXX");
    if (target.isEmpty() && shm.isValid() && deviceOf(shm.path()) != deviceOf(src))
        target = shm.path();
    if (target.isEmpty())
        GTEST_SKIP() << "no second file system: " << other.reason().toStdString();
    QStringList files;
    // Size and letter differ from file to file, so mixed-up contents would be noticed: DSC_7 has
    // 4096 + 7 = 4103 bytes of 'h', the letter seven places after 'a'.
    for (int i = 0; i < 30; ++i)
        files << file(QString("DSC_%1.NEF").arg(i), QByteArray(4096 + i, char('a' + i % 26)));
    MoveOptions options;
    EXPECT_EQ(run(files, &options, true, {}, target), (TransferRun::Counts{30, 0, 0}));
    // The listing includes hidden files, so 30 entries mean the 30 photos and no temporary file.
    EXPECT_EQ(tree(target).size(), 30);
    EXPECT_TRUE(tree(src).isEmpty());
    EXPECT_EQ(readFile(target + "/DSC_7.NEF"), QByteArray(4096 + 7, 'h'));
}

TEST_F(TransferRunTest, FilesFlushedWholeOrOneByOneAllArriveAndMovedSourcesGo) {
    // tmpfs is flushed whole, once for many copies; ramfs is not on the list
    // of file systems whose whole flush stands for each file's, so there
    // each copy is flushed alone. Either way every copy arrives and every
    // moved source goes.
    struct Case {
        const char* type;
        bool wholeFlush;
    };
    for (const Case& c : {Case{"tmpfs", true}, Case{"ramfs", false}}) {
        // The type is compared as a std::string because == on two C strings would compare
        // addresses. Just the tmpfs mount is given a size.
        ScratchMount other(c.type, c.type == std::string("tmpfs") ? "size=16m" : "");
        // The skip leaves the whole test, not just this round. With tmpfs first in the list, its
        // checks are done by the time ramfs turns out to be missing.
        if (!other.ok())
            GTEST_SKIP() << "no " << c.type << ": " << other.reason().toStdString();
        // open() gives null for a file system that is not flushed whole, which makes sure that
        // each round really takes the path it is meant to test.
        EXPECT_EQ(FileTransfer::FileSystemFlush::open(other.path()) != nullptr, c.wholeFlush) << c.type;
        QStringList files;
        for (int i = 0; i < 150; ++i)
            files << file(QString("DSC_%1.NEF").arg(i), QByteArray(20000 + i, char('a' + i % 26)));
        MoveOptions options;
        options.sortIntoTypeFolders = true;
        // The first 100 files are copied and the other 50 moved, so the target ends with 150 files
        // and the source with 100.
        EXPECT_EQ(run(files.mid(0, 100), &options, false, {}, other.path()), (TransferRun::Counts{100, 0, 0}))
            << c.type;
        EXPECT_EQ(run(files.mid(100), &options, true, {}, other.path()), (TransferRun::Counts{50, 0, 0})) << c.type;
        EXPECT_EQ(tree(other.path()).size(), 150) << c.type << ": no temporary file left";
        EXPECT_EQ(tree(src).size(), 100) << c.type;
        EXPECT_EQ(readFile(other.path() + "/RAW/DSC_7.NEF"), QByteArray(20007, 'h')) << c.type;
        // DSC_149 is one of the moved files: 149 % 26 is 19, so it holds 20149 bytes of 't'. DSC_7
        // above stands for the copied ones.
        EXPECT_EQ(readFile(other.path() + "/RAW/DSC_149.NEF"), QByteArray(20149, char('a' + 149 % 26))) << c.type;
        QDir(src).removeRecursively();
        QDir().mkpath(src);
    }
}

TEST_F(TransferRunTest, FailuresAreCountedAndTheRunGoesOn) {
    const QString a = file("a.jpg"), gone = src + "/gone.jpg", b = file("b.jpg");
    MoveOptions options;
    // The missing file is in the middle, so b.jpg arriving shows that the run went on after the
    // failure.
    EXPECT_EQ(run({a, gone, b}, &options, true), (TransferRun::Counts{2, 0, 1}));
    EXPECT_TRUE(QFile::exists(dst + "/a.jpg"));
    EXPECT_TRUE(QFile::exists(dst + "/b.jpg"));

    // A kind folder that cannot be made (a file holds its name) fails each
    // file aimed at it, and only those.
    QDir(dst).removeRecursively();
    QDir().mkpath(dst);
    writeFile(dst, "RAW", "not a folder");
    const QString raw = file("c.NEF"), jpg = file("c.JPG");
    options.sortIntoTypeFolders = true;
    // The RAW file is listed twice and fails twice. The second try is no duplicate, because the
    // first one put nothing at the target. The JPEG goes to FOTO and is not affected.
    EXPECT_EQ(run({raw, jpg, raw}, &options, false), (TransferRun::Counts{1, 0, 2}));
    EXPECT_TRUE(QFile::exists(dst + "/FOTO/c.JPG"));
}

TEST_F(TransferRunTest, RunIntoTheSourcesOwnFolderDeletesNothing) {
    const QString a = file("a.jpg", "only"), b = file("b.NEF", "raw");
    for (bool overwrite : {false, true}) {
        for (bool move : {false, true}) {
            MoveOptions options;
            options.overwriteExisting = overwrite;
            // The destination is the source folder, so every target is the source file itself.
            // Replacing it, or deleting the source after a move, would destroy the one copy there
            // is.
            const auto counts = run({a, b}, &options, move, {}, src);
            EXPECT_EQ(counts.transferred, 0);
            // Just the sum is checked: the files may count as skipped or as failed, as long as
            // none counts as transferred.
            EXPECT_EQ(counts.skipped + counts.failed, 2);
            EXPECT_EQ(readFile(a), "only");
            EXPECT_EQ(readFile(b), "raw");
            EXPECT_EQ(tree(src), (QStringList{"a.jpg", "b.NEF"}));
        }
    }
}

TEST_F(TransferRunTest, FullOrReadOnlyDestinationFailsWithoutHalfFiles) {
    ScratchMount full("tmpfs", "size=256k");
    if (!full.ok())
        GTEST_SKIP() << full.reason().toStdString();
    // In a mount of 256 KiB the files of 16 and 8 KiB fit together, while the one of 1 MiB cannot
    // fit at all.
    const QString small = file("small.jpg", QByteArray(16 << 10, 's'));
    const QString big = file("big.NEF", QByteArray(1 << 20, 'b'));
    const QString after = file("after.jpg", QByteArray(8 << 10, 'a'));
    MoveOptions options;
    EXPECT_EQ(run({small, big, after}, &options, true, {}, full.path()), (TransferRun::Counts{2, 0, 1}));
    // A partial copy of big.NEF would be listed here, even under a hidden temporary name.
    EXPECT_EQ(tree(full.path()), (QStringList{"after.jpg", "small.jpg"}));
    EXPECT_TRUE(QFile::exists(big)) << "a failed move keeps its source";

    ASSERT_TRUE(full.remountReadOnly());
    const QString more = file("more.jpg");
    // With the colour split on, the run first needs a subfolder that the read-only mount cannot
    // make. The file counts as failed and its source stays.
    options.sortIntoColorFolders = true;
    EXPECT_EQ(run({more}, &options, true, {}, full.path()), (TransferRun::Counts{0, 0, 1}));
    EXPECT_TRUE(QFile::exists(more));
}

TEST_F(TransferRunTest, AStoppedRunEndsAfterTheFilesInHand) {
    QStringList files;
    for (int i = 0; i < 200; ++i)
        files << file(QString("f%1.jpg").arg(i));
    // Atomic because the flag may be read by the run on one thread while the callback sets it on
    // another.
    std::atomic<bool> stop{false};
    TransferRun::Job job;
    job.files = files;
    job.destination = dst;
    job.options = MoveOptions{};
    int reports = 0;
    // The stop is asked for at the first report, when nearly all of the 200 files are still
    // waiting. How many are in hand at that moment is not fixed, so the checks below use no exact
    // number.
    const auto counts = TransferRun::execute(job, [&](int, int) {
        if (++reports == 1)
            stop = true;
    }, &stop);
    EXPECT_LT(counts.transferred, 200);
    // Files the stopped run did not reach count neither as skipped nor as failed, so the counts
    // can add up to less than the job.
    EXPECT_EQ(counts.skipped + counts.failed, 0);
    // Each file in hand is finished and counted, so the folder holds exactly as many files as were
    // transferred.
    EXPECT_EQ(tree(dst).size(), counts.transferred) << "no temporary file is left behind";
}

TEST(TransferRunSubfolder, NestedNamesGoInsideAndNamesThatClimbOutAreRefused) {
    const QString refusal =
        "Nama subfolder tidak boleh diawali “/” atau memuat “..”. Tidak ada file yang dipindahkan atau disalin.";
    struct Case {
        const char* typed;
        std::optional<QString> folder;  // none: refused with the message below
        QString message;
    };
    // The text is trimmed first, so " /etc/x" is refused for its leading slash. Empty parts and
    // single dots drop out: "a//b/./c/" becomes "a/b/c". A part that is exactly ".." is refused
    // wherever it stands, even when the path would end inside the chosen folder.
    const Case cases[] = {
        {"Selected Photos", QString("/card/out/Selected Photos"), {}},
        {"  wedding/day 1 \n", QString("/card/out/wedding/day 1"), {}},
        {"a//b/./c/", QString("/card/out/a/b/c"), {}},
        {"..x/y..", QString("/card/out/..x/y.."), {}},  // dots inside a name are a name
        {"...", QString("/card/out/..."), {}},
        {"../x", std::nullopt, refusal},
        {"a/../../x", std::nullopt, refusal},
        {"a/..", std::nullopt, refusal},  // would land in the chosen folder itself, yet climbs
        {"..", std::nullopt, refusal},
        {" /etc/x", std::nullopt, refusal},
        {"/", std::nullopt, refusal},
        {" \n\t", std::nullopt, "Masukkan nama subfolder terlebih dahulu."},
    };
    for (const Case& c : cases) {
        const auto result = TransferRun::subfolderDestination("/card/out", QString::fromUtf8(c.typed));
        EXPECT_EQ(result.folder, c.folder) << c.typed;
        EXPECT_EQ(result.alertMessage, c.message) << c.typed;
        // The title goes with the reason: blank input has a title of its own, and the other
        // refusals share one.
        if (!c.folder) {
            EXPECT_EQ(result.alertTitle, c.message == refusal ? "Nama subfolder tidak valid" : "Nama subfolder kosong")
                << c.typed;
        }
    }
}

TEST(TransferRunTexts, ConfirmationResultAndRecordLines) {
    MoveOptions options;
    options.fileType = MoveFileHandling::rawOnly;
    EXPECT_EQ(TransferRun::confirmationMessage(3, true), "Pindahkan 3 file?");
    EXPECT_EQ(TransferRun::confirmationMessage(12, false), "Salin 12 file?");
    EXPECT_EQ(TransferRun::confirmationInformative(options), "RAW saja.");
    options.sortIntoColorFolders = options.sortIntoTypeFolders = true;
    // Each split that is switched on adds one sentence after the one for the kind, colour first.
    EXPECT_EQ(TransferRun::confirmationInformative(options),
              "RAW saja. File berwarna dan tanpa warna akan dipisahkan. RAW, FOTO, dan VIDEO akan dipisahkan.");
    EXPECT_EQ(TransferRun::confirmButton(true), "Pindahkan");
    EXPECT_EQ(TransferRun::resultTitle(false), "Penyalinan selesai");
    EXPECT_EQ(TransferRun::resultTitle(true), "Pemindahan selesai");

    struct Case {
        TransferRun::Counts counts;
        const char* options;
        const char* flat;
    };
    // The text of a run with options leaves out the lines whose count is zero, apart from the
    // successes, while the flat text shows all three lines every time.
    const Case cases[] = {
        {{10, 0, 0}, "Berhasil: 10 file.", "Berhasil: 10\nDuplikat dilewati: 0\nGagal: 0"},
        {{1, 2, 0}, "Berhasil: 1 file.\nDuplikat dilewati: 2.", "Berhasil: 1\nDuplikat dilewati: 2\nGagal: 0"},
        {{0, 0, 4}, "Berhasil: 0 file.\nGagal: 4.", "Berhasil: 0\nDuplikat dilewati: 0\nGagal: 4"},
        {{3, 1, 1}, "Berhasil: 3 file.\nDuplikat dilewati: 1.\nGagal: 1.", "Berhasil: 3\nDuplikat dilewati: 1\nGagal: 1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TransferRun::resultText(c.counts), c.options);
        EXPECT_EQ(TransferRun::flatResultText(c.counts), c.flat);
    }
    EXPECT_EQ(TransferRun::startedMark(false, 7), "Copy started — 7 files");
    // The counts are given as transferred 3, skipped 1, failed 2, but this line names the errors
    // before the duplicates.
    EXPECT_EQ(TransferRun::finishedMark(true, {3, 1, 2}), "Move finished — success: 3, errors: 2, duplicates: 1");
}

TEST_F(TransferRunTest, ColouredGroupsIncludeEveryLabel) {
    const PhotoGroupList items{group({file("a.jpg")}, 0), group({file("b.jpg")}, 7), group({file("c.jpg")}, 1)};
    const PhotoGroupList colored = TransferRun::coloredGroups(items);
    // A fatal check, since the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(colored.size(), 2u);
    EXPECT_EQ(colored[0]->displayName(), "b");
    // The groups keep their original order and are not sorted by label: b with label 7 comes
    // before c with label 1.
    EXPECT_EQ(TransferRun::allFiles(colored), (QStringList{src + "/b.jpg", src + "/c.jpg"}));
}
