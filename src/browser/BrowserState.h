/*
 * Declares the observable state that the window's parts share, together with the token for a
 * delayed search. Most fields come from one macro that pairs a getter with a setter; the layout
 * and the preview image have hand-written accessors because one lives in Settings and the other is
 * never compared. Listeners get only the Field value from fieldChanged and read the new value back
 * through the getter.
 */
#pragma once
// The whole state of the browser window, one object. Every field belongs to
// the main thread. A setter assigns first and then announces the change, so a
// handler always sees the new value; setting a field to the value it already
// holds announces nothing, and the initial values are never announced.
#include "browser/BrowserTypes.h"
#include "browser/ItemsOnShow.h"
#include "browser/SidebarInputs.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"
#include "platform/core/StateFields.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

class FolderNode;
class PhotoMetadataStore;
class ScrollLoadCoordinator;

using FolderNodePtr = std::shared_ptr<FolderNode>;
using FolderNodeList = std::vector<FolderNodePtr>;
using MetadataStorePtr = std::shared_ptr<PhotoMetadataStore>;

// The pending, delayed search: cancelling it before it runs stops it.
class SearchWorkItem {
public:
    // Only raises a flag; the code that runs the search has to ask isCancelled() itself. There is
    // no way to reset it, so a new search needs a new item.
    void cancel() { cancelled_.store(true); }
    bool isCancelled() const { return cancelled_.load(); }

private:
    // Atomic, so that the flag can be set on one thread and read on another without a lock.
    std::atomic<bool> cancelled_{false};
};

class BrowserState : public QObject {
    Q_OBJECT
public:
    // In declaration order.
    enum class Field {
        // Each stored field has an enumerator of the same name, and so do the two with
        // hand-written accessors. A new field needs its entry here too, or listeners cannot tell
        // what changed.
        customRoot, favoriteRoots, volumeRoots, currentFolder, folderHistory, subfolders, subfolderLayout,
        folderLoadGeneration, items, scrollCoordinator, selectedID, selectedIDs, selectionAnchorID, isLoading,
        selectedFilterLabels, searchText, showBulkFilenameSearch, bulkFilenameInput, bulkMatchedIDs,
        skipNextBulkScopeReload, thumbnailSize, transferBusy, transferProgress, metadataStore,
        globalSearchMetadataStoreCache, isGlobalSearch, isSearchingGlobally, fileTypeFilter, searchScope,
        searchWorkItem, searchGeneration, showMoveOptions, moveOptionGroups, transferIsMove, showSmartCulling,
        showCullingWorkspace, detectedDrive, includeSubfolders, sortMode, sortByDate, isDateSorting,
        dateSortProgress, dateSortReady, dateSortTask, previewImage, gridIsFocused, isSearchFieldFocused,
    };
    Q_ENUM(Field)

    static constexpr const char* subfolderLayoutKey = "velmorine.subfolderLayout";

    explicit BrowserState(QObject* parent = nullptr);
    ~BrowserState() override;

