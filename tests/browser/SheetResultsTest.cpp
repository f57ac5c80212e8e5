// What the window does with what the bulk search and smart culling hand
// back, on real folders, with the pacing services replaced by fakes.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/ToolbarView.h"
#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "support/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QToolButton>
#include <gtest/gtest.h>

using TestSupport::waitUntil;

namespace {

// Keeps the list's order, for checks where the order of the grid matters.
QStringList ids(const PhotoGroupList& list) {
    QStringList out;
    for (const auto& g : list)
        out << g->id();
    return out;
}

// Drops order and duplicates, for comparing with the state's id sets.
QSet<QString> idSet(const PhotoGroupList& list) {
    QSet<QString> out;
    for (const auto& g : list)
        out.insert(g->id());
    return out;
}

// Gives each test a fresh ContentView over a small folder tree: two photos and a video at the top,
// and the same again in day2. The services are shared by the whole process, so the fixture swaps
// fakes in before the view is built and puts the saved copy back afterwards.
class SheetResults : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before anything that can fail: googletest runs TearDown even after a fatal failure
        // in SetUp, and TearDown restores from this copy.
        saved_ = BrowserServices::shared();
        BrowserServices& s = BrowserServices::shared();
        // This fake and the date reader below capture the fixture, so they must not stay in the
        // shared services once the test is over.
        s.presentInfoAlert = [this](const QString& t, const QString&) { alerts << t; };
        s.loadThumbnailAsync = nullptr;
        s.mark = [](const QString&) {};
        // Reports zero changes at once, on the caller's stack, so no test has to wait for label
        // syncing.
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&, std::function<void(int)> done) {
            done(0);
        };
        // Answers with one missing date per group, keeping the result as long as the input, and
        // counts the calls so a test can tell how often dates were read.
        s.captureDates = [this](const PhotoGroupList& groups, std::function<void(int, int)>, std::function<bool()>) {
            ++dateReads;
            return std::vector<std::optional<QDateTime>>(groups.size());
        };
        ASSERT_TRUE(dir.isValid());
        root = TestSupport::makeFolder(dir.path(), "shoot");
        for (const char* f : {"A_0001.JPG", "A_0002.JPG", "clip.MOV", "day2/B_0003.JPG", "day2/B_0004.JPG",
                              "day2/clip2.MOV"})
            TestSupport::writeFile(root, f);
        view = std::make_unique<ContentView>();
    }
    void TearDown() override {
        // Waits for pending metadata writes while the temporary folder still exists; it is removed
        // later, with the fixture. The view goes next, before the real services return, so it
        // works with the fakes for its whole life.
        PhotoMetadataStore::flushAll(5000);
        view.reset();
        BrowserServices::shared() = saved_;
    }

    ContentView& v() { return *view; }
    // False if the load does not end within the wait, so callers assert it before they look at the
    // state.
    bool settled() { return waitUntil([&] { return !view->state().isLoading(); }); }
    PhotoGroupList tree() { return PhotoLibraryService::loadGroupsRecursively(root); }
    // Null when no group has that name. The tests use the result without checking, so the names
    // they ask for must match the files made in SetUp.
    PhotoGroupPtr byName(const PhotoGroupList& list, const QString& name) {
        for (const auto& g : list) {
            if (g->displayName() == name)
                return g;
        }
        return nullptr;
    }

    QTemporaryDir dir;
    QString root;
    std::unique_ptr<ContentView> view;
    QStringList alerts;
    std::atomic<int> dateReads{0};
    BrowserServices saved_;
};

