// The window's global search: the pause before it starts, only the newest
// answer applied, what a blank query does, the roots and the scope it uses,
// and a real search of a generated tree by directory walk and by name index.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "library/FilenameSearch.h"
#include "library/FolderNode.h"
#include "platform/files/FileIndex.h"
#include "support/LocateDatabase.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

using TestSupport::spin;
using TestSupport::waitUntil;

namespace {

// One recorded call of the fake search with its four arguments. An empty scope means the search
// was not limited to one folder, as after a switch to all drives.
struct SearchCall {
    QString query;
    std::optional<QString> scope;
    PhotoFileTypeFilter filter;
    QStringList roots;
};

// Each group as its files' names joined by '+', sorted.
QStringList names(const PhotoGroupList& groups) {
    // Sorts twice, the files inside a group before joining and then the groups, so a test does not
    // depend on the order a search returns. The pair IMG_0042.NEF and IMG_0042.JPG gives
    // "IMG_0042.JPG+IMG_0042.NEF", which sorts after a lone "IMG_0042.JPG".
    QStringList out;
    for (const auto& g : groups) {
        QStringList files;
        for (const QString& url : g->urls())
            files << QFileInfo(url).fileName();
        files.sort();
        out << files.join('+');
    }
    out.sort();
    return out;
}

// Runs a real ContentView against replaced services. A test installs a search first, then makes
// the window, sets a text through its state and waits. The services are one shared object, so what
// a test changes there would reach later tests if it were not put back.
class GlobalSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The copy has to be taken before the first replacement below, or TearDown would restore
        // the stubs.
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        s.presentInfoAlert = [](const QString&, const QString&) {};
        s.loadThumbnailAsync = nullptr;
        // Calls done before returning, so the caller's completion is not left waiting for an
        // answer.
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&, std::function<void(int)> done) {
            done(0);
        };
        // A fatal failure here makes gtest skip the test body, while TearDown still runs and
        // restores the services.
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // The window goes first, while the stubs are still in place, so closing it does not reach
        // the real services.
        view.reset();
        BrowserServices::shared() = saved_;
    }

    // A fake search that records its calls and answers with one group named after the query.
    void fakeSearch(int delayMs = 0) {
        // The call is recorded before the delay, so callCount() rises when a search starts and not
        // when it ends. Tests use this to act while a search is still running. For the query "abc"
        // the answer is one group with the id "abc" and the path abc.JPG in the temporary folder;
        // the file itself is not created.
        BrowserServices::shared().search = [this, delayMs](const QString& q, const std::optional<QString>& scope,
                                                           PhotoFileTypeFilter f, const QStringList& roots) {
            {
                // Held only for the recording. Kept through the sleep, it would block callCount()
                // until the search was over.
                std::lock_guard<std::mutex> guard(lock);
                calls.push_back({q, scope, f, roots});
            }
            if (delayMs > 0)
                QThread::msleep(static_cast<unsigned long>(delayMs));
            PhotoGroupList out;
            out.push_back(makePhotoGroup(q.toLower(), q + ".JPG", QStringList{dir.path() + "/" + q + ".JPG"}, 0, 0,
                                         CullingFlag::none, std::nullopt));
            return out;
        };
    }
    size_t callCount() {
        std::lock_guard<std::mutex> guard(lock);
        return calls.size();
    }
    // Returns a copy, because a reference into the vector could dangle once the lock is released
    // and another call is recorded. An index past the end throws.
    SearchCall call(size_t i) {
        std::lock_guard<std::mutex> guard(lock);
        return calls.at(i);
    }
    ContentView& make() {
        // Replaces any earlier window. The tests install their search before this call.
        view = std::make_unique<ContentView>();
        return *view;
    }
    // False means the wait timed out, so callers assert on it. It can be called right after a text
    // is set: loading is already reported during the pause before the search, so the wait does not
    // end too early.
    bool settled() { return waitUntil([&] { return !view->state().isLoading(); }); }

    // Declared before the window and so destroyed after it; the temporary tree is removed at that
    // point.
    QTemporaryDir dir;
    std::unique_ptr<ContentView> view;
    // Guards calls, which the fake fills while the test reads it.
    std::mutex lock;
    std::vector<SearchCall> calls;
    BrowserServices saved_;
};

} // namespace

