/*
 * Checks the photo search by file name on a small tree on disk, both through an index tool's
 * answers and through a direct walk of the folders. Each fixture test gets a fresh tree and
 * database, then runs search with a real index, one whose tool does not exist, or a script
 * standing in for the tool. The groups are flattened to short strings or name sets, so an
 * expectation shows which files matched and how they were paired. The scan tests at the end build
 * their own input and call the FilenameSearch functions directly.
 */
#include "library/FilenameSearch.h"
#include "library/PhotoLibraryService.h"
#include "platform/files/FileIndex.h"
#include "support/LocateDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace PhotoLibraryService;

namespace {

// Each group as "folder-name/file-name+file-name".
QStringList describe(const PhotoGroupList& groups) {
    QStringList out;
    for (const PhotoGroupPtr& g : groups) {
        QStringList files;
        for (const QString& url : g->urls())
            files.append(QFileInfo(url).fileName());
        // The first file stands for the group's folder, so a group must hold at least one file. A
        // group of /t/drive/A/IMG_0042.CR3 and its JPG becomes A/IMG_0042.CR3+IMG_0042.JPG.
        out.append(QFileInfo(QFileInfo(g->urls().first()).path()).fileName() + "/" + files.join('+'));
    }
    return out;
}

QSet<QString> names(const QStringList& paths) {
    QSet<QString> out;
    for (const QString& p : paths)
        out.insert(QFileInfo(p).fileName());
    return out;
}

class FilenameSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The tree lies one level below the temporary folder, so the database and the tool scripts
        // beside it stay out of searches over root.
        root = TestSupport::makeFolder(dir.path(), "drive");
        a = root + "/A";
        b = root + "/B";
        // The odd names put a quote, a backslash and a star into needles, and starAx differs from
        // star*x in just the character a wildcard would cover. IMG_0042 appears as a pair, as a
        // sidecar, in a second folder and below a hidden one.
        for (const char* name : {"A/IMG_0042.CR3", "A/IMG_0042.JPG", "A/IMG_0042.xmp", "A/quote'it.jpg",
                                 "A/back\\slash.jpg", "A/star*x.jpg", "A/starAx.jpg", "A/notes.txt",
                                 "B/IMG_0042.JPG", "B/.hidden/IMG_0042.jpg", "B/sub/DSC_1.NEF"})
            TestSupport::writeFile(root, QString::fromUtf8(name));
        database = dir.path() + "/index.db";
        haveIndex = TestSupport::buildLocateDatabase(root, database);
        indexed = FileIndex(TestSupport::privateIndex(dir.path(), database));
        FileIndex::Options none = TestSupport::privateIndex(dir.path(), database);
        none.tools = {dir.path() + "/no-such-tool"};
        noIndex = FileIndex(none);
    }
    FileIndex withTool(const QByteArray& body, const QStringList& pruned = {}) {
        FileIndex::Options options = TestSupport::privateIndex(dir.path(), database, pruned);
        // The counter rises before use, giving tool1, tool2 and so on, so a second script in one
        // test does not overwrite the first, which an earlier FileIndex still points to.
        options.tools = {TestSupport::writeTool(dir.path(), QString("tool%1").arg(++tools), body)};
        return FileIndex(options);
    }
    void requireIndex() {
        if (!haveIndex)
            GTEST_SKIP() << "updatedb (plocate) is not installed";
    }

    // Deleted with the fixture, which GoogleTest builds anew for each test, so a test may delete
    // or add files without affecting the next.
    QTemporaryDir dir;
    QString root, a, b, database;
    bool haveIndex = false;
    int tools = 0;
    FileIndex indexed, noIndex;
};

} // namespace

TEST_F(FilenameSearchTest, BlankQueryStartsNothing) {
    const QString marker = dir.path() + "/ran";
    // The script leaves a file behind if it is ever run, which shows a started tool even where the
    // result list is empty.
    const FileIndex spy = withTool("touch '" + marker.toUtf8() + "'");
    for (const QString& query : {QString(), QString("   "), QString(" \n\t\r\n ")}) {
        EXPECT_TRUE(search(query, a, PhotoFileTypeFilter::all, {root}, spy).empty());
        EXPECT_TRUE(search(query, std::nullopt, PhotoFileTypeFilter::all, {root}, spy).empty());
    }
    EXPECT_FALSE(QFile::exists(marker));
}