TEST_F(SheetResults, ABulkResultShowsTheTreeWithTheMatchesSelected) {
    // Another folder is opened first so that the bulk result has a previous folder to put in the
    // history.
    const QString other = TestSupport::makeFolder(dir.path(), "other");
    v().controller().loadFolder(other, true);
    ASSERT_TRUE(settled());
    v().state().setShowBulkFilenameSearch(true);
    const PhotoGroupList all = tree();
    // Given against the order of the tree on purpose: B_0004 comes first, so the checks below show
    // that the current item and the anchor follow the match list, not the grid.
    const PhotoGroupList matched{byName(all, "B_0004"), byName(all, "A_0001")};
    const QUuid before = v().state().folderLoadGeneration();

    v().controller().applyBulkFilenameResults(root, all, matched, std::nullopt);
    const BrowserState& s = v().state();
    EXPECT_EQ(s.currentFolder(), root);
    // The result counts as a new load, although the groups were handed over ready-made.
    EXPECT_NE(s.folderLoadGeneration(), before);
    EXPECT_EQ(s.folderHistory(), QStringList{other});
    EXPECT_EQ(ids(s.items()), ids(all));
    EXPECT_EQ(s.bulkMatchedIDs(), idSet(matched));
    EXPECT_EQ(s.selectedIDs(), idSet(matched));
    EXPECT_EQ(s.selectedID(), matched[0]->id());
    EXPECT_EQ(s.selectionAnchorID(), matched[0]->id());
    // The state holds the whole tree while the filter narrows it to the matches; clearing the bulk
    // set can therefore bring the rest back without a new scan.
    EXPECT_EQ(idSet(v().controller().filteredItems()), idSet(matched));
    EXPECT_FALSE(s.isLoading());
    EXPECT_FALSE(s.isGlobalSearch());
    EXPECT_TRUE(s.searchText().isEmpty());
    EXPECT_FALSE(s.showBulkFilenameSearch());
    // The switch turns on without a reload: the scanned tree stays.
    EXPECT_TRUE(s.includeSubfolders());
    // Must be off again by now, or a later change of the subfolder switch could be taken for this
    // one.
    EXPECT_FALSE(s.skipNextBulkScopeReload());
    EXPECT_EQ(s.metadataStore(), PhotoMetadataStore::forFolder(root));
    ASSERT_TRUE(waitUntil([&] { return !s.subfolders().isEmpty(); }));
    EXPECT_EQ(s.subfolders().size(), 1);
    // Runs the event loop a little longer, so that a reload started by the switch would have time
    // to show up in the two checks that follow.
    TestSupport::spin(100);
    EXPECT_FALSE(s.isLoading());
    EXPECT_EQ(ids(s.items()), ids(all));
    // No label asked: none changed.
    EXPECT_EQ(matched[0]->labelNumber(), 0);
}

TEST_F(SheetResults, ABulkResultKeepsTheHistoryTo100AndAddsNoneForTheSameFolder) {
    v().controller().loadFolder(root, true);
    ASSERT_TRUE(settled());
    QStringList history;
    for (int i = 0; i < 100; ++i)
        history << QString("/old/%1").arg(i);
    v().state().setFolderHistory(history);
    // The trailing slash does not make it another folder, so the history stays as it was. The path
    // is still kept as given, which the last check of this test relies on.
    v().controller().applyBulkFilenameResults(root + "/", tree(), {}, std::nullopt);
    EXPECT_EQ(v().state().folderHistory(), history) << "same folder";
    // An empty match list shows nothing and selects nothing.
    EXPECT_EQ(v().state().bulkMatchedIDs(), QSet<QString>());
    EXPECT_TRUE(v().controller().filteredItems().empty());
    EXPECT_FALSE(v().state().selectedID());

    const QString day2 = root + "/day2";
    v().controller().applyBulkFilenameResults(day2, PhotoLibraryService::loadGroupsRecursively(day2), {}, std::nullopt);
    // The 100 old entries plus the folder being left make 101, so the oldest, /old/0, drops out
    // and /old/1 becomes the first.
    ASSERT_EQ(v().state().folderHistory().size(), 100);
    EXPECT_EQ(v().state().folderHistory().first(), "/old/1");
    EXPECT_EQ(v().state().folderHistory().last(), root + "/");
}

