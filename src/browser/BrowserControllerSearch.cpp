// The file-kind filter and the global filename search: the search waits for
// the typing to pause, runs off the main thread, and only the newest search
// (not overtaken by another search or a folder load) may put its result on
// screen.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "library/FolderNode.h"
#include "library/ScrollLoadCoordinator.h"
#include "library/ThumbnailLoader.h"
#include "platform/core/Dispatch.h"

#include <QTimer>

namespace {

constexpr int searchDelayMs = 350;

} // namespace

void BrowserController::chooseFileKind(PhotoFileTypeFilter filter) {
    const bool changes = state_->fileTypeFilter() != filter;
    state_->setFileTypeFilter(filter);
    // A new value asks the search again through the filter's change handler;
    // the same value refreshes the shown results here.
    if (!changes && state_->isGlobalSearch())
        scheduleGlobalSearch(state_->searchText());
}

void BrowserController::scheduleGlobalSearch(const QString& query) {
    BrowserState& s = *state_;
    // A pending search never starts; a running one finishes unheard.
    if (s.searchWorkItem())
        s.searchWorkItem()->cancel();
    if (searchTimer_)
        searchTimer_->stop();
    pendingSearch_ = nullptr;
    const QUuid generation = QUuid::createUuid();
    s.setSearchGeneration(generation);
    s.dateSortTask()->cancel();
    s.setIsDateSorting(false);

    const QString trimmed = query.trimmed();
    if (trimmed.isEmpty()) {
        ThumbnailLoader::clearMemoryCache();
        s.setPreviewImage(std::nullopt);
        s.setIsLoading(false);
        s.setIsSearchingGlobally(false);
        if (s.isGlobalSearch()) {
            s.setItems({});
            s.setSelectedID(std::nullopt);
            s.setSelectedIDs({});
        }
        return;
    }

    s.setPreviewImage(std::nullopt);
    s.setScrollCoordinator(std::make_shared<ScrollLoadCoordinator>());
    s.setGlobalSearchMetadataStoreCache({});
    s.setIsGlobalSearch(true);
    s.setIsSearchingGlobally(true);
    s.setIsLoading(true);
    s.setItems({});
    s.setSelectedID(std::nullopt);
    s.setSelectedIDs({});
    s.setSelectionAnchorID(std::nullopt);

    const PhotoFileTypeFilter typeFilter = s.fileTypeFilter();
    QStringList roots;
    for (const FolderNodePtr& node : s.volumeRoots())
        roots.append(node->url());
    if (s.currentFolder())
        roots.append(*s.currentFolder());

    const auto work = std::make_shared<SearchWorkItem>();
    s.setSearchWorkItem(work);
    pendingSearch_ = [this, work, trimmed, typeFilter, roots, generation] {
        if (work->isCancelled())
            return;
        // The scope as it stands when the search starts.
        const std::optional<QString> scopeURL = state_->searchScope().url();
        const auto search = BrowserServices::shared().search;
        QPointer<BrowserController> self(this);
        Dispatch::global(Dispatch::Priority::userInitiated,
                         [self, search, trimmed, scopeURL, typeFilter, roots, generation] {
                             PhotoGroupList groups =
                                 search ? search(trimmed, scopeURL, typeFilter, roots) : PhotoGroupList();
                             Dispatch::onMain([self, generation, groups = std::move(groups)]() mutable {
                                 if (self)
                                     self->applySearch(generation, std::move(groups));
                             });
                         });
    };
    if (!searchTimer_) {
        searchTimer_ = new QTimer(this);
        searchTimer_->setSingleShot(true);
        connect(searchTimer_, &QTimer::timeout, this, &BrowserController::runPendingSearch);
    }
    searchTimer_->start(searchDelayMs);
}

void BrowserController::runPendingSearch() {
    const std::function<void()> run = std::move(pendingSearch_);
    pendingSearch_ = nullptr;
    if (run)
        run();
}

void BrowserController::applySearch(const QUuid& generation, PhotoGroupList groups) {
    BrowserState& s = *state_;
    if (s.searchGeneration() != generation)
        return;
    s.setItems(std::move(groups));
    s.setIsLoading(false);
    s.setIsSearchingGlobally(false);
    s.setSelectedID(std::nullopt);
    s.setSelectedIDs({});
    s.setSelectionAnchorID(std::nullopt);
}

void BrowserController::pickSearchFolder() {
    const auto& panel = BrowserServices::shared().presentSearchFolderPanel;
    if (!panel)
        return;
    const std::optional<QString> folder =
        panel(QStringLiteral("Pilih Folder Pencarian"),
              QStringLiteral("Velmorine akan mencari file foto di folder ini dan seluruh subfoldernya."));
    if (!folder || folder->isEmpty())
        return;
    // The scope's own change handler asks for the same search; the later call replaces it.
    state_->setSearchScope(PhotoSearchScope::location(*folder));
    if (!state_->searchText().trimmed().isEmpty())
        scheduleGlobalSearch(state_->searchText());
    else
        state_->setSearchText(QString());
}

void BrowserController::searchInLocation(const QString& folder) {
    state_->setSearchScope(PhotoSearchScope::location(folder));
    if (!state_->searchText().isEmpty())
        scheduleGlobalSearch(state_->searchText());
}