TEST_F(GlobalSearchTest, TypingLetterByLetterRunsOneSearchForTheWholeName) {
    fakeSearch();
    ContentView& v = make();
    // Three texts 100 ms apart. Each must restart the pause: if the first text's pause simply ran
    // on, "a" would be searched while the typing continues.
    for (const char* text : {"a", "ab", "abc"}) {
        v.state().setSearchText(text);
        spin(100);
    }
    EXPECT_EQ(callCount(), 0u) << "nothing starts while the typing goes on";
    // Both flags are up although no search has been called yet, so they cover the pause as well as
    // the search itself.
    EXPECT_TRUE(v.state().isSearchingGlobally());
    EXPECT_TRUE(v.state().isLoading());
    ASSERT_TRUE(settled());
    // Leaves time for a leftover search of "a" or "ab" to show itself. Counting straight after the
    // result could miss it.
    spin(450);
    ASSERT_EQ(callCount(), 1u);
    EXPECT_EQ(call(0).query, "abc");
    EXPECT_EQ(names(v.state().items()), QStringList{"abc.JPG"});
    // The two flags part here: the first ends with the search, the second stays on as long as the
    // items on show are search results.
    EXPECT_FALSE(v.state().isSearchingGlobally());
    EXPECT_TRUE(v.state().isGlobalSearch());
}

TEST_F(GlobalSearchTest, TheQueryIsTrimmedAndPassedWithItsFilterAndRoots) {
    fakeSearch();
    const QString folder = TestSupport::makeFolder(dir.path(), "open");
    const QString volume = TestSupport::makeFolder(dir.path(), "vol");
    ContentView& v = make();
    // One volume and no open folder, so the root list of the first search has a single entry.
    v.state().setVolumeRoots({FolderNode::make(volume)});
    v.state().setSearchText("  x \n");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 1; }));
    EXPECT_EQ(call(0).query, "x");
    EXPECT_EQ(call(0).roots, QStringList{volume}) << "no folder open: the volumes only";
    EXPECT_FALSE(call(0).scope);
    // Lets the first search finish before the folder load, so the second count belongs to "y"
    // alone.
    ASSERT_TRUE(settled());

    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled());
    // With a folder on show a filter change starts no search, so the second call comes from the
    // text below and picks this filter up.
    v.state().setFileTypeFilter(PhotoFileTypeFilter::raw);
    v.state().setSearchText("y");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 2; }));
    EXPECT_EQ(call(1).roots, (QStringList{volume, folder})) << "the open folder after the volumes";
    EXPECT_EQ(call(1).filter, PhotoFileTypeFilter::raw);
}

TEST_F(GlobalSearchTest, OnlyTheNewestSearchAppliesItsResult) {
    // With 300 ms per search there is time to overtake one after it has been recorded.
    fakeSearch(300);
    const QString folder = TestSupport::makeFolder(dir.path(), "open");
    TestSupport::writeFile(folder, "IMG_1.JPG");
    ContentView& v = make();
    // A slow search overtaken by a newer one.
    v.state().setSearchText("old");
    // Waits for the recorded call, so "old" has really started and is not just waiting out its
    // pause.
    ASSERT_TRUE(waitUntil([&] { return callCount() == 1; }));
    v.state().setSearchText("new");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 2; }));
    ASSERT_TRUE(settled());
    // Longer than the fake's 300 ms, so a late answer from "old" would have arrived and replaced
    // "new" by now.
    spin(400);
    EXPECT_EQ(names(v.state().items()), QStringList{"new.JPG"});

    // A search running when a folder is opened loses its result.
    v.state().setSearchText("late");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 3; }));
    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled());
    // Outlasts the running "late" search, whose answer must not replace the folder's IMG_1.JPG.
    spin(500);
    EXPECT_EQ(names(v.state().items()), QStringList{"IMG_1.JPG"});
    EXPECT_FALSE(v.state().isGlobalSearch());

    // A pending search never starts once a folder load replaces it.
    v.state().setSearchText("never");
    // No wait after the text, so the search is still in its pause when the load takes over.
    v.controller().loadFolder(folder, false);
    spin(600);
    // The three calls are "old", "new" and "late".
    EXPECT_EQ(callCount(), 3u);
}