TEST_F(SheetResults, ABulkLabelIsWrittenForEveryMatchZeroIncluded) {
    const PhotoGroupList all = tree();
    const PhotoGroupList matched{byName(all, "A_0002"), byName(all, "B_0003")};
    // The switch is on before the result arrives, so applying it changes nothing there and no
    // reload needs skipping.
    v().state().setIncludeSubfolders(true);
    v().state().setSkipNextBulkScopeReload(false);
    v().controller().applyBulkFilenameResults(root, all, matched, 4);
    EXPECT_FALSE(v().state().skipNextBulkScopeReload()) << "already on: untouched";
    EXPECT_EQ(matched[0]->labelNumber(), 4);
    EXPECT_EQ(matched[1]->labelNumber(), 4);
    // The labels are in memory at once but reach the disk later, so the files can be read only
    // after this flush.
    ASSERT_TRUE(PhotoMetadataStore::flushAll(5000));
    // Reads the label straight from the folder's metadata file, past the store. A missing entry
    // gives -1, which keeps "not written" apart from a written 0.
    auto labelOnDisk = [](const QString& folder, const QString& key) {
        const QJsonObject json =
            QJsonDocument::fromJson(TestSupport::readFile(folder + "/" + PhotoMetadataStore::fileName)).object();
        return json[key].toObject()["labelNumber"].toInt(-1);
    };
    EXPECT_EQ(labelOnDisk(root, "a_0002"), 4);
    // The scan began at root, yet the label of a photo in day2 belongs in day2's own file, under
    // its bare key.
    EXPECT_EQ(labelOnDisk(root + "/day2", "b_0003"), 4);

    // Zero is a label to write, unlike nullopt, which leaves labels alone. A_0002 is not among the
    // matches this time and must keep its 4.
    v().controller().applyBulkFilenameResults(root, all, {matched[1]}, 0);
    EXPECT_EQ(matched[1]->labelNumber(), 0);
    EXPECT_EQ(matched[0]->labelNumber(), 4);
    ASSERT_TRUE(PhotoMetadataStore::flushAll(5000));
    EXPECT_EQ(labelOnDisk(root + "/day2", "b_0003"), 0);
}

TEST_F(SheetResults, ABulkResultSortsByDateWhenThatIsOn) {
    v().state().setSortByDate(true);
    v().controller().applyBulkFilenameResults(root, tree(), {}, std::nullopt);
    EXPECT_TRUE(v().state().isDateSorting());
    // The fake gives no dates, and the order must still become ready: readiness means the read has
    // finished, not that dates were found.
    ASSERT_TRUE(waitUntil([&] { return v().state().dateSortReady(); }));
    EXPECT_EQ(dateReads.load(), 1);
    // An empty result must not start a sort, even with the switch still on.
    v().controller().applyBulkFilenameResults(root, {}, {}, std::nullopt);
    EXPECT_FALSE(v().state().isDateSorting()) << "nothing to sort";
}

TEST_F(SheetResults, SmartCullingSelectionFindsTheGridsOwnGroups) {
    // A plain folder on show (bare keys); the sheet's groups come from a subfolder scan.
    v().controller().loadFolder(root, true);
    ASSERT_TRUE(settled());
    const PhotoGroupList scanned = tree();
    const PhotoGroupPtr a2 = byName(scanned, "A_0002"), a1 = byName(scanned, "A_0001"),
                        b3 = byName(scanned, "B_0003");
    // Guards the test itself: ids from a subfolder scan differ from the grid's bare keys, so the
    // selection below has to be translated and cannot just copy the ids.
    ASSERT_NE(a2->id(), "a_0002");
    // A_0002 comes first and so becomes the current item and the anchor. B_0003 lies in day2,
    // which the plain grid does not list, so it is left out without an error.
    v().controller().selectSmartCullingResults({a2, b3, a1});
    EXPECT_EQ(v().state().selectedIDs(), (QSet<QString>{"a_0002", "a_0001"})) << "B_0003 is not in the grid";
    EXPECT_EQ(v().state().selectedID(), "a_0002");
    EXPECT_EQ(v().state().selectionAnchorID(), "a_0002");
    EXPECT_EQ(v().controller().selectedGroups().size(), 2u);

    // The grid's own groups are taken as they are; an empty list clears.
    v().controller().selectSmartCullingResults({v().state().items().back()});
    EXPECT_EQ(v().state().selectedIDs(), QSet<QString>{v().state().items().back()->id()});
    v().controller().selectSmartCullingResults({});
    EXPECT_TRUE(v().state().selectedIDs().isEmpty());
    EXPECT_FALSE(v().state().selectedID());
    EXPECT_FALSE(v().state().selectionAnchorID());
}

