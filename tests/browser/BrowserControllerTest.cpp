// The browser's state work with no window at all: a controller on real
// folders, with the alerts, panels, search and date reader replaced by fakes.
// Each case also checks that no widget came into being on the way, and what
// the controller asks of a window (a refresh, the keyboard for the grid).
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "browser/StoreSaveWatch.h"
#include "fileops/MoveOptions.h"
#include "library/PhotoMetadataStore.h"
#include "library/VelmorineMedia.h"
#include "support/BrowserServicesGuard.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QSignalSpy>
#include <QThread>
#include <gtest/gtest.h>
#include <mutex>

using TestSupport::entryNames;
using TestSupport::spin;
using TestSupport::waitUntil;
using TestSupport::writeFile;

namespace {

QStringList names(const PhotoGroupList& groups) {
    QStringList out;
    for (const PhotoGroupPtr& g : groups)
        out << g->displayName();
    return out;
}

// GoogleTest builds a new fixture for each test, so folders, controller and alert list start
// afresh. The process-wide parts, the services and the label mirror, are shared between tests and
// therefore have to be put back.
class BrowserControllerTest : public ::testing::Test {
protected:
    // First in, last out: the fakes leave after the controller.
    const TestSupport::BrowserServicesGuard restoreServices;

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        savedMirror_ = PhotoMetadataStore::externalLabelMirror();
        // Labels stay in the decisions file: the file labels are another test's concern.
        PhotoMetadataStore::setExternalLabelMirror(nullptr);
        BrowserServices& s = BrowserServices::shared();
        // Assigning a default object first drops whatever was installed before, including services
        // not set below, such as search.
        s = BrowserServices();
        s.presentInfoAlert = [this](const QString& title, const QString&) { alerts << title; };
        // chosen and confirm are read when the question is asked, so a test can change the answer
        // after SetUp().
        s.presentFolderChooser = [this](const QString&, const std::optional<QString>&) { return chosen; };
        s.presentTransferConfirmation = [this](const QString&, const QString&, const QString&) { return confirm; };
        s.presentRenamePrompt = [](const QString&) -> std::optional<QString> { return QString("renamed"); };
        s.presentDeleteConfirmation = [this](const QString&) { return confirm; };
        s.synchronizeExternalLabels = [](const PhotoGroupList&, const std::optional<QString>&,
                                         std::function<void(int)> done) { done(0); };
        shoot = TestSupport::makeFolder(dir.path(), "shoot");
        dst = TestSupport::makeFolder(dir.path(), "dst");
        chosen = dst;
        controller = std::make_unique<BrowserController>();
    }
    // The widget check comes first, while the controller still exists. The stores are then flushed
    // with the label mirror still switched off, and the old mirror returns last, so that decisions
    // flushed here do not reach it.
    void TearDown() override {
        EXPECT_TRUE(QApplication::allWidgets().isEmpty()) << "the state work needs no widget";
        PhotoMetadataStore::flushAll(5000);
        controller.reset();
        PhotoMetadataStore::setExternalLabelMirror(savedMirror_);
    }

    BrowserState& state() { return controller->state(); }
    // Gives false when loading does not end within the time limit. It relies on the loading flag
    // being raised by the time the call before it returns; otherwise it would be satisfied too
    // early.
    bool settled() { return waitUntil([&] { return !state().isLoading(); }); }
    // A failed assertion ends open() but not the test that called it, as GoogleTest's ASSERT
    // macros return from the current function only.
    void open(const QString& folder) {
        controller->loadFolder(folder, true);
        ASSERT_TRUE(settled());
    }
    // Looks among the items now in the state and gives null when the name is missing. Call it
    // again after a load, as the items may then be other objects.
    PhotoGroupPtr named(const QString& name) {
        for (const PhotoGroupPtr& g : state().items())
            if (g->displayName() == name)
                return g;
        return nullptr;
    }
    // What the folder's decisions file holds for the group, read through the folder's one store.
    std::optional<PhotoCullingMetadata> stored(const PhotoGroupPtr& group) {
        // The folder is taken from the group's own file, not from the open folder, so groups from
        // elsewhere are looked up in the right store.
        const QString folder = QFileInfo(group->primaryURL()).absolutePath();
        return PhotoMetadataStore::forFolder(folder)->storedRecord(VelmorineMedia::metadataName(group->primaryURL()));
    }

