// What the sheets hand back. The result of a bulk filename search is shown
// as a folder load would show it, without scanning again: the searched tree
// becomes the items, the matches the filter and the selection, labelled when
// asked. The smart-culling groups may come from a subfolder scan, whose ids
// carry the folder, while the grid shows a plain folder under bare keys: each
// is resolved to the grid's own group first.
#include "browser/BrowserController.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"

#include <QHash>
#include <QSet>

void BrowserController::applyBulkFilenameResults(const QString& folder, const PhotoGroupList& allGroups,
                                                 const PhotoGroupList& matchedGroups, std::optional<int> label) {
    BrowserState& s = *state_;
    // 1. No running search can still apply its result.
    if (s.searchWorkItem())
        s.searchWorkItem()->cancel();
    s.setSearchGeneration(QUuid::createUuid());
    // 2. The date sort of what was on show stops.
    if (s.dateSortTask())
        s.dateSortTask()->cancel();
    s.setDateSortTask(std::make_shared<DateSortCancellation>());
    // 3.
    const QUuid generation = QUuid::createUuid();
    s.setFolderLoadGeneration(generation);
    // 4. History.
    leaveForHistory(folder);
    // 5. The folder's own store, watched as a folder load watches it, so a failed save still alerts.
    s.setCurrentFolder(folder);
    const MetadataStorePtr store = PhotoMetadataStore::forFolder(folder);
    s.setMetadataStore(store);
    watchStore(store);
    s.setGlobalSearchMetadataStoreCache({});
    s.setSubfolders({});
    // 6. The subfolder strip, off the main thread.
    QPointer<BrowserController> self(this);
    Dispatch::global(Dispatch::Priority::utility, [self, folder, generation] {
        QStringList subfolders = BrowserController::directSubfolders(folder);
        Dispatch::onMain([self, folder, generation, subfolders = std::move(subfolders)] {
            if (!self)
                return;
            BrowserState& st = *self->state_;
            if (st.folderLoadGeneration() != generation || !st.currentFolder() ||
                standardizedPath(*st.currentFolder()) != standardizedPath(folder))
                return;
            st.setSubfolders(subfolders);
        });
    });
    // 7. The searched tree becomes what is on show.
    s.setItems(allGroups);
    s.setScrollCoordinator(std::make_shared<ScrollLoadCoordinator>());
    s.setPreviewImage(std::nullopt);
    s.setIsLoading(false);
    s.setIsGlobalSearch(false);
    s.setIsSearchingGlobally(false);
    s.setIsDateSorting(false);
    s.setDateSortReady(false);
    s.setDateSortProgress({0, 0});
    s.setSearchText(QString());
    s.setSelectedFilterLabels({});
    // 8. The matches: the grid's filter and its selection.
    QSet<QString> matched;
    for (const PhotoGroupPtr& group : matchedGroups)
        matched.insert(group->id());
    s.setBulkMatchedIDs(matched);
    s.setSelectedIDs(matched);
    const std::optional<QString> first =
        matchedGroups.empty() ? std::nullopt : std::optional<QString>(matchedGroups.front()->id());
    s.setSelectedID(first);
    s.setSelectionAnchorID(first);
    // 9. The tree already holds the subfolders: turning the switch on reloads nothing.
    if (!s.includeSubfolders()) {
        s.setSkipNextBulkScopeReload(true);
        s.setIncludeSubfolders(true);
    }
    // 10.
    if (label)
        setBulkLabel(*label, matchedGroups);
    // 11.
    if (s.sortByDate() && !allGroups.empty())
        startDateSort(allGroups, generation);
    // 12. The sheet closes; the grid takes the keyboard, so the next P or
    // digit decides for the matches. It is shown first: a window that showed
    // its empty state has the grid hidden, and a hidden widget keeps no focus.
    s.setShowBulkFilenameSearch(false);
    emit handBackApplied(true);
}

void BrowserController::selectSmartCullingResults(const PhotoGroupList& groups) {
    BrowserState& s = *state_;
    QHash<QString, PhotoGroupPtr> byID;
    QHash<QString, PhotoGroupPtr> byPath;
    for (const PhotoGroupPtr& item : s.items()) {
        byID.insert(item->id(), item);
        byPath.insert(standardizedPath(item->primaryURL()), item);
    }
    QSet<QString> selected;
    std::optional<QString> first;
    for (const PhotoGroupPtr& group : groups) {
        PhotoGroupPtr shown = byID.value(group->id());
        if (!shown)
            shown = byPath.value(standardizedPath(group->primaryURL()));
        // A photo the grid does not hold cannot be selected in it.
        if (!shown)
            continue;
        if (!first)
            first = shown->id();
        selected.insert(shown->id());
    }
    s.setSelectedIDs(selected);
    s.setSelectedID(first);
    s.setSelectionAnchorID(first);
    // The next P or digit decides for the photos handed back.
    emit handBackApplied(false);
}

void BrowserController::useSmartCullingGroups(const PhotoGroupList& groups) {
    BrowserState& s = *state_;
    PhotoGroupList items = groups;
    QSet<QString> given;
    for (const PhotoGroupPtr& group : groups)
        given.insert(standardizedPath(group->primaryURL()));
    // A subfolder run already holds the tree's videos: each shows once.
    for (const PhotoGroupPtr& item : s.items()) {
        if (item->isVideo() && !given.contains(standardizedPath(item->primaryURL())))
            items.push_back(item);
    }
    s.setItems(items);
    s.setIsGlobalSearch(false);
    s.setBulkMatchedIDs(std::nullopt);
    s.setSelectedIDs({});
    s.setSelectedID(std::nullopt);
    s.setSelectionAnchorID(std::nullopt);
}
