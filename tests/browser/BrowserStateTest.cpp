/*
 * Exercises the browser window's state object on its own, with no window or controller attached,
 * and then the small value types used with it. Values go in through setters and come back through
 * getters, through the change signal, or through the two bundles of inputs handed to the grid and
 * the sidebar. Each test builds its own state, but the subfolder layout lives in Settings and
 * outlasts an instance, so the tests that depend on it remove the stored key.
 */
#include "browser/BrowserState.h"
#include "library/FolderNode.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Settings.h"

#include <gtest/gtest.h>
#include <vector>

TEST(BrowserState, StartsWithTheWindowsInitialValues) {
    // A layout stored earlier would survive into this instance and replace the "horizontal"
    // expected below, so the key goes before the state is built.
    Settings::remove(QString::fromLatin1(BrowserState::subfolderLayoutKey));
    BrowserState s;
    EXPECT_FALSE(s.customRoot());
    EXPECT_TRUE(s.favoriteRoots().empty());
    EXPECT_TRUE(s.volumeRoots().empty());
    EXPECT_FALSE(s.currentFolder());
    EXPECT_TRUE(s.folderHistory().isEmpty());
    EXPECT_TRUE(s.subfolders().isEmpty());
    EXPECT_EQ(s.subfolderLayout(), "horizontal");
    EXPECT_FALSE(s.folderLoadGeneration().isNull());
    EXPECT_TRUE(s.items().empty());
    EXPECT_TRUE(s.scrollCoordinator());
    EXPECT_FALSE(s.selectedID());
    EXPECT_TRUE(s.selectedIDs().isEmpty());
    EXPECT_FALSE(s.selectionAnchorID());
    EXPECT_FALSE(s.isLoading());
    EXPECT_TRUE(s.selectedFilterLabels().isEmpty());
    EXPECT_TRUE(s.searchText().isEmpty());
    EXPECT_FALSE(s.showBulkFilenameSearch());
    EXPECT_TRUE(s.bulkFilenameInput().isEmpty());
    // Having no bulk result is a state of its own, distinct from a bulk result that matched
    // nothing.
    EXPECT_FALSE(s.bulkMatchedIDs());
    EXPECT_FALSE(s.skipNextBulkScopeReload());
    EXPECT_EQ(s.thumbnailSize(), 178);
    EXPECT_FALSE(s.transferBusy());
    EXPECT_FALSE(s.transferProgress());
    EXPECT_FALSE(s.metadataStore());
    EXPECT_TRUE(s.globalSearchMetadataStoreCache().isEmpty());
    EXPECT_FALSE(s.isGlobalSearch());
    EXPECT_FALSE(s.isSearchingGlobally());
    EXPECT_EQ(s.fileTypeFilter(), PhotoFileTypeFilter::all);
    EXPECT_TRUE(s.searchScope().isAllDrives());
    EXPECT_FALSE(s.searchWorkItem());
    EXPECT_FALSE(s.searchGeneration().isNull());
    // Both generations exist from the start and differ, so an id taken from one kind of work
    // cannot pass for the other.
    EXPECT_NE(s.searchGeneration(), s.folderLoadGeneration());
    EXPECT_FALSE(s.showMoveOptions());
    EXPECT_TRUE(s.moveOptionGroups().empty());
    EXPECT_TRUE(s.transferIsMove());
    EXPECT_FALSE(s.showSmartCulling());
    EXPECT_FALSE(s.showCullingWorkspace());
    EXPECT_FALSE(s.detectedDrive());
    EXPECT_FALSE(s.includeSubfolders());
    EXPECT_EQ(s.sortMode(), PhotoSortMode::nameAscending);
    EXPECT_FALSE(s.sortByDate());
    EXPECT_FALSE(s.isDateSorting());
    // The extra parentheses keep the comma inside the braces from being read by the macro as an
    // argument separator.
    EXPECT_EQ(s.dateSortProgress(), (ProgressPair{0, 0}));
    EXPECT_FALSE(s.dateSortReady());
    // A token is there before any date sort has run. ASSERT ends the test if it is null, because
    // the next line dereferences it.
    ASSERT_TRUE(s.dateSortTask());
    EXPECT_FALSE(s.dateSortTask()->isCancelled());
    EXPECT_FALSE(s.previewImage());
    EXPECT_FALSE(s.gridIsFocused());
    EXPECT_FALSE(s.isSearchFieldFocused());
}

TEST(BrowserState, SettersAnnounceAfterAssignmentAndOnlyRealChanges) {
    BrowserState s;
    std::vector<std::pair<BrowserState::Field, QString>> seen;
    // Connected without a context object, the lambda runs directly inside the setter, so the list
    // is complete without an event loop.
    QObject::connect(&s, &BrowserState::fieldChanged, [&](BrowserState::Field f) {
        seen.emplace_back(f, f == BrowserState::Field::searchText ? s.searchText() : QString());
    });
    s.setSearchText("nef");
    s.setSearchText("nef");
    // 178 is already the initial size, so this call and the repeated "nef" are no changes: four
    // calls, two announcements.
    s.setThumbnailSize(178);
    s.setIncludeSubfolders(true);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, BrowserState::Field::searchText);
    EXPECT_EQ(seen[0].second, "nef");  // the handler sees the new value
    EXPECT_EQ(seen[1].first, BrowserState::Field::includeSubfolders);
}