    QTemporaryDir dir;
    QString shoot, dst;
    std::unique_ptr<BrowserController> controller;
    QStringList alerts;
    std::optional<QString> chosen;
    bool confirm = true;
    std::shared_ptr<ExternalLabelMirror> savedMirror_;
};

} // namespace

// Of the five files, three lie directly in the folder and make two items. The one in Day 2 shows
// up as a subfolder, and the hidden folder not at all.
TEST_F(BrowserControllerTest, LoadsAFolderKeepsTheHistoryAndAlertsAFailedLoad) {
    for (const char* f : {"IMG_1.CR3", "IMG_1.JPG", "IMG_2.JPG", "Day 2/IMG_3.JPG", ".hidden/IMG_4.JPG"})
        writeFile(shoot, f);
    open(shoot);
    EXPECT_EQ(state().items().size(), 2u) << "the RAW+JPEG twins are one item";
    EXPECT_EQ(names(controller->filteredItems()), (QStringList{"IMG_1", "IMG_2"}));
    EXPECT_EQ(state().subfolders(), QStringList{shoot + "/Day 2"});
    ASSERT_TRUE(state().metadataStore());
    EXPECT_EQ(state().metadataStore(), PhotoMetadataStore::forFolder(shoot));

    open(shoot + "/Day 2");
    EXPECT_EQ(names(state().items()), QStringList{"IMG_3"});
    EXPECT_EQ(state().folderHistory(), QStringList{shoot});
    // Going back takes the folder off the history, so the list is empty again instead of growing
    // by Day 2.
    controller->goBackFolder();
    ASSERT_TRUE(settled());
    EXPECT_EQ(state().currentFolder(), shoot);
    EXPECT_TRUE(state().folderHistory().isEmpty());

    // A load that fails must still end the loading state, or settled() would time out, and it
    // leaves no items of the former folder behind.
    controller->loadFolder(dir.path() + "/gone", true);
    ASSERT_TRUE(settled());
    EXPECT_EQ(alerts, QStringList{"Tidak bisa membuka folder"});
    EXPECT_TRUE(state().items().empty());
}

TEST_F(BrowserControllerTest, AnOlderLoadNeverReplacesTheNewerOne) {
    writeFile(shoot, "A.JPG");
    const QString other = TestSupport::makeFolder(dir.path(), "other");
    writeFile(other, "B.JPG");
    controller->loadFolder(shoot, true);
    controller->loadFolder(other, true);
    ASSERT_TRUE(settled());
    // The state settles with the newer load; the extra 200 ms give a late result of the older one
    // the chance to replace it.
    spin(200);
    EXPECT_EQ(names(state().items()), QStringList{"B"});
    EXPECT_EQ(state().currentFolder(), other);
}

TEST_F(BrowserControllerTest, FlagsAndLabelsGoThroughEachFoldersStore) {
    writeFile(shoot, "A.JPG");
    writeFile(shoot, "B.JPG");
    const QString day2 = TestSupport::makeFolder(dir.path(), "day2");
    writeFile(day2, "C.JPG");
    open(shoot);
    controller->setFlag(CullingFlag::pick, {named("A")});
    controller->setLabel(3, {named("B")});
    EXPECT_EQ(named("A")->flag(), CullingFlag::pick) << "the group shows it at once";
    EXPECT_EQ(named("B")->labelNumber(), 3);
    // The record can be read from the store before any flush, so the check needs no file.
    ASSERT_TRUE(stored(named("A")));
    EXPECT_EQ(stored(named("A"))->flag, CullingFlag::pick);
    EXPECT_EQ(stored(named("B"))->labelNumber, 3);

    // A label over two folders (as a search result holds them) lands in each folder's own store.
    const PhotoGroupPtr elsewhere = makePhotoGroup("C", "C", {day2 + "/C.JPG"}, 0, 0, CullingFlag::none);
    // One call covers groups of two folders: A's label goes to the open folder's store and C's to
    // that of day2, though day2 was never opened.
    controller->setLabel(5, {named("A"), elsewhere});
    EXPECT_EQ(stored(named("A"))->labelNumber, 5);
    ASSERT_TRUE(stored(elsewhere));
    EXPECT_EQ(stored(elsewhere)->labelNumber, 5);
    EXPECT_EQ(controller->metadataStore(elsewhere), PhotoMetadataStore::forFolder(day2));
    EXPECT_EQ(controller->metadataStore(named("A")), state().metadataStore());

    ASSERT_TRUE(PhotoMetadataStore::forFolder(shoot)->flush(5000));
    ASSERT_TRUE(PhotoMetadataStore::forFolder(day2)->flush(5000));
}

