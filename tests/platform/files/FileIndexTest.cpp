/*
 * Runs FileIndex against a real plocate database built over a temporary tree, against small shell
 * scripts used as the search tool, and against made-up mount tables and prune settings. The
 * fixture has to write its files before it builds the database, because the index answers from
 * what the database recorded at build time. A search goes through findByName with a needle, a
 * scope, a cap on results, a time limit in seconds and an optional filter. The pattern and
 * coverage tests need no plocate database.
 */
#include "platform/files/FileIndex.h"
#include "support/LocateDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Reduces paths to a set of file names, so comparisons ignore result order. Equal names from
// different folders collapse into one, which is why the scope checks compare list sizes instead.
QSet<QString> names(const QStringList& paths) {
    QSet<QString> out;
    for (const QString& p : paths)
        out.insert(QFileInfo(p).fileName());
    return out;
}

class FileIndexTest : public ::testing::Test {
protected:
    // A failed assertion or a skip here keeps the test body from running, so the tests may rely on
    // a filled tree and a built database.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        tree = TestSupport::makeFolder(dir.path(), "tree");
        // Names with glob characters have decoys beside them: axb.jpg would match a?b if the
        // question mark were a wildcard, and a1.jpg would match a[1]. The entry x.jpg/placeholder
        // makes x.jpg a folder.
        for (const char* name : {"a?b.jpg", "axb.jpg", "a[1].jpg", "a1.jpg", "back\\slash.jpg", "IMG_0042.JPG",
                                 "img_0042.cr3", "-dash.jpg", "quote'it.jpg", "star*x.jpg", "starAx.jpg",
                                 "line\nbreak.jpg", "sub/IMG_9.jpg", ".hidden/IMG_h.jpg", "gone.jpg",
                                 "x.jpg/placeholder", "hid/.IMG_dot.jpg"})
            TestSupport::writeFile(tree, QString::fromUtf8(name));
        TestSupport::writeFile(dir.path(), "outside/IMG_0042.jpg");
        database = dir.path() + "/index.db";
        // The database covers the whole temporary folder, not just the tree, so
        // outside/IMG_0042.jpg is in it and the scope has something to exclude.
        if (!TestSupport::buildLocateDatabase(dir.path(), database))
            GTEST_SKIP() << "updatedb (plocate) is not installed";
        index = FileIndex(TestSupport::privateIndex(dir.path(), database));
    }

    QTemporaryDir dir;
    QString tree, database;
    FileIndex index;
};

} // namespace

TEST(FileIndexPattern, NeedleIsEscapedAndNeverAnOption) {
    struct Case {
        QString needle, pattern;
    };
    // The question mark, opening bracket and backslash gain a backslash, so a?[1] becomes a\?\[1]
    // between the outer stars. The closing bracket needs none, as it is literal without an open
    // one. A star passes through unescaped.
    for (const Case& c : std::vector<Case>{{"IMG_12", "*IMG_12*"},
                                           {"it's", "*it's*"},
                                           {"a\\b", "*a\\\\b*"},
                                           {"a?[1]", "*a\\?\\[1]*"},
                                           {"star*x", "*star*x*"},
                                           {"-rf", "*-rf*"},
                                           {"say \"hi\"", "*say \"hi\"*"}}) {
        // escapePattern returns the needle without the surrounding stars, so they are cut from the
        // expected pattern: *IMG_12* has 8 characters, and mid(1, 6) leaves IMG_12.
        EXPECT_EQ(FileIndex::escapePattern(c.needle), c.pattern.mid(1, c.pattern.size() - 2));
        FileIndex::Options options;
        options.databasePath = "/db";
        const QStringList args = FileIndex(options).arguments(c.needle);
        // With -0 the results are separated by NUL, which lets names with line breaks survive, and
        // -b matches the file name rather than the whole path. The pattern must follow the double
        // dash, which ends option parsing.
        EXPECT_EQ(args, (QStringList{"-0", "-i", "-b", "-d", "/db", "--", c.pattern})) << c.needle.toStdString();
    }
}

