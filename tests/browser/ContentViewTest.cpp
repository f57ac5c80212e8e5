// The browser window's operations on a real folder, with the services that
// pace them (thumbnail loader, date reader, alerts) replaced by fakes.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"
#include "browser/StatusBarView.h"
#include "browser/ThumbnailCell.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"
#include "support/ScratchMount.h"
#include "support/TestSupport.h"

#include <QLabel>

#include <QElapsedTimer>
#include <QScrollBar>
#include <QTimeZone>
#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

// One call of the alert service as recorded by the fixture; tests count these and read their texts
// in order of arrival.
struct Alert {
    QString title, message;
};

// Swaps the process-wide services for fakes that record into the fields below, and holds the one
// view a test works on. Tests may replace further services themselves.
class ContentViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole set is copied before the first replacement, so TearDown also undoes services
        // replaced inside a test body, such as the date reader or the volume list.
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        s.presentInfoAlert = [this](const QString& t, const QString& m) { alerts.push_back({t, m}); };
        s.loadThumbnailAsync = nullptr;
        s.mark = [this](const QString& line) { marks << line; };
        // Reports completion at once with zero, so nothing waits on label syncing. The scope key
        // is kept, and a missing one is recorded as "(none)" so that it still shows up in a
        // comparison.
        s.synchronizeExternalLabels = [this](const PhotoGroupList&, const std::optional<QString>& scope,
                                             std::function<void(int)> done) {
            syncScopes << scope.value_or(QStringLiteral("(none)"));
            done(0);
        };
        ASSERT_TRUE(dir.isValid());
    }
    void TearDown() override {
        // The view goes while the fakes are still installed, so nothing it does during destruction
        // reaches the restored services.
        view.reset();
        BrowserServices::shared() = saved_;
    }

    // An entry may carry a folder part, as in "Day 2/x.JPG", which gives the test folder a
    // subfolder. An empty list leaves the folder empty.
    QString folderWith(const QString& name, const QStringList& files) {
        const QString folder = TestSupport::makeFolder(dir.path(), name);
        for (const QString& f : files)
            TestSupport::writeFile(folder, f);
        return folder;
    }

    // The reference is good until the next call or TearDown, as the fixture owns the view and a
    // second call destroys the first one.
    ContentView& make() {
        view = std::make_unique<ContentView>();
        return *view;
    }

    // False means the wait timed out, hence the ASSERT_TRUE around most calls. It serves searches
    // too, since they raise the same loading flag; where the result is ignored, the call merely
    // lets the work end.
    bool settled(ContentView& v) { return waitUntil([&] { return !v.state().isLoading(); }); }

    QTemporaryDir dir;
    std::unique_ptr<ContentView> view;
    std::vector<Alert> alerts;
    QStringList marks;
    QStringList syncScopes;
    BrowserServices saved_;
};

// Keeps the list's order, so comparing the result checks the sorting as well as the members.
QStringList ids(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->id();
    return out;
}

} // namespace