TEST_F(SheetResults, SmartCullingGroupsReplaceTheGridWithEachVideoOnce) {
    struct Case {
        // Decides whether the grid holds the top folder or the whole tree, and with it the form of
        // the ids that the given groups are compared with.
        bool recursiveGrid;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recursiveGrid);
        {
            // With signals blocked, the change of the switch cannot start a load of its own; the
            // loadFolder call after it does the work.
            const QSignalBlocker quiet(&v().state());
            v().state().setIncludeSubfolders(c.recursiveGrid);
        }
        v().controller().loadFolder(root, false);
        ASSERT_TRUE(settled());
        const PhotoGroupList scanned = tree();  // photos and videos of the whole tree
        // A leftover selection, so that the check for an empty one proves it was cleared.
        v().state().setSelectedIDs({"x"});
        v().controller().useSmartCullingGroups(scanned);
        QStringList shown = ids(v().state().items());
        // The tree gives six groups: four photos and two videos. Adding the grid's videos without
        // spotting those already given would show more than six.
        EXPECT_EQ(shown.size(), int(scanned.size())) << "every video is already among the given groups";
        EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), shown.size());
        EXPECT_TRUE(v().state().selectedIDs().isEmpty());
        EXPECT_FALSE(v().state().bulkMatchedIDs());
    }
    // From the grid's photos only: the grid's videos follow them.
    v().state().setIncludeSubfolders(false);
    v().controller().loadFolder(root, false);
    ASSERT_TRUE(settled());
    const PhotoGroupPtr photo = byName(v().state().items(), "A_0001");
    // The plain grid lists one video, clip.MOV, so the loop's last hit is also its only one.
    PhotoGroupPtr video;
    for (const auto& g : v().state().items())
        if (g->isVideo())
            video = g;
    ASSERT_TRUE(video);
    v().controller().useSmartCullingGroups({photo});
    EXPECT_EQ(ids(v().state().items()), (QStringList{photo->id(), video->id()}));
    // Without photos the grid is not emptied: its video stays.
    v().controller().useSmartCullingGroups({});
    EXPECT_EQ(ids(v().state().items()), QStringList{video->id()});
}

TEST_F(SheetResults, TheToolbarsListSearchOpensTheSheetUnlessATransferRuns) {
    QToolButton* button = v().toolbar()->bulkSearchButton();
    // Brings the toolbar in line with the state at once; called again below, after the busy flag
    // is set, before the button is checked.
    v().refreshNow();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Tempel banyak nama file untuk dipilih atau ditandai");
    button->click();
    EXPECT_TRUE(v().state().showBulkFilenameSearch());
    v().state().setShowBulkFilenameSearch(false);
    v().state().setTransferBusy(true);
    v().refreshNow();
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(SheetResults, CtrlShiftSOpensSmartCullingWithoutACurrentItem) {
    // Handed straight to the handler, so the test needs neither a shown window nor keyboard focus.
    // No folder has been loaded, hence no current item.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "S");
    EXPECT_TRUE(v().handleKeyDownEvent(press));
    EXPECT_TRUE(v().state().showSmartCulling());
}

} // namespace
