// The state's own reactions: a change of one field sets off the work it
// implies (a new filter asks the search again, the subfolder switch reloads,
// the date switch sorts), and the items on show are recomputed on demand.
#include "browser/BrowserController.h"
#include "browser/StoreSaveWatch.h"
#include "fileops/TransferRun.h"

#include <algorithm>

// The watch is a child object, deleted by QObject, while the state belongs to a unique pointer.
// Once the last connection is made, a change of a state field brings control into onFieldChanged.
BrowserController::BrowserController(QObject* parent)
    : QObject(parent), state_(std::make_unique<BrowserState>()), storeWatch_(new StoreSaveWatch(this)) {
    connect(storeWatch_, &StoreSaveWatch::saveFailed, this, &BrowserController::storeSaveFailed);
    connect(storeWatch_, &StoreSaveWatch::unreadableFileKept, this, &BrowserController::storeUnreadableFileKept);
    connect(storeWatch_, &StoreSaveWatch::unsavedChanged, this, &BrowserController::refreshWanted);
    connect(state_.get(), &BrowserState::fieldChanged, this, &BrowserController::onFieldChanged);
}

BrowserController::~BrowserController() {
    stopTransferRun();  // after the file in hand
    // The label connections are ended by hand, before state_ and the other members are destroyed.
    for (auto& c : labelWatches_)
        disconnect(c);
}

// Some branches set further fields, which can re-enter this function through fieldChanged before
// the outer call goes on.
void BrowserController::onFieldChanged(BrowserState::Field field) {
    using F = BrowserState::Field;
    BrowserState& s = *state_;
    switch (field) {
    case F::items:
        watchItemLabels();
        invalidateFilteredItems();
        break;
    case F::fileTypeFilter:
        invalidateFilteredItems();
        // Search results are asked for again, filtered anew.
        if (s.isGlobalSearch())
            scheduleGlobalSearch(s.searchText());
        break;
    case F::searchScope:
        // Text made up of blanks counts as no search.
        if (!s.searchText().trimmed().isEmpty())
            scheduleGlobalSearch(s.searchText());
        break;
    case F::selectedFilterLabels:
    case F::bulkMatchedIDs:
    case F::sortMode:
    case F::dateSortReady:
        invalidateFilteredItems();
        break;
    case F::searchText: {
        invalidateFilteredItems();
        const QString text = s.searchText();
        if (!text.trimmed().isEmpty()) {
            // A typed search replaces a bulk match, so the matched IDs are dropped.
            s.setBulkMatchedIDs(std::nullopt);
            scheduleGlobalSearch(text);
        }
        else if (s.isGlobalSearch() && s.currentFolder())
            loadFolder(*s.currentFolder(), false);
        // Keeps the selection inside what is shown. With A and B shown and C selected, A is
        // selected instead; with nothing shown, the selection is cleared.
        const auto& selected = s.selectedID();
        if (selected) {
            const PhotoGroupList& shown = filteredItems();
            const bool present = std::any_of(shown.begin(), shown.end(),
                                             [&](const PhotoGroupPtr& g) { return g->id() == *selected; });
            if (!present)
                selectSingle(shown.empty() ? std::nullopt : std::optional<QString>(shown.front()->id()));
        }
        break;
    }
    case F::includeSubfolders:
        // The flag skips one reload, and just when the switch goes on: if it is set, turning
        // subfolders on clears it and stops here, while turning them off clears it and still
        // reloads.
        if (s.skipNextBulkScopeReload() && s.includeSubfolders()) {
            s.setSkipNextBulkScopeReload(false);
            break;
        }
        s.setSkipNextBulkScopeReload(false);
        reloadCurrentFolderScope();
        break;
    case F::sortByDate:
        invalidateFilteredItems();
        if (!s.sortByDate()) {
            // A date mode cannot stay chosen once sorting by date is off, so it falls back to
            // names; another mode is left as it is.
            if (PhotoSortModes::isDateMode(s.sortMode()))
                s.setSortMode(PhotoSortMode::nameAscending);
            s.dateSortTask()->cancel();
            s.setIsDateSorting(false);
        } else {
            if (!PhotoSortModes::isDateMode(s.sortMode()))
                s.setSortMode(PhotoSortMode::captureDateAscending);
            // A finished or running date sort, global search results or an empty list each rule
            // out starting a new one.
            if (!s.dateSortReady() && !s.isDateSorting() && !s.isGlobalSearch() && !s.items().empty())
                startDateSort(s.items(), s.folderLoadGeneration());
        }
        break;
    case F::showCullingWorkspace:
        // Opening the workspace needs no reaction here; closing it does.
        if (!s.showCullingWorkspace())
            thumbnailRefreshAfterWorkspace();
        break;
    default:
        break;
    }
}