TEST_F(GlobalSearchTest, ABlankQueryStartsNothingAndEmptiesOnlySearchResults) {
    fakeSearch();
    const QString folder = TestSupport::makeFolder(dir.path(), "open");
    TestSupport::writeFile(folder, "IMG_1.JPG");
    ContentView& v = make();
    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled());
    // Calls the controller directly. Spaces and a tab trim to nothing, which counts as blank.
    v.controller().scheduleGlobalSearch("   \t");
    spin(500);
    EXPECT_EQ(callCount(), 0u);
    EXPECT_EQ(v.state().items().size(), 1u) << "a folder on show stays";

    v.controller().scheduleGlobalSearch("x");
    ASSERT_TRUE(settled());
    ASSERT_EQ(v.state().items().size(), 1u);
    // Gives the blank query below a selection to clear; otherwise the check on selectedID would
    // prove nothing.
    v.controller().selectSingle(v.state().items().front()->id());
    v.controller().scheduleGlobalSearch(" ");
    // Checked without a wait: the items, the selection and the loading state are settled inside
    // the call itself.
    EXPECT_TRUE(v.state().items().empty()) << "search results give way";
    EXPECT_FALSE(v.state().selectedID());
    EXPECT_TRUE(v.state().isGlobalSearch()) << "left on";
    EXPECT_FALSE(v.state().isLoading());
    EXPECT_FALSE(v.state().isSearchingGlobally());
}

TEST_F(GlobalSearchTest, ScopeChangesSearchAgainOnlyWithAText) {
    fakeSearch();
    const QString chosen = TestSupport::makeFolder(dir.path(), "chosen");
    // Stands in for the folder dialog. It checks the texts it is given and answers with the chosen
    // folder.
    BrowserServices::shared().presentSearchFolderPanel = [&](const QString& prompt, const QString& message) {
        EXPECT_EQ(prompt, "Pilih Folder Pencarian");
        EXPECT_EQ(message, "Velmorine akan mencari file foto di folder ini dan seluruh subfoldernya.");
        return std::optional<QString>(chosen);
    };
    ContentView& v = make();
    // Choosing a folder with an empty field only sets the scope.
    v.state().setSearchText("   ");
    v.controller().pickSearchFolder();
    // The scope is set although no search follows, so it is kept for the next text.
    EXPECT_EQ(v.state().searchScope(), PhotoSearchScope::location(chosen));
    EXPECT_EQ(v.state().searchText(), "") << "a text of spaces is cleared";
    spin(500);
    EXPECT_EQ(callCount(), 0u);
    // The next text searches only that folder.
    v.state().setSearchText("k");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 1; }));
    EXPECT_EQ(call(0).scope, chosen);
    ASSERT_TRUE(settled());
    // A scope change with a text runs one search, read when it starts.
    v.state().setSearchScope(PhotoSearchScope::allDrives());
    // The field still holds "k", so the change of scope is enough to start a search without new
    // typing.
    ASSERT_TRUE(waitUntil([&] { return callCount() == 2; }));
    EXPECT_FALSE(call(1).scope);
    ASSERT_TRUE(settled());
    // Searching in a location with a text: scope change and explicit call make one search.
    v.controller().searchInLocation(chosen);
    // The scope was all drives, so this call changes it, which alone starts a search as shown
    // above, and also asks for one itself. Both requests must end up in the same pause.
    ASSERT_TRUE(waitUntil([&] { return callCount() == 3; }));
    // Time for a second search to appear if the two requests had not been merged.
    spin(450);
    EXPECT_EQ(callCount(), 3u);
    EXPECT_EQ(call(2).scope, chosen);
    // A cancelled panel changes nothing.
    BrowserServices::shared().presentSearchFolderPanel = [](const QString&, const QString&) {
        return std::optional<QString>();
    };
    // An empty optional is a cancelled dialog. The scope stays as searchInLocation left it.
    v.controller().pickSearchFolder();
    EXPECT_EQ(v.state().searchScope(), PhotoSearchScope::location(chosen));
}