TEST_F(BrowserControllerTest, AFailingStoreAlertsOnceAndAsksForARefreshUntilItRecovers) {
    writeFile(shoot, "A.JPG");
    open(shoot);
    // The spy is set up after the load, so refreshes asked for while loading are not counted.
    QSignalSpy refreshes(controller.get(), &BrowserController::refreshWanted);
    const MetadataStorePtr store = state().metadataStore();
    // The signals are emitted by hand in place of a real write error. Two failures in a row give
    // one alert and one refresh, the recovery a second refresh.
    emit store->saveFailed(shoot, "Read-only file system");
    emit store->saveFailed(shoot, "Read-only file system");
    EXPECT_EQ(alerts, QStringList{"Perubahan tidak tersimpan"}) << "once per run of failures";
    EXPECT_TRUE(controller->storeSaves().hasUnsavedFolders());
    EXPECT_EQ(refreshes.count(), 1);
    emit store->saveRecovered(shoot);
    EXPECT_FALSE(controller->storeSaves().hasUnsavedFolders());
    EXPECT_EQ(refreshes.count(), 2);
}

TEST_F(BrowserControllerTest, ALabelChangeUnderTheColourFilterAsksForARefresh) {
    writeFile(shoot, "A.JPG");
    writeFile(shoot, "B.JPG");
    open(shoot);
    controller->setLabel(2, {named("A")});
    state().setSelectedFilterLabels({2});
    EXPECT_EQ(names(controller->filteredItems()), QStringList{"A"});
    QSignalSpy refreshes(controller.get(), &BrowserController::refreshWanted);
    controller->setLabel(2, {named("B")});
    EXPECT_EQ(refreshes.count(), 1);
    EXPECT_EQ(names(controller->filteredItems()), (QStringList{"A", "B"}));
}

TEST_F(BrowserControllerTest, OnlyTheNewestSearchPutsItsResultOnShow) {
    // The search may run on another thread while the test reads the list, so both sides take the
    // lock.
    std::mutex lock;
    QStringList asked;
    BrowserServices::shared().search = [&](const QString& query, const std::optional<QString>&, PhotoFileTypeFilter,
                                           const QStringList&) {
        {
            // The guard ends with the inner block, before the sleep; held longer, it would block
            // askedCount() for the 600 ms.
            std::lock_guard<std::mutex> guard(lock);
            asked << query;
        }
        // The first search is still running when the second is asked for.
        if (query == "slow")
            QThread::msleep(600);
        return PhotoGroupList{makePhotoGroup(query, query, {shoot + "/" + query + ".JPG"}, 0, 0, CullingFlag::none)};
    };
    auto askedCount = [&] {
        std::lock_guard<std::mutex> guard(lock);
        return asked.size();
    };
    writeFile(shoot, "A.JPG");
    open(shoot);

    controller->scheduleGlobalSearch("slow");
    // Waiting for the first call makes sure the slow search has really started and is overtaken
    // while running, not merely replaced before its start.
    ASSERT_TRUE(waitUntil([&] { return askedCount() == 1; }));
    controller->scheduleGlobalSearch("fast");
    ASSERT_TRUE(waitUntil([&] { return askedCount() == 2 && !state().isLoading(); }));
    EXPECT_EQ(names(state().items()), QStringList{"fast"});
    // 800 ms outlast the 600 ms sleep, so the slow result has had time to come in and be dropped.
    spin(800);
    EXPECT_EQ(names(state().items()), QStringList{"fast"}) << "the overtaken search is dropped";
    EXPECT_TRUE(state().isGlobalSearch());

    // A folder load overtakes a running search as well.
    controller->scheduleGlobalSearch("slow");
    ASSERT_TRUE(waitUntil([&] { return askedCount() == 3; }));
    controller->loadFolder(shoot, false);
    ASSERT_TRUE(settled());
    spin(800);
    EXPECT_EQ(names(state().items()), QStringList{"A"});
    EXPECT_FALSE(state().isGlobalSearch());
}