TEST_F(FilenameSearchTest, IndexAnswersBecomeFolderQualifiedGroups) {
    requireIndex();
    const PhotoGroupList groups = search(" img_0042\n", std::nullopt, PhotoFileTypeFilter::all, {root}, indexed);
    // The .xmp twin is not a photo; the hidden copy is left out; B's file is its own group.
    EXPECT_EQ(describe(groups), (QStringList{"A/IMG_0042.CR3+IMG_0042.JPG", "B/IMG_0042.JPG"}));
    // The key is built from the JPG though the CR3 is listed first: twins share folder and stem,
    // so either gives the same id.
    EXPECT_EQ(groups[0]->id(), recursiveGroupKey(a + "/IMG_0042.JPG"));
    EXPECT_EQ(describe(search("img_0042", std::nullopt, PhotoFileTypeFilter::raw, {root}, indexed)),
              QStringList{"A/IMG_0042.CR3"});
    // Without roots the whole index is asked.
    EXPECT_EQ(search("IMG_0042", std::nullopt, PhotoFileTypeFilter::jpeg, {}, indexed).size(), 2u);
}

TEST_F(FilenameSearchTest, NeedleCharactersByIndexAndByWalk) {
    requireIndex();
    struct Case {
        QString needle;
        QSet<QString> byIndex, byWalk;
    };
    const std::vector<Case> cases = {
        {"star*x", {"star*x.jpg", "starAx.jpg"}, {"star*x.jpg"}},  // a wildcard only for the index
        {"quote'it", {"quote'it.jpg"}, {"quote'it.jpg"}},
        {"back\\slash", {"back\\slash.jpg"}, {"back\\slash.jpg"}},
        {"IMG_0042.CR3", {"IMG_0042.CR3"}, {"IMG_0042.CR3", "IMG_0042.JPG"}},  // the walk matches the stem
    };
    for (const Case& c : cases) {
        QSet<QString> found, walked;
        for (const PhotoGroupPtr& g : search(c.needle, a, PhotoFileTypeFilter::all, {}, indexed))
            found.unite(names(g->urls()));
        for (const PhotoGroupPtr& g : search(c.needle, a, PhotoFileTypeFilter::all, {}, noIndex))
            walked.unite(names(g->urls()));
        EXPECT_EQ(found, c.byIndex) << c.needle.toStdString();
        EXPECT_EQ(walked, c.byWalk) << c.needle.toStdString();
    }
    // A full file name whose index run finds nothing (stale index) walks and pairs the twins.
    EXPECT_EQ(describe(search("IMG_0042.CR3", a, PhotoFileTypeFilter::all, {}, withTool("exit 0"))),
              QStringList{"A/IMG_0042.CR3+IMG_0042.JPG"});
}

TEST_F(FilenameSearchTest, ScopeWinsOverRootsAndRootsAreSearchedOnce) {
    requireIndex();
    for (const FileIndex* index : {&indexed, &noIndex}) {
        EXPECT_EQ(describe(search("IMG_0042", a, PhotoFileTypeFilter::all, {root, b}, *index)),
                  QStringList{"A/IMG_0042.CR3+IMG_0042.JPG"});
        // Three roots name two places, and b also lies inside root, so B's file can be reached
        // three times and must still show up in one group.
        EXPECT_EQ(describe(search("IMG_0042", std::nullopt, PhotoFileTypeFilter::all, {b, b + "/./", root}, *index)),
                  (QStringList{"A/IMG_0042.CR3+IMG_0042.JPG", "B/IMG_0042.JPG"}));
    }
    // Both roots' runs list B's file: it comes once.
    EXPECT_EQ(FilenameSearch::concurrentIndexSearch(indexed, "IMG_0042", {root, b}, PhotoFileTypeFilter::jpeg, 5000, 4.0)
                  .size(),
              2);
}

TEST_F(FilenameSearchTest, EmptyOrMissingIndexFallsBackOnTheWalk) {
    requireIndex();
    // This tool succeeds but prints nothing, unlike noIndex, whose tool cannot be started; both
    // cases must end in the walk.
    const FileIndex silent = withTool("exit 0");
    EXPECT_EQ(describe(search("DSC_1", std::nullopt, PhotoFileTypeFilter::all, {root}, silent)), QStringList{"sub/DSC_1.NEF"});
    EXPECT_EQ(describe(search("DSC_1", b, PhotoFileTypeFilter::all, {}, noIndex)), QStringList{"sub/DSC_1.NEF"});
    // Nothing to walk without a scope or roots.
    EXPECT_TRUE(search("DSC_1", std::nullopt, PhotoFileTypeFilter::all, {}, silent).empty());
    EXPECT_TRUE(search("DSC_1", std::nullopt, PhotoFileTypeFilter::all, {}, noIndex).empty());
}