TEST(BrowserState, SubfolderLayoutIsPersistentAndOnlyVerticalCounts) {
    const QString key = QString::fromLatin1(BrowserState::subfolderLayoutKey);
    {
        // The block destroys the first instance, so the value read by the next one can have come
        // from Settings alone.
        BrowserState s;
        s.setSubfolderLayout("vertical");
    }
    BrowserState next;
    EXPECT_EQ(next.subfolderLayout(), "vertical");
    // Written behind the object's back: the live instance must return the new value, so the getter
    // cannot keep a copy made at construction.
    Settings::setValue(key, "diagonal");
    EXPECT_EQ(next.subfolderLayout(), "diagonal");  // read as stored; the strip treats it as horizontal
    // Removal brings the default back for a live instance too, and leaves no layout behind for
    // tests that run later.
    Settings::remove(key);
    EXPECT_EQ(next.subfolderLayout(), "horizontal");
}

// The grid's filters and the sidebar read the state through these two; a
// field left out would show stale items or a stale sidebar.
TEST(BrowserState, HandsOutWhatTheGridAndTheSidebarRead) {
    BrowserState s;
    auto favourite = std::make_shared<FolderNode>(QStringLiteral("/home/p/Pictures"));
    auto volume = std::make_shared<FolderNode>(QStringLiteral("/media/p/CARD"));
    s.setFavoriteRoots({favourite});
    s.setVolumeRoots({volume});
    s.setCurrentFolder(QStringLiteral("/media/p/CARD/DCIM"));
    s.setIsGlobalSearch(true);
    s.setSearchText(QStringLiteral("IMG_12"));
    s.setSearchScope(PhotoSearchScope::location(QStringLiteral("/media/p/CARD")));
    s.setFileTypeFilter(PhotoFileTypeFilter::raw);
    s.setSelectedFilterLabels({2, 6});
    s.setBulkMatchedIDs(QSet<QString>{QStringLiteral("a")});
    // With no controller listening, the three sort fields are independent and must each be set. In
    // the window, switching on date sorting also changes the sort mode.
    s.setSortByDate(true);
    s.setDateSortReady(true);
    s.setSortMode(PhotoSortMode::captureDateDescending);

    const ItemsOnShowInputs items = s.itemsOnShowInputs();
    EXPECT_EQ(items.searchText, "IMG_12");
    EXPECT_EQ(items.fileTypeFilter, PhotoFileTypeFilter::raw);
    EXPECT_EQ(items.selectedFilterLabels, (QSet<int>{2, 6}));
    EXPECT_EQ(items.bulkMatchedIDs, (QSet<QString>{QStringLiteral("a")}));
    EXPECT_TRUE(items.sortByDate);
    EXPECT_TRUE(items.dateSortReady);
    EXPECT_EQ(items.sortMode, PhotoSortMode::captureDateDescending);

    const SidebarInputs sidebar = s.sidebarInputs();
    ASSERT_EQ(sidebar.favoriteRoots.size(), 1u);
    // Shared pointers compare by address, so this asks for the same node and not for another node
    // with an equal path.
    EXPECT_EQ(sidebar.favoriteRoots.front(), favourite);
    ASSERT_EQ(sidebar.volumeRoots.size(), 1u);
    EXPECT_EQ(sidebar.volumeRoots.front(), volume);
    EXPECT_EQ(sidebar.currentFolder, QStringLiteral("/media/p/CARD/DCIM"));
    EXPECT_TRUE(sidebar.isGlobalSearch);
    EXPECT_EQ(sidebar.searchText, "IMG_12");
    EXPECT_EQ(sidebar.searchScope, PhotoSearchScope::location(QStringLiteral("/media/p/CARD")));
}

TEST(BrowserTypes, SortModesScopesAndTokens) {
    EXPECT_EQ(PhotoSortModes::fromRawValue("captureDateDescending"), PhotoSortMode::captureDateDescending);
    // Raw values match exactly, letter case included; a text that names no mode gives an empty
    // result instead of a default mode.
    EXPECT_FALSE(PhotoSortModes::fromRawValue("NameAscending"));
    EXPECT_FALSE(PhotoSortModes::fromRawValue(""));
    EXPECT_EQ(PhotoSortModes::title(PhotoSortMode::nameDescending), "Nama: Z → A");
    EXPECT_EQ(PhotoSortModes::systemImage(PhotoSortMode::captureDateAscending), "calendar");
    // The round trip runs over the list of modes, so a mode added there whose raw value cannot be
    // parsed back fails here.
    for (PhotoSortMode m : PhotoSortModes::allCases)
        EXPECT_EQ(PhotoSortModes::fromRawValue(PhotoSortModes::rawValue(m)), m);

    EXPECT_TRUE(PhotoSearchScope::allDrives().isAllDrives());
    EXPECT_FALSE(PhotoSearchScope::allDrives().url().has_value());
    EXPECT_FALSE(PhotoSearchScope::location("").isAllDrives());
    EXPECT_NE(PhotoSearchScope::location("/"), PhotoSearchScope::allDrives());
    EXPECT_EQ(PhotoSearchScope::location("/a/b"), PhotoSearchScope::location("/a/b"));
    // Scopes compare their paths as written, so a trailing slash makes a different scope. The
    // drive id further down ignores that slash.
    EXPECT_NE(PhotoSearchScope::location("/a/b"), PhotoSearchScope::location("/a/b/"));
    EXPECT_EQ(PhotoSearchScope::allDrives().title(), "Semua drive");
    EXPECT_EQ(PhotoSearchScope::location("/media/CARD/DCIM").title(), "DCIM");
    // The root has no last path component to use as a title, so the path itself is shown.
    EXPECT_EQ(PhotoSearchScope::location("/").title(), "/");

    EXPECT_EQ((DriveImportPresentation{"/media/u/CARD/"}).id(), (DriveImportPresentation{"/media/u/CARD"}).id());

    DateSortCancellation token;
    EXPECT_FALSE(token.isCancelled());
    token.cancel();
    // A second cancel changes nothing, so callers need not check the token first.
    token.cancel();
    EXPECT_TRUE(token.isCancelled());
}