TEST_F(ContentViewTest, LoadsAFolderIntoGroupsAndSubfolders) {
    const QString folder = folderWith("shoot", {"IMG_2.JPG", "IMG_2.NEF", "IMG_10.JPG", "notes.txt", "Day 2/x.JPG",
                                                "day 1/y.JPG", ".hidden/z.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(folder, true);
    // The scan runs in the background, but the loading flag and the current folder are already set
    // when the call returns.
    EXPECT_TRUE(v.state().isLoading());
    EXPECT_EQ(v.state().currentFolder(), folder);
    ASSERT_TRUE(settled(v));
    // Seven files give two groups: the JPG and NEF named IMG_2 share one, notes.txt is no photo,
    // and the files in subfolders are left out of a non-recursive load. Natural order puts 2
    // before 10.
    EXPECT_EQ(ids(v.controller().filteredItems()), (QStringList{"img_2", "img_10"}));
    EXPECT_EQ(v.state().items().size(), 2u);
    // Letter case is ignored in the order: a plain character comparison would put "Day 2" before
    // "day 1". The hidden folder is not listed.
    EXPECT_EQ(v.state().subfolders(), (QStringList{folder + "/day 1", folder + "/Day 2"}));
    EXPECT_TRUE(v.state().metadataStore());
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(marks.contains("Opening folder: shoot — recursive=false"));
    EXPECT_TRUE(marks.contains("Folder loaded: shoot — 2 groups, 2 subfolders, recursive=false"));
    // The labels are mirrored 1.5 s later, once per scope key.
    EXPECT_TRUE(waitUntil([&] { return !syncScopes.isEmpty(); }, 3000));
    // The key is the folder path, a line break and the word "folder". Comparing the whole list
    // also shows that a single sync was asked for.
    EXPECT_EQ(syncScopes, (QStringList{folder + "\nfolder"}));
}

TEST_F(ContentViewTest, HistoryRecordsTheFolderLeftAndBackWalksItDown) {
    const QString a = folderWith("a", {"1.JPG"});
    const QString b = folderWith("b", {"2.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    EXPECT_TRUE(v.state().folderHistory().isEmpty());
    v.controller().loadFolder(a + "/", true);  // the same folder written differently
    EXPECT_TRUE(v.state().folderHistory().isEmpty());
    v.controller().loadFolder(b, true);
    // The entry carries the slash: reloading the same folder under another spelling adds no
    // history, but the newer spelling becomes the current path and is what gets recorded on
    // leaving.
    EXPECT_EQ(v.state().folderHistory(), QStringList{a + "/"});
    // Going back takes the entry off the list and does not record b, otherwise two folders would
    // alternate forever.
    v.controller().goBackFolder();
    EXPECT_EQ(v.state().currentFolder(), a + "/");
    EXPECT_TRUE(v.state().folderHistory().isEmpty());
    // With an empty history the command leaves the current folder as it is.
    v.controller().goBackFolder();
    EXPECT_EQ(v.state().currentFolder(), a + "/");
    ASSERT_TRUE(settled(v));
    EXPECT_EQ(ids(v.state().items()), QStringList{"1"});
}

TEST_F(ContentViewTest, HistoryKeepsTheNewest100) {
    ContentView& v = make();
    // None of these folders exists, which shows that history is recorded when a load starts and
    // does not depend on its success.
    for (int i = 0; i < 103; ++i)
        v.controller().loadFolder(dir.path() + "/missing" + QString::number(i), true);
    ASSERT_EQ(v.state().folderHistory().size(), 100);
    // Leaving missing0 to missing101 records 102 folders. The limit of 100 drops the two oldest, 0
    // and 1, so the list starts at missing2; missing102 is the current folder and is not in it.
    EXPECT_EQ(v.state().folderHistory().first(), dir.path() + "/missing2");
    EXPECT_EQ(v.state().folderHistory().last(), dir.path() + "/missing101");
    settled(v);
}

TEST_F(ContentViewTest, OnlyTheNewestLoadApplies) {
    const QString big = folderWith("big", {});
    // Enough files that this scan is likely to be still running when the later loads are
    // requested.
    for (int i = 0; i < 3000; ++i)
        TestSupport::writeFile(big, "B" + QString::number(i) + ".JPG");
    const QString small = folderWith("small", {"s.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(big, true);
    v.controller().loadFolder(dir.path() + "/gone", true);  // fails, but is superseded too
    v.controller().loadFolder(small, true);
    ASSERT_TRUE(settled(v));
    TestSupport::spin(300);  // let the slower scans finish and be dropped
    EXPECT_EQ(ids(v.state().items()), QStringList{"s"});
    // The missing folder's failure is dropped like any other outdated result, so no alert appears
    // for a folder the user has already left.
    EXPECT_TRUE(alerts.empty());
    // A replaced folder's label step does not run.
    EXPECT_TRUE(waitUntil([&] { return !syncScopes.isEmpty(); }, 3000));
    // The three loads started almost together, so a label step of a replaced folder would be due
    // about now. The extra wait gives it time to appear.
    TestSupport::spin(200);
    EXPECT_EQ(syncScopes, QStringList{small + "\nfolder"});
}

TEST_F(ContentViewTest, AFolderThatCannotBeReadShowsTheAlertAndStaysCurrent) {
    ContentView& v = make();
    const QString gone = dir.path() + "/vanished";
    v.controller().loadFolder(gone, true);
    ASSERT_TRUE(settled(v));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Tidak bisa membuka folder");
    EXPECT_TRUE(alerts[0].message.endsWith("atau apakah drive-nya masih terpasang.")) << alerts[0].message.toStdString();
    EXPECT_TRUE(alerts[0].message.contains("\n\nKalau folder ini ada di drive eksternal"));
    EXPECT_FALSE(alerts[0].message.startsWith("\n"));  // the system's description comes first
    EXPECT_EQ(v.state().currentFolder(), gone);
    EXPECT_TRUE(v.state().items().empty());
    // The folder has a store even though its scan failed, so code that uses the current store
    // finds one here too.
    EXPECT_TRUE(v.state().metadataStore());
}

TEST_F(ContentViewTest, ClearingTheSearchReloadsOnlyWhileSearchResultsAreShown) {
    const QString a = folderWith("a", {"1.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    // Text made of spaces counts as no search, so neither this change nor the next one starts a
    // search or a reload.
    v.state().setSearchText("  ");
    v.state().setSearchText("");
    EXPECT_FALSE(v.state().isLoading()) << "a folder on show is not reloaded";
    // Set by hand to put the window in the state of showing search results without running a
    // search.
    v.state().setIsGlobalSearch(true);
    // The text must differ from the current one or the setter announces nothing. Three spaces are
    // a real change that still means an empty search.
    v.state().setSearchText("   ");
    EXPECT_TRUE(v.state().isLoading()) << "clearing while search results are shown reopens the folder";
    // The folder reopened is the one already current, so it is not recorded as a folder left
    // behind.
    EXPECT_TRUE(v.state().folderHistory().isEmpty());
    EXPECT_FALSE(v.state().isGlobalSearch());
    settled(v);
}

TEST_F(ContentViewTest, SearchTextReplacesTheFolderWithTheSearchAndClearsTheSelection) {
    const QString a = folderWith("a", {"apple.JPG", "banana.JPG", "avocado.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    v.controller().selectSingle(QString("banana"));
    v.state().setSearchText("av");
    // Checked before waiting: the selection and the old items go as soon as the text changes, so
    // commands cannot act on photos of the folder while the search is running.
    EXPECT_FALSE(v.state().selectedID());
    EXPECT_TRUE(v.state().selectedIDs().isEmpty());
    EXPECT_TRUE(v.state().items().empty());
    EXPECT_TRUE(v.state().isGlobalSearch());
    ASSERT_TRUE(settled(v));
    ASSERT_EQ(v.state().items().size(), 1u);
    // Of the three names only "avocado" contains "av".
    EXPECT_EQ(v.state().items().front()->displayName(), "avocado");
    EXPECT_FALSE(v.state().selectedID());
}

TEST_F(ContentViewTest, IncludeSubfoldersReloadsUnlessABulkResultAskedToSkip) {
    const QString a = folderWith("a", {"1.JPG", "sub/2.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    // The flag works once: the next change of the subfolder setting uses it up instead of
    // reloading.
    v.state().setSkipNextBulkScopeReload(true);
    v.state().setIncludeSubfolders(true);
    EXPECT_FALSE(v.state().isLoading());
    EXPECT_FALSE(v.state().skipNextBulkScopeReload());
    // The setting is already true, and setting it again would announce nothing, so the test goes
    // through false to get a real change with the flag used up.
    v.state().setIncludeSubfolders(false);
    v.state().setIncludeSubfolders(true);
    EXPECT_TRUE(v.state().isLoading());
    ASSERT_TRUE(settled(v));
    // 1.JPG and sub/2.JPG are now shown together. The subfolder is still counted as one in the
    // mark below, recursive or not.
    EXPECT_EQ(v.state().items().size(), 2u);
    EXPECT_TRUE(marks.contains("Folder loaded: a — 2 groups, 1 subfolders, recursive=true"));
}

TEST_F(ContentViewTest, DateOrderReadsDatesOnceAndKeepsTheChosenDirection) {
    const QString a = folderWith("a", {"x.JPG", "y.JPG", "z.JPG"});
    // Atomic so that a reader called from another thread can raise it without a data race.
    std::atomic<int> reads{0};
    BrowserServices::shared().captureDates = [&](const PhotoGroupList& groups, std::function<void(int, int)> progress,
                                                 std::function<bool()>) {
        ++reads;
        // The result holds one entry per group in the order given, so a group without a date needs
        // an empty entry; leaving it out would shift the later dates onto the wrong groups.
        std::vector<std::optional<QDateTime>> dates;
        for (const auto& g : groups) {
            if (g->id() == "x")
                dates.push_back(std::nullopt);
            else
                dates.push_back(QDateTime(QDate(2024, 1, g->id() == "y" ? 2 : 1), QTime(9, 0), QTimeZone::utc()));
        }
        progress(int(groups.size()), int(groups.size()));
        return dates;
    };
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    // Starts from descending names to show that switching to dates picks ascending dates whatever
    // the direction of the name order.
    v.state().setSortMode(PhotoSortMode::nameDescending);
    v.state().setSortByDate(true);
    EXPECT_EQ(v.state().sortMode(), PhotoSortMode::captureDateAscending);
    EXPECT_TRUE(v.state().isDateSorting());
    EXPECT_EQ(ids(v.controller().filteredItems()), (QStringList{"x", "y", "z"})) << "names until the dates are read";
    ASSERT_TRUE(waitUntil([&] { return v.state().dateSortReady(); }));
    // z is dated 1 January and y 2 January; x has no date and comes last.
    EXPECT_EQ(ids(v.controller().filteredItems()), (QStringList{"z", "y", "x"}));
    EXPECT_EQ(v.state().dateSortProgress(), (ProgressPair{3, 3}));
    EXPECT_TRUE(marks.contains("Date sort ready: 3 groups — metadata cached"));
    v.state().setSortMode(PhotoSortMode::captureDateDescending);
    v.state().setSortByDate(false);
    // Leaving date order goes to ascending names, not back to the descending names chosen before
    // it.
    EXPECT_EQ(v.state().sortMode(), PhotoSortMode::nameAscending);
    // The dates stay with the loaded folder, so no second read starts and the counter remains at
    // one.
    v.state().setSortByDate(true);
    EXPECT_FALSE(v.state().isDateSorting()) << "dates already read";
    EXPECT_EQ(reads.load(), 1);
}

TEST_F(ContentViewTest, AFolderLoadDropsARunningDateSort) {
    const QString a = folderWith("a", {"x.JPG", "y.JPG"});
    const QString b = folderWith("b", {"q.JPG"});
    std::atomic<int> reads{0};
    BrowserServices::shared().captureDates = [&](const PhotoGroupList& groups, std::function<void(int, int)>,
                                                 std::function<bool()>) {
        ++reads;
        // As many empty dates as groups: the order does not matter here, but the result still has
        // to match the groups in length.
        return std::vector<std::optional<QDateTime>>(groups.size());
    };
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    v.state().setSortByDate(true);
    v.controller().loadFolder(b, true);  // within the 0.6 s wait: the read never starts
    ASSERT_TRUE(settled(v));
    // Date sorting stays switched on across the load, so the new folder gets its own read without
    // another setter call.
    ASSERT_TRUE(waitUntil([&] { return v.state().dateSortReady(); }));
    EXPECT_EQ(ids(v.state().items()), QStringList{"q"});
    EXPECT_EQ(reads.load(), 1) << "only the new folder's dates are read";
}

TEST_F(ContentViewTest, ASaveThatFailsIsShownOnce) {
    const QString a = folderWith("a", {"1.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    // Both loads lead to the same store. Were it connected a second time, the single signal below
    // would give two alerts.
    v.controller().loadFolder(a, true);  // one store, watched once
    ASSERT_TRUE(settled(v));
    // The signal is emitted by hand, so the window's reaction is tested without a failing disk.
    emit v.state().metadataStore()->saveFailed(a, "Read-only file system");
    // Time for a second alert to arrive, without which the count of one would prove little.
    TestSupport::spin(50);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Perubahan tidak tersimpan");
    EXPECT_TRUE(alerts[0].message.contains(a));
    EXPECT_TRUE(alerts[0].message.contains("Read-only file system"));
}

// Stores the window hands out for other folders (search results, subfolders
// shown together) are watched as the open folder's is: one alert per
// failing folder, and the lasting line until a save of that store succeeds.
TEST_F(ContentViewTest, EveryStoreHandedOutIsWatched) {
    const QString a = folderWith("a", {"1.JPG"});
    const QString b = folderWith("b", {"2.JPG"});
    const QString c = folderWith("c", {"3.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    QLabel* line = v.statusBarView()->unsavedLabel();
    EXPECT_TRUE(line->isHidden());
    // Built by hand with a file in b, a folder the window has not opened; the file's folder
    // decides which store the group belongs to.
    const PhotoGroupPtr inB = makePhotoGroup("2", "2", {b + "/2.JPG"}, 0, 0, CullingFlag::none);
    const PhotoGroupPtr inC = makePhotoGroup("3", "3", {c + "/3.JPG"}, 0, 0, CullingFlag::none);
    // Shown together, as a search's results are.
    PhotoGroupList shown = v.state().items();
    shown.push_back(inB);
    shown.push_back(inC);
    v.state().setItems(shown);
    // Asking the controller for a group's store is the step under test: the store handed out must
    // be watched from then on, though it is not the open folder's.
    const auto other = v.controller().metadataStore(inB);
    const auto third = v.controller().metadataStore(inC);
    ASSERT_NE(other, v.state().metadataStore());
    emit other->saveFailed(b, "Read-only file system");
    emit other->saveFailed(b, "Read-only file system");  // the same folder: no second alert
    emit third->saveFailed(c, "No space left on device");
    ASSERT_TRUE(waitUntil([&] { return !line->isHidden(); }));
    // Three failures from two folders give two alerts, in the order in which the folders first
    // failed.
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(alerts[0].message.contains(b));
    EXPECT_TRUE(alerts[1].message.contains(c));
    EXPECT_EQ(line->text(), "Keputusan tidak tersimpan");
    // The tooltip lists standardized paths, so the expected ones go through the same function; the
    // temporary folder may be spelled differently.
    EXPECT_TRUE(line->toolTip().contains(standardizedPath(b)) && line->toolTip().contains(standardizedPath(c)));
    // Recovery is counted per store: b leaves the tooltip, and the line stays until c has
    // recovered as well.
    emit other->saveRecovered(b);
    TestSupport::spin(50);
    EXPECT_FALSE(line->isHidden()) << "the third folder still cannot save";
    EXPECT_FALSE(line->toolTip().contains(standardizedPath(b)));
    EXPECT_TRUE(line->toolTip().contains(standardizedPath(c)));
    emit third->saveRecovered(c);
    EXPECT_TRUE(waitUntil([&] { return line->isHidden(); }));
}

// A read-only card: the first decision gives the alert, every later one
// keeps the red line on show, and a save that succeeds again clears it.
TEST_F(ContentViewTest, ADecisionOnAReadOnlyCardIsNeverShownAsKept) {
    // A real mount is needed to get true write errors. Where mounting is not possible the test is
    // skipped, not failed.
    ScratchMount card(QStringLiteral("tmpfs"), QStringLiteral("size=4m"));
    if (!card.ok())
        GTEST_SKIP() << card.reason().toStdString();
    // The photos have to be written before the remount, after which the mount accepts no files.
    TestSupport::writeFile(card.path(), "IMG_1.JPG");
    TestSupport::writeFile(card.path(), "IMG_2.JPG");
    ASSERT_TRUE(card.remountReadOnly());
    ContentView& v = make();
    v.controller().loadFolder(card.path(), true);
    ASSERT_TRUE(settled(v));
    ASSERT_EQ(v.state().items().size(), 2u);
    QLabel* line = v.statusBarView()->unsavedLabel();
    // A decision starts a save, and the save's failure is what brings up the line and the alert.
    v.controller().setLabel(1, {v.state().items()[0]});
    ASSERT_TRUE(waitUntil([&] { return !line->isHidden(); }, 5000));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0].title, "Perubahan tidak tersimpan");
    v.controller().setFlag(CullingFlag::pick, {v.state().items()[1]});
    // Succeeds although the save fails, so a true result means that the pending work has ended,
    // not that the decisions are on the disk.
    ASSERT_TRUE(v.state().metadataStore()->flush(5000));
    // The outcome of the save still has to reach the window; without this wait a second alert
    // could arrive after the count.
    TestSupport::spin(100);
    EXPECT_EQ(alerts.size(), 1u) << "one alert per failing folder";
    EXPECT_FALSE(line->isHidden());
    EXPECT_TRUE(line->styleSheet().contains("#ff3b30", Qt::CaseInsensitive)
                || line->styleSheet().contains("#ff453a", Qt::CaseInsensitive));

    ASSERT_TRUE(card.remountReadWrite());
    // The remount alone tells the store nothing. A new decision makes it save again, and that
    // success clears the line.
    v.controller().setLabel(2, {v.state().items()[0]});
    EXPECT_TRUE(waitUntil([&] { return line->isHidden(); }, 5000));
    ASSERT_TRUE(v.state().metadataStore()->flush(5000));
    // Confirms on the card itself that the file was written, beyond the line having gone.
    EXPECT_TRUE(QFileInfo::exists(v.state().metadataStore()->storeURL()));
}

// A card pulled, then a folder on the disk opened: the line spoke of the
// card's folder, which is no longer on show; going back to it shows it again.
TEST_F(ContentViewTest, TheUnsavedLineNamesItsFolderAndLeavesWithIt) {
    const QString card = folderWith("card", {"1.JPG"});
    const QString disk = folderWith("disk", {"2.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(card, true);
    ASSERT_TRUE(settled(v));
    QLabel* line = v.statusBarView()->unsavedLabel();
    // No real save has failed; the signal alone marks the folder as unsaved.
    emit v.state().metadataStore()->saveFailed(card, "No such device");
    ASSERT_TRUE(waitUntil([&] { return !line->isHidden(); }));
    EXPECT_TRUE(line->toolTip().contains(standardizedPath(card)));
    v.controller().loadFolder(disk, true);
    ASSERT_TRUE(settled(v));
    // The line goes without any recovery being reported: it is hidden because its folder left the
    // window, and the failure is still remembered.
    EXPECT_TRUE(waitUntil([&] { return line->isHidden(); }));
    v.controller().loadFolder(card, true);
    ASSERT_TRUE(settled(v));
    // No new failure is emitted after the return, so the line must come from what was remembered
    // for the card's store.
    EXPECT_TRUE(waitUntil([&] { return !line->isHidden(); })) << "its store still cannot save";
}

// An unreadable decisions file is kept aside at the first decision, and the
// window says once where the copy is.
TEST_F(ContentViewTest, AnUnreadableDecisionsFileIsSaidOnceWithItsCopy) {
    const QString a = folderWith("a", {"1.JPG"});
    // JSON cut off after the colon cannot be parsed. It has to be in place before the load, as the
    // window must find it there.
    TestSupport::writeFile(a, ".zedorozeviv_metadata.json", "{\"1\":");
    ContentView& v = make();
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    v.controller().setFlag(CullingFlag::pick, {v.state().items()[0]});
    ASSERT_TRUE(waitUntil([&] { return alerts.size() == 1u; }, 5000));
    EXPECT_EQ(alerts[0].title, "File keputusan tidak terbaca");
    EXPECT_TRUE(alerts[0].message.contains(a));
    // The copy keeps the full file name and gets ".unreadable" at its end, in the same folder.
    EXPECT_TRUE(alerts[0].message.contains(standardizedPath(a) + "/.zedorozeviv_metadata.json.unreadable"));
    // A second decision saves again, and the flush and the wait give a repeated alert its chance
    // to appear before the count.
    v.controller().setFlag(CullingFlag::reject, {v.state().items()[0]});
    ASSERT_TRUE(v.state().metadataStore()->flush(5000));
    TestSupport::spin(100);
    EXPECT_EQ(alerts.size(), 1u);
}

TEST_F(ContentViewTest, SelectionCommandsStayInsideTheItemsOnShow) {
    const QString a = folderWith("a", {"a.JPG", "b.JPG", "c.JPG", "d.NEF"});
    ContentView& v = make();
    // Before any folder is loaded there is nothing on show, and the command must cope with an
    // empty list.
    v.controller().selectAllVisible();
    EXPECT_TRUE(v.state().selectedIDs().isEmpty());
    v.controller().loadFolder(a, true);
    ASSERT_TRUE(settled(v));
    // With nothing selected, a step forward lands on the first item and does not skip it.
    v.controller().moveSelection(1);
    EXPECT_EQ(v.state().selectedID(), "a");
    v.controller().moveSelection(-1);
    EXPECT_EQ(v.state().selectedID(), "a") << "no wrap-around";
    // Steps are limited to the ends of the list: from a, three steps reach d, and one more stays
    // there.
    v.controller().moveSelection(3);
    EXPECT_EQ(v.state().selectedID(), "d");
    v.controller().moveSelection(1);
    EXPECT_EQ(v.state().selectedID(), "d");
    // Hides d.NEF while it is still the selected item, which leaves the selection pointing at
    // something not on show.
    v.state().setFileTypeFilter(PhotoFileTypeFilter::jpeg);
    v.controller().selectAllVisible();
    EXPECT_EQ(v.state().selectedIDs(), (QSet<QString>{"a", "b", "c"}));
    EXPECT_EQ(v.state().selectedID(), "a") << "the hidden current item gives way to the first on show";
    // Nothing stops the setter from naming a hidden item. The next move cannot count from it and
    // starts at the first item shown, replacing the selection and the anchor as well.
    v.state().setSelectedID(QString("d"));
    v.controller().moveSelection(1);
    EXPECT_EQ(v.state().selectedID(), "a");
    EXPECT_EQ(v.state().selectedIDs(), QSet<QString>{"a"});
    EXPECT_EQ(v.state().selectionAnchorID(), "a");
}

TEST_F(ContentViewTest, VolumeEventsOfferARemovableDriveOnceAndCloseItOnUnmount) {
    const QString card1 = TestSupport::makeFolder(dir.path(), "CARD1");
    const QString card2 = TestSupport::makeFolder(dir.path(), "CARD2");
    const QString disk = TestSupport::makeFolder(dir.path(), "DISK");
    int rebuilt = 0;
    BrowserServices& s = BrowserServices::shared();
    // Each volume event asks for the roots once, so this counter follows the events. Building the
    // view does not ask, or the count of 2 below would be higher.
    s.volumeRoots = [&] {
        ++rebuilt;
        return FolderNodeList();
    };
    // Either of the two flags is enough for an offer. With both false, as for DISK, there is none.
    s.volumeTraits = [&](const QString& path) -> std::optional<BrowserServices::VolumeTraits> {
        if (path.contains("CARD1"))
            return BrowserServices::VolumeTraits{true, false};
        if (path.contains("CARD2"))
            return BrowserServices::VolumeTraits{false, true};
        if (path.contains("DISK"))
            return BrowserServices::VolumeTraits{false, false};
        return std::nullopt;
    };
    EXPECT_TRUE(BrowserController::shouldOfferDriveImport(card1));
    EXPECT_TRUE(BrowserController::shouldOfferDriveImport(card2));
    EXPECT_FALSE(BrowserController::shouldOfferDriveImport(disk));
    // The fake matches on "CARD1" and would report this path as an importable drive, so the
    // refusal has to come from the folder not existing.
    EXPECT_FALSE(BrowserController::shouldOfferDriveImport(dir.path() + "/CARD1-gone"));

    ContentView& v = make();
    // An event without a path still rebuilds the roots but has no drive to offer.
    v.controller().volumeMounted(std::nullopt);
    v.controller().volumeMounted(disk);
    EXPECT_EQ(rebuilt, 2);
    v.controller().volumeMounted(card1);
    v.controller().volumeMounted(card2);
    EXPECT_FALSE(v.state().detectedDrive()) << "offered 0.35 s later";
    ASSERT_TRUE(waitUntil([&] { return v.state().detectedDrive().has_value(); }));
    EXPECT_EQ(v.state().detectedDrive()->url, card1);
    // 450 ms is longer than the 0.35 s delay, so an offer for the second card would have shown by
    // now.
    TestSupport::spin(450);
    EXPECT_EQ(v.state().detectedDrive()->url, card1) << "the second mount is dropped";
    // Unmounting a drive other than the one offered leaves the offer open.
    v.controller().volumeUnmounted(card2);
    EXPECT_TRUE(v.state().detectedDrive());
    // A drive mounted while the sheet is shown is not offered, then or later.
    v.controller().volumeMounted(card2);
    TestSupport::spin(450);
    EXPECT_EQ(v.state().detectedDrive()->url, card1);
    // The slash at the end must not matter: the path names the offered drive, so the offer closes.
    v.controller().volumeUnmounted(card1 + "/");
    EXPECT_FALSE(v.state().detectedDrive());
    TestSupport::spin(450);
    EXPECT_FALSE(v.state().detectedDrive()) << "the drive mounted meanwhile stays unoffered";
    v.controller().volumeRenamed();
    // Eight events, eight rebuilds: four mounts first, then card2 unmounted and mounted again,
    // card1 unmounted, and the rename.
    EXPECT_EQ(rebuilt, 8);
}

TEST(ContentViewRoutines, DirectSubfoldersAreSortedNaturallyAndSkipHiddenAndFiles) {
    QTemporaryDir dir;
    for (const char* d : {"Day 10", "Day 2", "day 1", ".cache"})
        TestSupport::makeFolder(dir.path(), d);
    TestSupport::writeFile(dir.path(), "file.JPG");
    // A link to a folder is not listed, so a folder cannot turn up twice under two names.
    QFile::link(dir.path() + "/Day 2", dir.path() + "/link");
    // Numbers compare by value, so 2 comes before 10, and case is ignored, so "day 1" is first.
    EXPECT_EQ(BrowserController::directSubfolders(dir.path()),
              (QStringList{dir.path() + "/day 1", dir.path() + "/Day 2", dir.path() + "/Day 10"}));
    // A folder that does not exist gives an empty list, the same answer as for one without
    // subfolders.
    EXPECT_TRUE(BrowserController::directSubfolders(dir.path() + "/nope").isEmpty());
    EXPECT_TRUE(BrowserController::directSubfolders(dir.path() + "/Day 2").isEmpty());
}

TEST_F(ContentViewTest, NamesInNfdOrWithLineBreaksLoadAndShowOnOneLine) {
    const QString nfd = QString::fromUtf8("Cafe\xCC\x81");  // "Café" with a combining accent
    // Three files, two groups: the JPG and NEF with the same decomposed name belong together.
    const QString folder = folderWith("odd", {nfd + ".JPG", nfd + ".NEF", "two\nlines.JPG"});
    ContentView& v = make();
    v.controller().loadFolder(folder, true);
    ASSERT_TRUE(settled(v));
    ASSERT_EQ(v.state().items().size(), 2u);
    PhotoGroupPtr twin, broken;
    // The pair is told apart by its two files, so the test does not depend on how the names sort.
    for (const auto& g : v.state().items())
        (g->urls().size() == 2 ? twin : broken) = g;
    ASSERT_TRUE(twin && broken);
    EXPECT_EQ(broken->displayName(), "two\nlines");
    // The line break stays in the display name and is replaced by a space for drawing alone, so
    // the name still matches the file.
    EXPECT_EQ(ThumbnailCell::oneLine(broken->displayName()), "two lines");
    // Differs from the file name in letter case and in the form of the accent, so the search has
    // to ignore both.
    v.state().setSearchText(QString::fromUtf8("caf\xC3\xA9"));  // typed in NFC
    ASSERT_TRUE(settled(v));  // the search of the open folder
    ASSERT_EQ(v.controller().filteredItems().size(), 1u) << "canonically equivalent texts match";
    // The pair was taken from the folder load and the search may build groups of its own, so they
    // are compared by their files and not by pointer.
    EXPECT_EQ(v.controller().filteredItems().front()->urls(), twin->urls());
}