TEST_F(FilenameSearchTest, StaleIndexAnswersAreChecked) {
    requireIndex();
    // The database from SetUp still lists this path, and something still exists there, so a bare
    // existence check would let the folder through as a photo.
    QFile::remove(b + "/IMG_0042.JPG");
    TestSupport::makeFolder(b, "IMG_0042.JPG");
    EXPECT_EQ(describe(search("IMG_0042", std::nullopt, PhotoFileTypeFilter::all, {root}, indexed)),
              QStringList{"A/IMG_0042.CR3+IMG_0042.JPG"});
}

TEST_F(FilenameSearchTest, RootsTheIndexDoesNotCoverAreAlwaysWalked) {
    requireIndex();
    // B is pruned from the index's view; A's hits must not hide B's.
    FileIndex::Options options = TestSupport::privateIndex(dir.path(), database, {b});
    const FileIndex partial(options);
    ASSERT_TRUE(partial.covers(a));
    ASSERT_FALSE(partial.covers(b));
    TestSupport::writeFile(b, "IMG_0042_new.JPG");  // after the database was built
    EXPECT_EQ(describe(search("IMG_0042", std::nullopt, PhotoFileTypeFilter::all, {a, b}, partial)),
              (QStringList{"A/IMG_0042.CR3+IMG_0042.JPG", "B/IMG_0042.JPG", "B/IMG_0042_new.JPG"}));
    EXPECT_EQ(describe(search("IMG_0042_new", b, PhotoFileTypeFilter::all, {}, partial)),
              QStringList{"B/IMG_0042_new.JPG"});
}

TEST(FilenameSearchScan, CapBudgetHiddenAndLinks) {
    QTemporaryDir dir;
    // Numbers are unique and spread over d0 to d6, for example IMG_8 in d1, so 120 hits with 120
    // distinct paths mean that nothing was lost or repeated.
    for (int i = 0; i < 120; ++i)
        TestSupport::writeFile(dir.path(), QString("d%1/IMG_%2.jpg").arg(i % 7).arg(i));
    TestSupport::writeFile(dir.path(), ".cache/IMG_hidden.jpg");
    TestSupport::writeFile(dir.path(), "d0/.IMG_dot.jpg");
    // A link back to the top: following it would list the same photos again under longer paths.
    QFile::link(dir.path(), dir.path() + "/d1/loop");
    QFile::link(dir.path() + "/d2/IMG_5.jpg", dir.path() + "/d3/IMG_link.jpg");

    const QStringList all = FilenameSearch::concurrentDirectoryScan("img_", {dir.path()}, PhotoFileTypeFilter::all, 5000, 8.0);
    EXPECT_EQ(all.size(), 120);
    EXPECT_EQ(QSet<QString>(all.begin(), all.end()).size(), 120);
    // With 120 matches available the cap of 50 is reached exactly; a budget of 0.0 gives nothing
    // although the files match.
    EXPECT_EQ(FilenameSearch::concurrentDirectoryScan("img_", {dir.path()}, PhotoFileTypeFilter::all, 50, 8.0).size(), 50);
    EXPECT_TRUE(FilenameSearch::concurrentDirectoryScan("img_", {dir.path()}, PhotoFileTypeFilter::all, 5000, 0.0).isEmpty());
    EXPECT_TRUE(FilenameSearch::concurrentDirectoryScan("img_", {dir.path()}, PhotoFileTypeFilter::raw, 5000, 8.0).isEmpty());
    EXPECT_TRUE(FilenameSearch::concurrentDirectoryScan("img_", {}, PhotoFileTypeFilter::all, 5000, 8.0).isEmpty());
    EXPECT_TRUE(FilenameSearch::concurrentDirectoryScan("img_", {dir.path() + "/gone"}, PhotoFileTypeFilter::all, 5000, 8.0).isEmpty());
}

TEST(FilenameSearchScan, SystemFoldersAreNeverWalked) {
    struct Case {
        QString path;
        bool system;
    };
    // The match goes by whole path components from the root: /procedures merely begins with the
    // letters of /proc. /run counts as system but /run/media does not, as removable drives are
    // commonly mounted there.
    for (const Case& c : std::vector<Case>{{"/proc", true},
                                           {"/proc/1", true},
                                           {"/sys", true},
                                           {"/dev/shm", true},
                                           {"/run", true},
                                           {"/run/user/1000", true},
                                           {"/run/media", false},
                                           {"/run/media/anna/CARD", false},
                                           {"/procedures", false},
                                           {"/home/anna/proc", false},
                                           {"/media/anna/CARD", false}}) {
        EXPECT_EQ(FilenameSearch::isSystemFolder(c.path), c.system) << c.path.toStdString();
    }
}