// One table of refusals: run tries the operation, and alerts lists the titles it must raise, empty
// where the user said no or the groups hold no files. The same checks of state and disk follow
// each case.
TEST_F(BrowserControllerTest, RefusedFileOperationsTouchNoFile) {
    writeFile(shoot, "A.JPG");
    writeFile(shoot, "B.JPG");
    open(shoot);
    struct Case {
        const char* name;
        std::function<void()> run;
        QStringList alerts;
    };
    const PhotoGroupList all = state().items();
    const PhotoGroupPtr noFiles = makePhotoGroup("x", "x", {}, 0, 0, CullingFlag::none);
    MoveOptions climbing;
    climbing.destinationMode = MoveDestinationMode::createSubfolder;
    // Joined to dst this would be a folder named outside next to dst, which the comparison of the
    // parent folder's entries below would show.
    climbing.subfolderName = "../outside";
    const Case cases[] = {
        {"nothing selected to copy", [&] { controller->presentMoveOptions({}, false); }, {"Belum ada pilihan"}},
        {"no coloured files to gather", [&] { controller->consolidateColoredFiles(true); }, {"Tidak ada file berwarna"}},
        {"rename of two groups", [&] { controller->renameGroups(all); }, {"Ganti nama"}},
        {"Trash declined",
         [&] {
             confirm = false;
             controller->deleteGroups(all);
         },
         {}},
        {"a run of groups without files", [&] { controller->transfer({noFiles}, dst, true); }, {}},
        {"a subfolder name that climbs out",
         [&] { controller->performTransfer(all, climbing, true); },
         {"Nama subfolder tidak valid"}},
        {"copy declined",
         [&] {
             confirm = false;
             controller->performTransfer(all, MoveOptions(), false);
         },
         {}},
    };
    for (const Case& c : cases) {
        alerts.clear();
        // Two cases set confirm to false, so it goes back to true before each run.
        confirm = true;
        c.run();
        EXPECT_EQ(alerts, c.alerts) << c.name;
        EXPECT_FALSE(state().transferBusy()) << c.name;
        EXPECT_FALSE(state().showMoveOptions()) << c.name;
        EXPECT_EQ(entryNames(shoot).filter(".JPG"), (QStringList{"A.JPG", "B.JPG"})) << c.name;
        EXPECT_TRUE(entryNames(dst).isEmpty()) << c.name;
        EXPECT_EQ(entryNames(dir.path()), (QStringList{"dst", "shoot"})) << c.name;
    }
    // The counterpart to the refusals: a real selection does open the options, so the false seen
    // above is not just a value that never changes.
    controller->presentMoveOptions(all, true);
    EXPECT_TRUE(state().showMoveOptions());
    EXPECT_TRUE(state().transferIsMove());
    EXPECT_EQ(state().moveOptionGroups(), all);
}