    VELMORINE_STATE_FIELD(FolderNodePtr, customRoot, setCustomRoot);
    VELMORINE_STATE_FIELD(FolderNodeList, favoriteRoots, setFavoriteRoots);
    VELMORINE_STATE_FIELD(FolderNodeList, volumeRoots, setVolumeRoots);
    VELMORINE_STATE_FIELD(std::optional<QString>, currentFolder, setCurrentFolder);
    VELMORINE_STATE_FIELD(QStringList, folderHistory, setFolderHistory);
    VELMORINE_STATE_FIELD(QStringList, subfolders, setSubfolders);
    // Starts as a fresh random id, so it is never null and a load can remember it and later
    // compare it with the current one.
    VELMORINE_STATE_FIELD(QUuid, folderLoadGeneration, setFolderLoadGeneration);
    VELMORINE_STATE_FIELD(PhotoGroupList, items, setItems);
    // Pointer fields compare by address: changing the object behind the pointer and setting the
    // same pointer again announces nothing. Assign a new object when listeners must react.
    VELMORINE_STATE_FIELD(std::shared_ptr<ScrollLoadCoordinator>, scrollCoordinator, setScrollCoordinator);
    // A new id also makes the window scroll the grid to that item at its next refresh; clearing it
    // does not.
    VELMORINE_STATE_FIELD(std::optional<QString>, selectedID, setSelectedID);
    VELMORINE_STATE_FIELD(QSet<QString>, selectedIDs, setSelectedIDs);
    VELMORINE_STATE_FIELD(std::optional<QString>, selectionAnchorID, setSelectionAnchorID);
    VELMORINE_STATE_FIELD(bool, isLoading, setIsLoading) = false;
    // Empty means no label filter. The menu's presets use {0} for files without a colour and {1,
    // ..., 7} for coloured ones.
    VELMORINE_STATE_FIELD(QSet<int>, selectedFilterLabels, setSelectedFilterLabels);
    VELMORINE_STATE_FIELD(QString, searchText, setSearchText);
    VELMORINE_STATE_FIELD(bool, showBulkFilenameSearch, setShowBulkFilenameSearch) = false;
    VELMORINE_STATE_FIELD(QString, bulkFilenameInput, setBulkFilenameInput);
    // None means that no bulk match is active, while an empty set is an active match that found
    // nothing. The status bar gets a count only when a set is present, so the two must not be
    // swapped.
    VELMORINE_STATE_FIELD(std::optional<QSet<QString>>, bulkMatchedIDs, setBulkMatchedIDs);
    VELMORINE_STATE_FIELD(bool, skipNextBulkScopeReload, setSkipNextBulkScopeReload) = false;
    VELMORINE_STATE_FIELD(double, thumbnailSize, setThumbnailSize) = 178;
    VELMORINE_STATE_FIELD(bool, transferBusy, setTransferBusy) = false;
    VELMORINE_STATE_FIELD(std::optional<ProgressPair>, transferProgress, setTransferProgress);
    VELMORINE_STATE_FIELD(MetadataStorePtr, metadataStore, setMetadataStore);
    using StoreCache = QHash<QString, MetadataStorePtr>;
    VELMORINE_STATE_FIELD(StoreCache, globalSearchMetadataStoreCache, setGlobalSearchMetadataStoreCache);
    VELMORINE_STATE_FIELD(bool, isGlobalSearch, setIsGlobalSearch) = false;
    VELMORINE_STATE_FIELD(bool, isSearchingGlobally, setIsSearchingGlobally) = false;
    VELMORINE_STATE_FIELD(PhotoFileTypeFilter, fileTypeFilter, setFileTypeFilter) = PhotoFileTypeFilter::all;
    VELMORINE_STATE_FIELD(PhotoSearchScope, searchScope, setSearchScope) = PhotoSearchScope::allDrives();
    // Null until a search is first scheduled, unlike the date sort token, which exists from
    // construction.
    VELMORINE_STATE_FIELD(std::shared_ptr<SearchWorkItem>, searchWorkItem, setSearchWorkItem);
    VELMORINE_STATE_FIELD(QUuid, searchGeneration, setSearchGeneration);
    VELMORINE_STATE_FIELD(bool, showMoveOptions, setShowMoveOptions) = false;
    VELMORINE_STATE_FIELD(PhotoGroupList, moveOptionGroups, setMoveOptionGroups);
    VELMORINE_STATE_FIELD(bool, transferIsMove, setTransferIsMove) = true;
    VELMORINE_STATE_FIELD(bool, showSmartCulling, setShowSmartCulling) = false;
    VELMORINE_STATE_FIELD(bool, showCullingWorkspace, setShowCullingWorkspace) = false;
    // Equality goes by the standardized path, so offering the same volume under another spelling
    // of its path counts as no change.
    VELMORINE_STATE_FIELD(std::optional<DriveImportPresentation>, detectedDrive, setDetectedDrive);
    VELMORINE_STATE_FIELD(bool, includeSubfolders, setIncludeSubfolders) = false;
    // Goes together with sortByDate: the menu sets the mode first and then the switch. The initial
    // pair, name order with the switch off, already agrees.
    VELMORINE_STATE_FIELD(PhotoSortMode, sortMode, setSortMode) = PhotoSortMode::nameAscending;
    VELMORINE_STATE_FIELD(bool, sortByDate, setSortByDate) = false;
    VELMORINE_STATE_FIELD(bool, isDateSorting, setIsDateSorting) = false;
    VELMORINE_STATE_FIELD(ProgressPair, dateSortProgress, setDateSortProgress);
    VELMORINE_STATE_FIELD(bool, dateSortReady, setDateSortReady) = false;
    VELMORINE_STATE_FIELD(std::shared_ptr<DateSortCancellation>, dateSortTask, setDateSortTask);
    VELMORINE_STATE_FIELD(bool, gridIsFocused, setGridIsFocused) = false;
    VELMORINE_STATE_FIELD(bool, isSearchFieldFocused, setIsSearchFieldFocused) = false;

public:
    // Images are not compared: every assignment announces.
    const std::optional<QImage>& previewImage() const { return previewImage_; }
    void setPreviewImage(std::optional<QImage> value);

    // Persistent: "vertical" gives the vertical strip, anything else the horizontal one.
    QString subfolderLayout() const;
    // Writes through to Settings; no copy is kept in this object.
    void setSubfolderLayout(const QString& value);

    // The fields the grid's filters and order read, and those the sidebar shows.
    ItemsOnShowInputs itemsOnShowInputs() const;
    SidebarInputs sidebarInputs() const;

signals:
    // After the field holds its new value.
    void fieldChanged(BrowserState::Field field);

private:
    // Written only through setPreviewImage, which also announces when none replaces none.
    std::optional<QImage> previewImage_;
};