TEST_F(GlobalSearchTest, TheFileTypeFilterSearchesAgainWhileResultsAreShown) {
    fakeSearch();
    const QString folder = TestSupport::makeFolder(dir.path(), "open");
    TestSupport::writeFile(folder, "IMG_1.JPG");
    ContentView& v = make();
    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled());
    v.state().setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    // Gives an unwanted search time to start before the count is checked.
    spin(450);
    EXPECT_EQ(callCount(), 0u) << "a folder on show is only filtered";
    v.state().setSearchText("q");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 1; }));
    ASSERT_TRUE(settled());
    // Only the filter changes; the query "q" is taken from the field again.
    v.state().setFileTypeFilter(PhotoFileTypeFilter::video);
    ASSERT_TRUE(waitUntil([&] { return callCount() == 2; }));
    EXPECT_EQ(call(1).filter, PhotoFileTypeFilter::video);
    EXPECT_EQ(call(1).query, "q");
}

TEST_F(GlobalSearchTest, TheContextMenusFileKindRefreshesResultsAlsoWithTheSameKind) {
    fakeSearch();
    ContentView& v = make();
    v.state().setSearchText("q");
    ASSERT_TRUE(waitUntil([&] { return callCount() == 1; }));
    ASSERT_TRUE(settled());
    // Passes the kind that is already set, so a refresh tied only to a change of the filter would
    // not run here.
    v.controller().chooseFileKind(v.state().fileTypeFilter());
    ASSERT_TRUE(waitUntil([&] { return callCount() == 2; }));
    v.controller().chooseFileKind(PhotoFileTypeFilter::raw);
    ASSERT_TRUE(waitUntil([&] { return callCount() == 3; }));
    EXPECT_EQ(call(2).filter, PhotoFileTypeFilter::raw);
    // A new kind gives two reasons to search, the changed filter and the menu's own refresh. The
    // wait would reveal a fourth call.
    spin(450);
    EXPECT_EQ(callCount(), 3u) << "a new kind searches once";
}

TEST_F(GlobalSearchTest, StartingASearchStopsARunningDateSort) {
    fakeSearch();
    const QString folder = TestSupport::makeFolder(dir.path(), "open");
    TestSupport::writeFile(folder, "IMG_1.JPG");
    ContentView& v = make();
    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled());
    v.controller().startDateSort(v.state().items(), v.state().folderLoadGeneration());
    // Held by the test, so the task can still be asked about its cancellation after the search has
    // taken over the state.
    const auto token = v.state().dateSortTask();
    // Without this check, the later one that no sort is running would also pass if none had begun.
    ASSERT_TRUE(v.state().isDateSorting());
    v.controller().scheduleGlobalSearch("x");
    EXPECT_TRUE(token->isCancelled());
    EXPECT_FALSE(v.state().isDateSorting());
    // Lets the search end before TearDown takes the window away.
    settled();
}

// The real filename search under the window, on a generated tree.
class RealSearchTest : public GlobalSearchTest {
protected:
    void SetUp() override {
        // The base comes first: it saves the services and checks the temporary folder in which the
        // tree is built.
        GlobalSearchTest::SetUp();
        root = TestSupport::makeFolder(dir.path(), "drive");
        // IMG_0042 occurs in two folders, so grouping by folder shows, and its .txt file must not
        // turn up. The pair star*x and starAx tells a literal '*' from a wildcard.
        for (const char* name : {"Day 1/IMG_0042.NEF", "Day 1/IMG_0042.JPG", "Day 2/IMG_0042.JPG",
                                 "Day 2/bride [1].jpg", "Day 2/what?.jpg", "Day 2/star*x.jpg", "Day 2/starAx.jpg",
                                 "Day 2/it's \"here\".jpg", "Day 2/.hidden.jpg", "Day 2/IMG_0042.txt"})
            TestSupport::writeFile(root, QString::fromUtf8(name));
    }
    void useIndex(const FileIndex& index) {
        // Captures the index by value, because the callers pass a temporary that is gone when the
        // search runs.
        BrowserServices::shared().search = [index](const QString& q, const std::optional<QString>& scope,
                                                   PhotoFileTypeFilter f, const QStringList& roots) {
            return PhotoLibraryService::search(q, scope, f, roots, index);
        };
    }
    // Needs a window from make(). Uses EXPECT because gtest's ASSERT macros cannot be used in a
    // function that returns a value.
    PhotoGroupList searchFor(const QString& text) {
        view->state().setSearchText(text);
        EXPECT_TRUE(waitUntil([&] { return !view->state().isLoading(); }, 15000));
        return view->state().items();
    }
    QString root;
};

