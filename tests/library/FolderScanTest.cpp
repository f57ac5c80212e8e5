/*
 * Checks how photos on disk become groups, for one folder through loadGroups and for a whole tree
 * through loadGroupsRecursively. The tests write files, stored decisions, links and awkward names
 * into a temporary folder, load it and compare ids, order, files and labels. One-folder loads need
 * the folder's PhotoMetadataStore passed in; tree loads start from the root path and pick up each
 * folder's decisions themselves. The last test builds the expected groups from a separate walk,
 * listTree, and holds the tree load to that result field by field.
 */
#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "platform/files/FileLabels.h"
#include "platform/core/NaturalCompare.h"
#include "platform/core/Paths.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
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

// Parallel lists: index i means the same group in each of them.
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
    // EXPECT and not ASSERT, because ASSERT can be used just in functions that return void. After
    // a failed load the caller gets empty lists, so it must check the size before indexing.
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
    // Seven files give five groups: 0001 and 0003 are pairs, while IMG_2 as photo, IMG_2 as video
    // and IMG_10 stand alone.
    ASSERT_EQ(s.ids.size(), 5);
    EXPECT_EQ(s.ids[0], "img_0001");
    EXPECT_EQ(s.files[0], (QStringList{"IMG_0001.CR3", "IMG_0001.JPG"}));
    // The primary is the JPG although the CR3 sorts first, so it must not be taken as files[0].
    EXPECT_EQ(s.primaries[0], "IMG_0001.JPG");
    // IMG_2 photo, IMG_2 video (the photo key is a prefix of the video key),
    // then 3 before 10 by value.
    EXPECT_EQ(s.ids[1], "img_2");
    // The part after the line feed keeps a video from joining the photo of the same stem; the
    // display name does not show it.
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
    // Has a photo's extension but is a folder, so the entry's type counts and not just its name.
    makeFolder(dir.path(), "holiday.jpg");
    writeFile(dir.path(), "sub/IMG_9.JPG");
    const QString outside = writeFile(dir.path(), "sub/target.jpg");
    QFile::link(outside, dir.path() + "/link.jpg");
    // A name that is not valid UTF-8.
    ::close(::open((QFile::encodeName(dir.path()) + "/bad\xfe.jpg").constData(), O_CREAT | O_WRONLY, 0644));
    const Scanned s = scanFolder(dir.path());
    EXPECT_TRUE(s.ids.isEmpty()) << s.ids.join(",").toStdString();
    // The recursive load finds IMG_9.JPG and target.jpg in sub; the photo behind link.jpg counts
    // once, at its real place.
    EXPECT_EQ(PhotoLibraryService::loadGroupsRecursively(dir.path()).size(), 2u);  // sub/ only
    ::unlink((QFile::encodeName(dir.path()) + "/bad\xfe.jpg").constData());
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
    // The store is keyed by the lower-case stem, img_1 for IMG_1.JPG, the same text as the group
    // id in a one-folder load.
    const auto store = PhotoMetadataStore::forFolder(dir.path());
    const auto result = PhotoLibraryService::loadGroups(dir.path(), *store, false);
    ASSERT_EQ(result.groups.size(), 1u);
    // The stored 12 is cut down to 7; the flag from the same record is taken over as it is.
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
    // Ids start with the standardized folder path, so the expected ones have to be built from it
    // and not from dir.path().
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
    // Both photos have the key img_1 within their folder; b has no stored decisions of its own, so
    // a's label 3 must not leak into it.
    EXPECT_EQ(groups[1]->labelNumber(), 0);
}