TEST_F(FileIndexTest, AnswersLiterallyIgnoringCase) {
    struct Case {
        QString needle;
        QSet<QString> found;
    };
    // The needle img_0042 finds two files that differ in case. outside/IMG_0042.jpg matches too
    // but lies beyond the scope. IMG_9 sits in a subfolder, so the scope reaches below its top
    // level.
    const std::vector<Case> cases = {
        {"a?b", {"a?b.jpg"}},
        {"a[1]", {"a[1].jpg"}},
        {"back\\slash", {"back\\slash.jpg"}},
        {"quote'it", {"quote'it.jpg"}},
        {"-dash", {"-dash.jpg"}},
        {"img_0042", {"IMG_0042.JPG", "img_0042.cr3"}},
        {"star*x", {"star*x.jpg", "starAx.jpg"}},  // '*' stays a wildcard of the index
        {"line\nbreak", {"line\nbreak.jpg"}},
        {"IMG_9", {"IMG_9.jpg"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(index.findByName(c.needle, tree, 5000, 4.0)), c.found) << c.needle.toStdString();
}

TEST_F(FileIndexTest, KeepsExistingRegularVisibleFilesInScope) {
    // The database still lists gone.jpg after this removal, so the empty result below depends on a
    // check against the disk.
    QFile::remove(tree + "/gone.jpg");
    EXPECT_TRUE(index.findByName("gone", tree, 5000, 4.0).isEmpty());
    // star*x.jpg and starAx.jpg also contain this needle, so the test looks for the folder's
    // absence and not for an empty result.
    EXPECT_FALSE(index.findByName("x.jpg", tree, 5000, 4.0).contains(tree + "/x.jpg"));  // a folder of that name
    // Hidden covers both cases: a plain name inside a dot folder here, and a dot name inside a
    // plain folder on the next line.
    EXPECT_TRUE(index.findByName("IMG_h", tree, 5000, 4.0).isEmpty());
    EXPECT_TRUE(index.findByName("IMG_dot", tree, 5000, 4.0).isEmpty());
    // A scope the user chose inside a hidden folder is searched.
    EXPECT_EQ(names(index.findByName("IMG_h", tree + "/.hidden", 5000, 4.0)), QSet<QString>{"IMG_h.jpg"});
    // Scope: the tree only, or everything the database holds.
    EXPECT_EQ(index.findByName("IMG_0042", tree, 5000, 4.0).size(), 2);
    // With no scope, outside/IMG_0042.jpg joins the two matches from the tree.
    EXPECT_EQ(index.findByName("IMG_0042", std::nullopt, 5000, 4.0).size(), 3);
    // The scope has to be normalised before it is compared with database paths, since those never
    // contain the dot-dot step.
    EXPECT_EQ(index.findByName("IMG_0042", tree + "/../outside", 5000, 4.0),
              QStringList{dir.path() + "/outside/IMG_0042.jpg"});
    // The caller's filter and the cap.
    const auto jpegs = [](const QString& p) { return p.endsWith(".jpg"); };
    // Nine visible .jpg names in the tree contain an a, so the result of 3 comes from the cap.
    EXPECT_EQ(index.findByName("a", tree, 3, 4.0, jpegs).size(), 3);
    EXPECT_EQ(names(index.findByName("img_0042", tree, 10, 4.0, [](const QString& p) { return p.endsWith(".cr3"); })),
              QSet<QString>{"img_0042.cr3"});
}

TEST_F(FileIndexTest, ReadsMoreThanAPipeHolds) {
    const QString many = TestSupport::makeFolder(dir.path(), "many");
    const QString longPart(60, QLatin1Char('x'));
    // The names alone come to about 110,000 bytes. A reader that waited for the tool to exit
    // before reading would deadlock once the pipe was full.
    for (int i = 0; i < 1500; ++i)
        TestSupport::writeFile(many, QString("bulk_%1_%2.jpg").arg(i).arg(longPart));
    // The database from SetUp predates these files, so it is rebuilt at the same path, which index
    // already uses.
    ASSERT_TRUE(TestSupport::buildLocateDatabase(dir.path(), database));
    QElapsedTimer clock;
    clock.start();
    const QStringList found = index.findByName("bulk_", many, 5000, 4.0);
    EXPECT_EQ(found.size(), 1500);  // well over 64 KiB of paths
    // This bound lies below the 4 second limit, so a search that ended by running into its limit
    // would not pass.
    EXPECT_LT(clock.elapsed(), 3000);
}

TEST_F(FileIndexTest, MissingFailingAndHangingTools) {
    FileIndex::Options options = TestSupport::privateIndex(dir.path(), database);
    // Without a runnable tool a search gives an empty list and no folder counts as covered.
    options.tools = {dir.path() + "/no-such-tool"};
    EXPECT_FALSE(FileIndex(options).tool());
    EXPECT_TRUE(FileIndex(options).findByName("IMG", tree, 5000, 4.0).isEmpty());
    EXPECT_FALSE(FileIndex(options).covers(tree));

    const QByteArray existing = (tree + "/a1.jpg").toUtf8();
    // The script prints a valid path and then exits with 3. A nonzero exit discards the output,
    // even paths already received.
    options.tools = {TestSupport::writeTool(dir.path(), "failing", "printf '" + existing + "\\0'; exit 3")};
    EXPECT_TRUE(FileIndex(options).findByName("a1", tree, 5000, 4.0).isEmpty());
    // The doubled NUL yields an empty entry, which must not become a result.
    options.tools = {TestSupport::writeTool(dir.path(), "answering", "printf '" + existing + "\\0\\0'; exit 0")};
    EXPECT_EQ(FileIndex(options).findByName("a1", tree, 5000, 4.0), QStringList{tree + "/a1.jpg"});
    options.tools = {TestSupport::writeTool(dir.path(), "silent", "exit 0")};
    EXPECT_TRUE(FileIndex(options).findByName("a1", tree, 5000, 4.0).isEmpty());
    // Noise on standard error never blocks the tool.
    options.tools = {TestSupport::writeTool(dir.path(), "noisy",
                                            "head -c 300000 /dev/zero | tr '\\0' e >&2; printf '" + existing + "'")};
    // The 300,000 bytes on standard error exceed a pipe's capacity, so an undrained pipe would
    // stall the script before it printed the path. That path also lacks a closing NUL and still
    // counts.
    EXPECT_EQ(FileIndex(options).findByName("a1", tree, 5000, 4.0), QStringList{tree + "/a1.jpg"});

    // exec replaces the shell with sleep, so ending the process leaves no child behind that holds
    // the output open. The path printed beforehand is dropped, as the answer never completed.
    options.tools = {TestSupport::writeTool(dir.path(), "hanging", "printf '" + existing + "\\0'; exec sleep 30")};
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(FileIndex(options).findByName("a1", tree, 5000, 4.0).isEmpty());
    // The bounds bracket the 4 second limit: the search waits for it, but not for the 30 second
    // sleep.
    EXPECT_GE(clock.elapsed(), 3900);
    EXPECT_LT(clock.elapsed(), 6000);
}

TEST(FileIndexCoverage, PrunedLateAndUnknownMountsAreNotCovered) {
    QTemporaryDir dir;
    const QString t = dir.path();
    // The order of these writes is test data: dev-old comes before the database and dev-new after
    // it. Swapping them would swap the expected answers for card and newcard, since a device newer
    // than the database cannot have been indexed.
    const QString oldDevice = TestSupport::writeFile(t, "dev-old");
    TestSupport::spin(40);
    const QString database = TestSupport::writeFile(t, "index.db");
    TestSupport::spin(40);
    const QString newDevice = TestSupport::writeFile(t, "dev-new");
    const QByteArray root = t.toUtf8();
    // The fourth field is the part of the filesystem that is mounted. The last row shows /srv of
    // device 254:0, which is already mounted at the root, and so describes a bind mount.
    const QString mountInfo = TestSupport::writeFile(
        t, "mountinfo",
        "1 0 254:0 / / rw - ext4 /dev/vda rw\n"
        "2 1 8:17 / " + root + "/card rw - vfat " + root + "/dev-old rw\n"
        "3 1 8:33 / " + root + "/newcard rw - vfat " + root + "/dev-new rw\n"
        "4 1 0:40 / /media/u/PHONE rw - fuse.mtp mtpfs rw\n"
        "5 1 0:41 / " + root + "/scratch rw - tmpfs tmpfs rw\n"
        "6 1 0:42 / " + root + "/net rw - nfs4 server:/x rw\n"
        "7 1 254:0 /srv " + root + "/bound rw - ext4 /dev/vda rw\n");
    // NFS4 is in capitals here and in lower case in the mount table, so the net row is pruned only
    // if case is ignored.
    const QString config = TestSupport::writeFile(
        t, "updatedb.conf",
        "# comment\nPRUNE_BIND_MOUNTS=\"yes\"\nPRUNEFS=\"NFS4 afs\"\nPRUNEPATHS=\"" + root + "/pruned /media\"\n");
    FileIndex::Options options;
    options.tools = {TestSupport::writeTool(t, "tool", "exit 0")};
    options.databasePath = database;
    options.configPath = config;
    options.mountInfoPath = mountInfo;
    const FileIndex index(options);

    struct Case {
        QString root;
        bool covered;
    };
    // Pruned paths match whole components: pruned/x is excluded and prunedx is not. The phone lies
    // below the pruned /media. The tmpfs at scratch counts as covered because PRUNEFS does not
    // name it.
    for (const Case& c : std::vector<Case>{{"/", true},
                                           {t + "/photos", true},
                                           {t + "/card/DCIM", true},
                                           {t + "/newcard", false},
                                           {"/media/u/PHONE", false},
                                           {"/mnt/elsewhere", true},  // on the root filesystem
                                           {t + "/scratch", true},
                                           {t + "/net", false},
                                           {t + "/bound", false},
                                           {t + "/pruned/x", false},
                                           {t + "/prunedx", true}}) {
        EXPECT_EQ(index.covers(c.root), c.covered) << c.root.toStdString();
    }
    // A missing database covers nothing, not even the root that was covered above.
    options.databasePath = t + "/missing.db";
    EXPECT_FALSE(FileIndex(options).covers("/"));
    (void)oldDevice;
    (void)newDevice;
}

TEST(FileIndexCoverage, ParsesUpdatedbConfig) {
    // Commented lines are ignored, both quote styles work, /media/ loses its trailing slash and
    // NFS is lowered to nfs.
    const FileIndex::Pruning p = FileIndex::parseConfig(
        "PRUNE_BIND_MOUNTS=\"yes\"\n# PRUNENAMES=\".git\"\nPRUNEPATHS=\"/tmp /var/spool /media/\"\nPRUNEFS='NFS tmpfs'\n");
    EXPECT_TRUE(p.bindMounts);
    EXPECT_EQ(p.paths, (QStringList{"/tmp", "/var/spool", "/media"}));
    EXPECT_EQ(p.filesystems, (QStringList{"nfs", "tmpfs"}));
    EXPECT_FALSE(FileIndex::parseConfig("").bindMounts);
}
