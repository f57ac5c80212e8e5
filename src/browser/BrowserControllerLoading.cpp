// Opening a folder: reset the state, scan and group off the main thread, and
// apply the result only while it still answers the latest request; the folder
// history, and the labels mirrored a moment after the load.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "library/PhotoLibraryService.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

namespace {

// Takes a folder from request to screen in three stages: loadFolder clears the state on the main
// thread, a background task scans, and applyLoad or failLoad finishes back on the main thread.
// Each load stamps a fresh generation into the state, and the later stages go on only while that
// generation and the folder still match. A successful load then starts two followers under the
// same generation, the date sort and the delayed label sync. History is written only when leaving
// a folder, so going back and reloading pass false for it.
constexpr int historyLimit = 100;

// Trailing slashes go first, since otherwise nothing would follow the last one: "/media/card/" is
// cut to "/media/card" before the name is taken. The root keeps its single slash.
QString lastComponent(const QString& folder) {
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (path == QLatin1String("/"))
        return path;
    return Text::fileName(path);
}

QString trueFalse(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

void BrowserController::loadFolder(const QString& folder, bool recordHistory) {
    BrowserState& s = *state_;
    // 1. History.
    if (recordHistory)
        leaveForHistory(folder);
    // 2. A running or pending search loses its result.
    if (s.searchWorkItem())
        s.searchWorkItem()->cancel();
    // Cancelling reaches only a search that has not started. One already running is turned away by
    // applySearch, which compares this generation.
    s.setSearchGeneration(QUuid::createUuid());
    // 3. The date sort of the folder before stops.
    s.dateSortTask()->cancel();
    // A fresh token is put in place at once, so the next cancel has an uncancelled one to act on
    // and a late sort no longer finds its own token here.
    s.setDateSortTask(std::make_shared<DateSortCancellation>());
    s.setDateSortReady(false);
    // 4-5. Every pending thumbnail load of the old grid becomes stale.
    s.setScrollCoordinator(std::make_shared<ScrollLoadCoordinator>());
    s.setGlobalSearchMetadataStoreCache({});
    s.setPreviewImage(std::nullopt);
    // 6. Global search off before the search text is cleared, so clearing it reloads nothing.
    s.setIsSearchingGlobally(false);
    s.setIsGlobalSearch(false);
    s.setIsLoading(true);
    // 7.
    s.setItems({});
    s.setSubfolders({});
    s.setSelectedID(std::nullopt);
    s.setSelectedIDs({});
    s.setBulkMatchedIDs(std::nullopt);
    s.setSelectionAnchorID(std::nullopt);
    s.setSearchText(QString());
    // 8-9.
    s.setCurrentFolder(folder);
    // Read once, so that the scan, the run record and the label sync agree even if the setting
    // changes during the load.
    const bool recursive = s.includeSubfolders();
    const QUuid generation = QUuid::createUuid();
    // Must be set before the scan is dispatched: from here on the results of earlier loads are
    // refused.
    s.setFolderLoadGeneration(generation);
    s.setIsDateSorting(false);
    s.setDateSortProgress({0, 0});
    // 10-11.
    mark(QStringLiteral("Opening folder: ") + lastComponent(folder) + QStringLiteral(" — recursive=") +
         trueFalse(recursive));
    const MetadataStorePtr store = PhotoMetadataStore::forFolder(folder);
    s.setMetadataStore(store);
    watchStore(store);

    // 12. The scan itself, off the main thread.
    QPointer<BrowserController> self(this);
    // The task works on captured values and touches the controller only after hopping back to the
    // main thread, where the guarded pointer shows whether it still exists.
    Dispatch::global(Dispatch::Priority::userInitiated, [self, folder, store, generation, recursive] {
        PhotoGroupList groups;
        if (recursive) {
            // The tree scan reports nothing of its own; a folder that cannot be
            // listed at all (a card pulled before the load) gets the alert.
            if (const std::optional<QString> failure = PhotoLibraryService::listingError(folder)) {
                const QString error = *failure;
                Dispatch::onMain([self, generation, folder, error] {
                    if (self)
                        self->failLoad(generation, folder, error);
                });
                return;
            }
            groups = PhotoLibraryService::loadGroupsRecursively(folder, false);
        } else {
            // Unlike the tree scan, this one takes the folder's store and reports its own failure
            // in the result.
            PhotoLibraryService::GroupsResult result = PhotoLibraryService::loadGroups(folder, *store, false);
            if (!result.ok) {
                const QString error = result.error;
                Dispatch::onMain([self, generation, folder, error] {
                    if (self)
                        self->failLoad(generation, folder, error);
                });
                return;
            }
            groups = std::move(result.groups);
        }
        // Listed here as well, so that a slow drive does not hold up the main thread.
        QStringList subfolders = BrowserController::directSubfolders(folder);
        Dispatch::onMain([self, generation, folder, recursive, groups = std::move(groups),
                          subfolders = std::move(subfolders)]() mutable {
            if (self)
                self->applyLoad(generation, folder, recursive, std::move(groups), std::move(subfolders));
        });
    });
}

// Paths are compared in standardized form, so reloading the same folder under another spelling
// adds no entry. With 100 entries stored, the next one makes 101 and the oldest is dropped.
void BrowserController::leaveForHistory(const QString& nextFolder) {
    BrowserState& s = *state_;
    if (!s.currentFolder() || standardizedPath(*s.currentFolder()) == standardizedPath(nextFolder))
        return;
    QStringList history = s.folderHistory();
    history.append(*s.currentFolder());
    while (history.size() > historyLimit)
        history.removeFirst();
    s.setFolderHistory(history);
}

// The generation tells apart two loads of the same folder; the path check also requires that
// folder to be the current one still.
bool BrowserController::isCurrentLoad(const QUuid& generation, const QString& folder) const {
    return state_->folderLoadGeneration() == generation && state_->currentFolder() &&
           standardizedPath(*state_->currentFolder()) == standardizedPath(folder);
}

void BrowserController::applyLoad(const QUuid& generation, const QString& folder, bool recursive,
                                  PhotoGroupList groups, QStringList subfolders) {
    if (!isCurrentLoad(generation, folder))
        return;
    BrowserState& s = *state_;
    const int groupCount = static_cast<int>(groups.size());
    const int subfolderCount = static_cast<int>(subfolders.size());
    // The items go in before the loading flag falls, so the flag never drops while the list is
    // still the emptied one.
    s.setItems(groups);
    s.setSubfolders(subfolders);
    s.setIsLoading(false);

    QPointer<BrowserController> self(this);
    // The delayed call holds its own copy of the groups and checks the generation again, so
    // leaving the folder within 1.5 seconds skips the sync.
    Dispatch::onMainAfter(1.5, [self, generation, folder, recursive, groups] {
        if (self)
            self->synchronizeLabelsAfterLoad(generation, folder, recursive, groups);
    });

    s.setSelectedID(std::nullopt);
    s.setSelectedIDs({});
    s.setSelectionAnchorID(std::nullopt);
    s.setIsDateSorting(false);
    s.setDateSortProgress({0, 0});
    mark(QStringLiteral("Folder loaded: ") + lastComponent(folder) + QStringLiteral(" — ") +
         QString::number(groupCount) + QStringLiteral(" groups, ") + QString::number(subfolderCount) +
         QStringLiteral(" subfolders, recursive=") + trueFalse(recursive));
    // The load's generation goes along, which ties the sort to this folder: opening another one
    // makes its dates void.
    if (s.sortByDate() && groupCount > 0)
        startDateSort(groups, generation);
}

void BrowserController::synchronizeLabelsAfterLoad(const QUuid& generation, const QString& folder, bool recursive,
                                                   const PhotoGroupList& groups) {
    if (!isCurrentLoad(generation, folder))
        return;
    // The key joins path and scope, so a folder loaded alone and the same folder loaded with its
    // subfolders count as two different scopes.
    const QString scopeKey = standardizedPath(folder) + QLatin1Char('\n') +
                             (recursive ? QStringLiteral("recursive") : QStringLiteral("folder"));
    const auto& sync = BrowserServices::shared().synchronizeExternalLabels;
    if (!sync)
        return;
    // Captures nothing of the controller, so it may run after the controller is gone.
    sync(groups, scopeKey, [](int failed) {
        if (failed >= 1)
            mark(QStringLiteral("Adobe label sync: ") + QString::number(failed) +
                 QStringLiteral(" RAW sidecars could not be written"));
    });
}

// The list stays empty as loadFolder left it, and the failed folder remains the current one, so a
// reload tries it again.
void BrowserController::failLoad(const QUuid& generation, const QString& folder, const QString& error) {
    if (!isCurrentLoad(generation, folder))
        return;
    BrowserState& s = *state_;
    s.setIsLoading(false);
    s.setIsDateSorting(false);
    s.setDateSortProgress({0, 0});
    mark(QStringLiteral("Folder load failed: ") + lastComponent(folder) + QStringLiteral(" — ") + error);
    // Shown last, once the loading state is settled, because the alert is modal.
    showInfoAlert(QStringLiteral("Tidak bisa membuka folder"),
                  error + QStringLiteral("\n\nKalau folder ini ada di drive eksternal atau milik pengguna lain, "
                                         "periksa izin baca folder ini (pemilik dan hak akses) atau apakah "
                                         "drive-nya masih terpasang."));
}

// The entry is taken off before loading and the folder being left is not recorded. With A and B in
// the history and C open, two calls open B and then A.
void BrowserController::goBackFolder() {
    QStringList history = state_->folderHistory();
    if (history.isEmpty())
        return;
    const QString previous = history.takeLast();
    state_->setFolderHistory(history);
    loadFolder(previous, false);
}

// A full load under a new generation, so the selection and search text are reset too.
void BrowserController::reloadCurrentFolderScope() {
    if (state_->currentFolder())
        loadFolder(*state_->currentFolder(), false);
}
