// The result of a bulk filename search shown in the grid as a folder load
// would show it, without scanning again: the searched tree becomes the items,
// the matches the filter and the selection, labelled when asked.
#include "browser/ContentView.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/Dispatch.h"
#include "platform/Paths.h"

namespace {

constexpr int historyLimit = 100;

} // namespace

void ContentView::applyBulkFilenameResults(const QString& folder, const PhotoGroupList& allGroups,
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
    if (s.currentFolder() && standardizedPath(*s.currentFolder()) != standardizedPath(folder)) {
        QStringList history = s.folderHistory();
        history.append(*s.currentFolder());
        while (history.size() > historyLimit)
            history.removeFirst();
        s.setFolderHistory(history);
    }
    // 5. The folder's own store, watched as a folder load watches it, so a failed save still alerts.
    s.setCurrentFolder(folder);
    const MetadataStorePtr store = PhotoMetadataStore::forFolder(folder);
    s.setMetadataStore(store);
    watchStore(store);
    s.setGlobalSearchMetadataStoreCache({});
    s.setSubfolders({});
    // 6. The subfolder strip, off the main thread.
    QPointer<ContentView> self(this);
    Dispatch::global(Dispatch::Priority::utility, [self, folder, generation] {
        QStringList subfolders = ContentView::directSubfolders(folder);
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
    refreshNow();
    giveUpTextFocus();
}