TEST(RecursiveScan, CancelledLoadGivesNothingNeverAPart) {
    QTemporaryDir dir;
    for (int i = 0; i < 40; ++i)
        writeFile(dir.path(), QString("f%1/IMG_%2.JPG").arg(i % 4).arg(i));
    struct Case {
        // The callback says no this many times and then yes. The tree has 44 entries, 40 files and
        // 4 folders, so with 44 a load that skipped the last check would return 40 groups.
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
    // The return value is a bare list, so a missing root looks like an empty tree; listingError is
    // the call that tells them apart.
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

namespace {

// The tree as a plain file list, walked the straightforward way: depth first
// in readdir order, into each folder where it is met; hidden entries, links,
// undecodable names and unsupported files left out.
void listTree(const QString& folder, QStringList& files) {
    // The handle stays open while subfolders are walked, so one is held per level of depth. A
    // folder that cannot be opened adds nothing.
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        // Undecodable bytes do not survive decoding and encoding: bad\xfe.jpg comes back with
        // other bytes, so the comparison finds it without inspecting the name.
        if (QFile::encodeName(name) != QByteArray(entry->d_name))
            continue;
        const QString path = folder + QLatin1Char('/') + name;
        struct stat st;
        // lstat describes a link itself and not its target, so a link passes neither type test
        // below and is not followed.
        if (lstat(QFile::encodeName(path).constData(), &st) != 0)
            continue;
        // Type comes before extension, so a folder named holiday.jpg is entered and not listed as
        // a photo.
        if (S_ISDIR(st.st_mode))
            listTree(path, files);
        else if (S_ISREG(st.st_mode) &&
                 PhotoLibraryService::supportedPhotoExtensions().contains(QFileInfo(name).suffix().toLower()))
            files << path;
    }
    closedir(dir);
}

// Removes a tree by its bytes: QTemporaryDir cannot remove names that do not
// decode, and they must not stay behind in /tmp.
void removeTree(const QByteArray& path) {
    if (DIR* dir = opendir(path.constData())) {
        while (const dirent* entry = readdir(dir)) {
            // Without this test the removal would climb into the parent through .. and delete what
            // lies outside the tree.
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const QByteArray child = path + '/' + entry->d_name;
            struct stat st;
            // A link to a folder is unlinked and not entered, so its target is untouched by way of
            // the link. Contents go first, since rmdir takes just empty folders.
            if (lstat(child.constData(), &st) == 0 && S_ISDIR(st.st_mode))
                removeTree(child);
            else
                ::unlink(child.constData());
        }
        closedir(dir);
    }
    ::rmdir(path.constData());
}

void createRaw(const QString& root, const QByteArray& relativePath) {
    // Appending bytes keeps names that a QString could not carry. The parent folder must exist
    // already, as O_CREAT makes just the file.
    const QByteArray path = QFile::encodeName(root) + '/' + relativePath;
    ::close(::open(path.constData(), O_CREAT | O_WRONLY, 0644));
}

} // namespace

// The tree load groups while it walks; whatever the tree holds, it must give
// the groups that grouping the walked file list gives: same ids in the same
// order, same names, files, primaries and decisions.
TEST(RecursiveScan, GivesTheGroupsOfItsFileList) {
    struct Tree {
        const char* name;
        std::function<void(const QString& root)> make;
    };
    const Tree trees[] = {
        {"twins across case, natural order, equivalent and non-ASCII names",
         [](const QString& r) {
             for (const char* f : {"IMG_1.JPG", "img_1.NEF", "IMG_10.jpg", "IMG_2.JPG", "IMG_2.MOV", "IMG_2.mp4",
                                   "img_02.dng", "IMG_3.xmp", "IMG_3.CR3", "photo.HEIC", "x.JPEG", "noext",
                                   "DSC 5.JPG", "DSC 5.Jpg", "a/IMG_1.jpg", "a/b/IMG_1.ARW", "a/b/IMG_0001.JPG",
                                   "notes.txt", "voice.wav"})
                 writeFile(r, f);
             // The two spellings are different strings for one visible name. The test does not
             // settle whether they pair, just that both ways of grouping agree.
             writeFile(r, QString::fromUtf8("\xC3\x84pfel.jpg"));       // NFC
             writeFile(r, QString::fromUtf8("A\xCC\x88pfel.NEF"));      // NFD of the same name
             // The literal is split because B is a hex digit and would otherwise be read as part
             // of the \x escape.
             writeFile(r, QString::fromUtf8("\xC3\x85" "B_3.tif"));
             writeFile(r, QString::fromUtf8("\xEF\xBC\xA1_7.png"));     // fullwidth A
             writeFile(r, QString::fromUtf8("scan.T\xC4\xB0" "F"));     // a non-ASCII extension
         }},
        {"hidden entries, links, folders named like photos, undecodable names",
         [](const QString& r) {
             writeFile(r, ".hidden.jpg");
             writeFile(r, ".hiddenfolder/IMG_1.JPG");
             writeFile(r, "holiday.jpg/IMG_5.JPG");
             const QString target = writeFile(r, "sub/target.jpg");
             QFile::link(target, r + "/link.jpg");
             QFile::link(r + "/sub", r + "/linkdir");
             createRaw(r, "bad\xfe.jpg");
             QDir().mkpath(QFile::decodeName(QFile::encodeName(r) + "/bad\xfe" "dir"));
             ::mkdir((QFile::encodeName(r) + "/raw\xfe").constData(), 0755);
             // The photo's own name is fine, but the folder above it does not decode, so listTree
             // never gets to it.
             createRaw(r, "raw\xfe/IMG_6.JPG");
         }},
        {"decisions from the store, the legacy file and file labels",
         [](const QString& r) {
             writeFile(r, "a/IMG_1.JPG");
             writeFile(r, "a/IMG_1.NEF");
             writeFile(r, "a/clip.MOV");
             writeFile(r, "a/.zedorozeviv_metadata.json",
                       R"({"img_1":{"labelNumber":3,"rating":4,"flag":"pick"},"clip.mov":{"labelNumber":9,"rating":1,"flag":"reject"}})");
             writeFile(r, "b/IMG_2.JPG");
             writeFile(r, "b/.zedorozeviv_labels.json", R"({"img_2":5})");
             const QString labelled = writeFile(r, "c/IMG_3.JPG");
             writeFile(r, "c/IMG_3.NEF");
             ASSERT_TRUE(FileLabels::write(labelled, 6));
         }},
        {"a folder's files read around its subfolders, with labels and decisions at every level",
         [](const QString& r) {
             // Enough entries that the directory order puts files of a
             // folder both before and after its subfolders.
             QString decisions = "{";
             for (int i = 0; i < 40; ++i) {
                 const QString stem = QString("IMG_%1").arg(i);
                 // Each i writes a pair at three depths; i = 7 goes to the root, s1 and s1/t.
                 for (const QString& folder : {QString(), QString("s%1/").arg(i % 6), QString("s%1/t/").arg(i % 3)}) {
                     const QString jpeg = writeFile(r, folder + stem + (i % 2 ? ".jpg" : ".JPG"));
                     writeFile(r, folder + stem + (i % 4 ? ".NEF" : ".dng"));
                     if (i % 5 == 0) {
                         ASSERT_TRUE(FileLabels::write(jpeg, 1 + i % 7));
                     }
                 }
                 // Some photos get a label from two sources that disagree: at the root, i = 15 has
                 // 1 + 15 % 7 = 2 on the file and 15 % 8 = 7 in the store.
                 if (i % 3 == 0)
                     decisions += QString(R"(%1"img_%2":{"labelNumber":%3,"rating":2,"flag":"pick"})")
                                      .arg(decisions.size() > 1 ? "," : "").arg(i).arg(i % 8);
             }
             writeFile(r, ".zedorozeviv_metadata.json", (decisions + "}").toUtf8());
             writeFile(r, "s1/t/.zedorozeviv_labels.json", R"({"img_1":4,"img_3.nef":2})");
         }},
        {"a line feed in a folder name", [](const QString& r) {
             // With ids made of folder, line feed and stem, a plus b\nc and a\nb plus c give the
             // same text, so two folders clash on one id. Both ways of grouping must treat that
             // alike.
             writeFile(r, "a/b\nc.jpg");
             writeFile(r, "a\nb/c.JPG");
             writeFile(r, "a\nb/c.NEF");
         }},
        {"many names over few folders", [](const QString& r) {
             const QStringList parts = {"IMG", "img", "Dsc", "_", "-", " ", "0", "00", "1", "9", "10", "099",
                                        QString::fromUtf8("\xC3\xA9"), "b", "B"};
             const QStringList exts = {"JPG", "jpg", "NEF", "dng", "MOV", "heic"};
             quint32 seed = 99;
             auto next = [&](int n) {
                 // Unsigned overflow wraps by definition. The upper bits are used because the low
                 // bits of such a generator repeat after short cycles; the result lies in 0 to n -
                 // 1.
                 seed = seed * 1103515245u + 12345u;
                 return int((seed >> 16) % quint32(n));
             };
             for (int i = 0; i < 300; ++i) {
                 QString stem;
                 // One to four parts are joined, len being drawn once. Different draws can give
                 // the same name, 0 and 0 as well as 00, so there may be fewer than 300 files.
                 for (int k = 0, len = 1 + next(4); k < len; ++k)
                     stem += parts[next(int(parts.size()))];
                 writeFile(r, QString("f%1/").arg(next(3)) + stem + "." + exts[next(int(exts.size()))]);
             }
         }},
    };
    for (const Tree& tree : trees) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        tree.make(dir.path());
        // The paths compared below come from this root, so it needs the same standardized form as
        // those of the tree load.
        const QString root = standardizedPath(dir.path());
        QStringList files;
        listTree(root, files);
        const PhotoGroupList expected = PhotoLibraryService::makeGroupsByFolder(files);
        const PhotoGroupList actual = PhotoLibraryService::loadGroupsRecursively(dir.path());
        ASSERT_EQ(actual.size(), expected.size()) << tree.name;
        // Two empty lists would agree as well and prove nothing.
        EXPECT_FALSE(actual.empty()) << tree.name;
        for (size_t i = 0; i < actual.size(); ++i) {
            const PhotoGroup& a = *actual[i];
            const PhotoGroup& e = *expected[i];
            EXPECT_EQ(a.id(), e.id()) << tree.name << " #" << i;
            EXPECT_EQ(a.displayName(), e.displayName()) << tree.name << " #" << i;
            EXPECT_EQ(a.urls(), e.urls()) << tree.name << " " << e.id().toStdString();
            EXPECT_EQ(a.primaryURL(), e.primaryURL()) << tree.name << " " << e.id().toStdString();
            EXPECT_EQ(a.labelNumber(), e.labelNumber()) << tree.name << " " << e.id().toStdString();
            EXPECT_EQ(a.rating(), e.rating()) << tree.name << " " << e.id().toStdString();
            EXPECT_EQ(a.flag(), e.flag()) << tree.name << " " << e.id().toStdString();
            // Both roads share the ordering code, so check it against the
            // comparison itself: names in natural order, then ids; files by
            // extension, equal extensions in walk order.
            if (i > 0) {
                // The comparison of ids is strict, so neighbours with equal names and equal ids
                // fail too.
                const PhotoGroup& before = *actual[i - 1];
                const int c = naturalCompare(before.displayName(), a.displayName());
                EXPECT_TRUE(c < 0 || (c == 0 && before.id() < a.id()))
                    << tree.name << " " << before.id().toStdString() << " before " << a.id().toStdString();
            }
            for (qsizetype k = 1; k < a.urls().size(); ++k) {
                const int c = naturalCompare(QFileInfo(a.urls()[k - 1]).suffix(), QFileInfo(a.urls()[k]).suffix());
                EXPECT_TRUE(c < 0 || (c == 0 && files.indexOf(a.urls()[k - 1]) < files.indexOf(a.urls()[k])))
                    << tree.name << " " << a.urls().join(", ").toStdString();
            }
        }
        removeTree(QFile::encodeName(dir.path()));
    }
}