TEST_F(BrowserControllerTest, SmartCullingHandBacksResolveToTheGroupsOnShow) {
    for (const char* f : {"A_1.JPG", "A_2.JPG", "clip.MOV"})
        writeFile(shoot, f);
    open(shoot);
    // A subfolder scan names its groups by path, not by the grid's bare keys.
    const PhotoGroupPtr scanned = makePhotoGroup("shoot/A_2", "A_2", {shoot + "/A_2.JPG"}, 0, 0, CullingFlag::none);
    const PhotoGroupPtr unknown = makePhotoGroup("Z", "Z", {dir.path() + "/Z.JPG"}, 0, 0, CullingFlag::none);
    QSignalSpy handedBack(controller.get(), &BrowserController::handBackApplied);
    // The scan's group and the one on show were named differently but hold the same file, so the
    // match has to go by file. Z matches nothing on show and is left out.
    controller->selectSmartCullingResults({scanned, unknown});
    ASSERT_EQ(handedBack.count(), 1) << "the grid takes the keyboard for the marked photos";
    EXPECT_FALSE(handedBack[0][0].toBool());
    EXPECT_EQ(state().selectedIDs(), QSet<QString>{named("A_2")->id()});
    EXPECT_EQ(state().selectedID(), named("A_2")->id());
    EXPECT_EQ(state().selectionAnchorID(), named("A_2")->id());

    const PhotoGroupPtr clip = named("clip");
    // The items shrink to the given group plus the video: A_2 goes, clip stays although it was not
    // handed in.
    controller->useSmartCullingGroups({named("A_1")});
    EXPECT_EQ(names(state().items()), (QStringList{"A_1", "clip"})) << "the grid's videos stay on show";
    EXPECT_TRUE(state().selectedIDs().isEmpty());
    EXPECT_EQ(state().items().back(), clip);
}

TEST_F(BrowserControllerTest, BulkSearchHandBackShowsTheTreeLabelsTheMatchesAndHandsTheGridTheKeyboard) {
    const QString day2 = TestSupport::makeFolder(shoot, "day2");
    writeFile(shoot, "A.JPG");
    writeFile(day2, "B.JPG");
    const PhotoGroupPtr a = makePhotoGroup("A", "A", {shoot + "/A.JPG"}, 0, 0, CullingFlag::none);
    const PhotoGroupPtr b = makePhotoGroup("day2/B", "B", {day2 + "/B.JPG"}, 0, 0, CullingFlag::none);
    state().setShowBulkFilenameSearch(true);
    QSignalSpy handedBack(controller.get(), &BrowserController::handBackApplied);

    // The test never loads the folder itself; this call sets the folder, both groups and the one
    // match. Label 4 goes to the match alone, so A gets no record.
    controller->applyBulkFilenameResults(shoot, {a, b}, {b}, 4);
    EXPECT_EQ(state().currentFolder(), shoot);
    EXPECT_EQ(state().items(), (PhotoGroupList{a, b}));
    EXPECT_EQ(state().bulkMatchedIDs(), QSet<QString>{b->id()});
    EXPECT_EQ(state().selectedID(), b->id());
    EXPECT_EQ(names(controller->filteredItems()), QStringList{"B"});
    EXPECT_TRUE(state().includeSubfolders());
    EXPECT_FALSE(state().isLoading()) << "the switch turned on reloads nothing";
    EXPECT_EQ(b->labelNumber(), 4);
    ASSERT_TRUE(stored(b));
    EXPECT_EQ(stored(b)->labelNumber, 4);
    EXPECT_FALSE(stored(a));
    EXPECT_FALSE(state().showBulkFilenameSearch());
    ASSERT_EQ(handedBack.count(), 1);
    EXPECT_TRUE(handedBack[0][0].toBool()) << "the grid is shown before it takes the keyboard";
    EXPECT_TRUE(waitUntil([&] { return state().subfolders() == QStringList{day2}; }));
}

TEST_F(BrowserControllerTest, ASingleSelectionHandsTheKeyboardToTheGrid) {
    writeFile(shoot, "A.JPG");
    writeFile(shoot, "B.JPG");
    open(shoot);
    QSignalSpy focus(controller.get(), &BrowserController::gridFocusWanted);
    // Starting from no selection, the toggle selects A, which is why the step of 1 that follows
    // lands on B.
    controller->selectItem(named("A"), Qt::ControlModifier);
    EXPECT_EQ(focus.count(), 0) << "a toggle leaves the keyboard where it is";
    controller->moveSelection(1);
    EXPECT_EQ(state().selectedID(), named("B")->id());
    EXPECT_EQ(focus.count(), 1);
    EXPECT_TRUE(state().gridIsFocused());
    // Both unlabelled photos end up selected, and the grid is asked to take the keyboard a second
    // time.
    controller->selectAllMatchingColors(false);
    EXPECT_EQ(state().selectedIDs().size(), 2);
    EXPECT_EQ(focus.count(), 2);
}