TEST_F(RealSearchTest, TheDirectoryWalkFindsNamesLiterally) {
    FileIndex::Options none;
    // The only tool listed does not exist, so no name index can answer and the search has to walk
    // the folders.
    none.tools = {dir.path() + "/no-such-tool"};
    useIndex(FileIndex(none));
    ContentView& v = make();
    v.state().setSearchScope(PhotoSearchScope::location(root));
    // Gives the scope change a turn of the event loop before the first text.
    spin(10);
    // The lower-case query finds upper-case names. The pair in Day 1 is one entry and the single
    // JPEG in Day 2 another.
    EXPECT_EQ(names(searchFor("img_0042")), (QStringList{"IMG_0042.JPG", "IMG_0042.JPG+IMG_0042.NEF"}))
        << "twins in one folder are one item; the text file is not a photo";
    EXPECT_EQ(names(searchFor("[1]")), QStringList{"bride [1].jpg"});
    EXPECT_EQ(names(searchFor("what?")), QStringList{"what?.jpg"});
    EXPECT_EQ(names(searchFor("\"here\"")), QStringList{"it's \"here\".jpg"});
    EXPECT_EQ(names(searchFor("star*x")), QStringList{"star*x.jpg"}) << "'*' is literal in the walk";
    EXPECT_EQ(names(searchFor("day 2/")), QStringList{}) << "a slash is part of no file name";
    // The name contains the query, yet a file whose name starts with a dot is left out.
    EXPECT_TRUE(searchFor("hidden").empty());
    v.state().setFileTypeFilter(PhotoFileTypeFilter::raw);
    // The filter change starts a search of its own, so the items may be read only once that has
    // ended.
    ASSERT_TRUE(waitUntil([&] { return !v.state().isLoading(); }, 15000));
    EXPECT_EQ(names(v.state().items()), QStringList{}) << "nothing named day 2/ is RAW either";
    // The query matches inside the name, and the NEF comes alone although its JPEG twin lies
    // beside it.
    EXPECT_EQ(names(searchFor("0042")), QStringList{"IMG_0042.NEF"}) << "the RAW filter keeps the RAW file only";
}

TEST_F(RealSearchTest, TheNameIndexAnswersWithAPrivateDatabase) {
    // A database of the test tree alone, so the result does not depend on what the machine has
    // indexed.
    const QString database = dir.path() + "/index.db";
    if (!TestSupport::buildLocateDatabase(root, database))
        GTEST_SKIP() << "updatedb (plocate) is not installed";
    useIndex(FileIndex(TestSupport::privateIndex(dir.path(), database)));
    ContentView& v = make();
    v.state().setSearchScope(PhotoSearchScope::location(root));
    spin(10);
    EXPECT_EQ(names(searchFor("IMG_0042")), (QStringList{"IMG_0042.JPG", "IMG_0042.JPG+IMG_0042.NEF"}));
    // The one answer here that differs from the walk: "star*x" also matches starAx.jpg.
    EXPECT_EQ(names(searchFor("star*x")), (QStringList{"star*x.jpg", "starAx.jpg"})) << "'*' is a wildcard here";
    EXPECT_EQ(names(searchFor("[1]")), QStringList{"bride [1].jpg"});
    EXPECT_EQ(names(searchFor("what?")), QStringList{"what?.jpg"});
}

TEST_F(RealSearchTest, ARootThatIsGoneIsSkipped) {
    FileIndex::Options none;
    none.tools = {dir.path() + "/no-such-tool"};
    useIndex(FileIndex(none));
    ContentView& v = make();
    // The missing root stands first, so a search that gave up on it would never reach the real
    // one.
    v.state().setVolumeRoots({FolderNode::make(dir.path() + "/unplugged"), FolderNode::make(root)});
    EXPECT_EQ(names(searchFor("IMG_0042")), (QStringList{"IMG_0042.JPG", "IMG_0042.JPG+IMG_0042.NEF"}));
}
