// The grid's thumbnails: cells arriving and leaving pace the loads through
// the scroll-load coordinator, a load answers only while its group and
// coordinator are still current, and an empty answer is tried once more.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "browser/GridLayout.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Dispatch.h"

#include <algorithm>

namespace {

// Handed to the coordinator with each cell: 0.08 before a load, 6 before a thumbnail is dropped,
// so a cell that soon scrolls back can still find its image.
constexpr double loadDelay = 0.08;
constexpr double unloadDelay = 6;
constexpr double retryDelay = 0.15;

// Compares the object, not its id: after a reload a new group may carry the same id, and an answer
// meant for the old object must not pass.
bool holdsObject(const PhotoGroupList& items, const PhotoGroup* group) {
    return std::any_of(items.begin(), items.end(), [group](const PhotoGroupPtr& g) { return g.get() == group; });
}

} // namespace

// The waiting closure holds the group weakly, so a queued load does not keep alive a group the
// items have let go.
void BrowserController::cellAppeared(const PhotoGroupPtr& group) {
    QPointer<BrowserController> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
    state_->scrollCoordinator()->appeared(group->id(), loadDelay, [self, weak] {
        const PhotoGroupPtr g = weak.lock();
        if (self && g)
            self->loadThumbnail(g, true);
    });
}

void BrowserController::cellDisappeared(const PhotoGroupPtr& group) {
    QPointer<BrowserController> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
    const QString id = group->id();
    state_->scrollCoordinator()->disappeared(id, unloadDelay, [self, weak, id] {
        const PhotoGroupPtr g = weak.lock();
        if (!self || !g)
            return;
        // The current item keeps its thumbnail.
        if (self->state_->selectedID() == id)
            return;
        // Both are cleared, since loadThumbnail returns at once while either is set and the cell
        // would stay blank on its return.
        g->setThumbnail(std::nullopt);
        g->setThumbnailLoading(false);
    });
}

// Gives a group at most two tries: an empty answer with retryOnEmpty true leads to one call with
// false, and an empty answer to that marks the load as failed.
void BrowserController::loadThumbnail(const PhotoGroupPtr& group, bool retryOnEmpty) {
    if (group->thumbnail() || group->thumbnailLoading())
        return;
    // Checked before the loading flag is raised, so an empty hook leaves no group marked as
    // loading.
    const auto& loader = BrowserServices::shared().loadThumbnailAsync;
    if (!loader)
        return;
    group->setThumbnailLoading(true);
    const std::shared_ptr<ScrollLoadCoordinator> coordinator = state_->scrollCoordinator();
    const double side = GridLayout::requestedSide(state_->thumbnailSize());
    const QString id = group->id();
    QPointer<BrowserController> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
    // Kept to tell a late answer apart: applyBulkFilenameResults, for one, installs a new
    // coordinator, and answers to loads begun under the old one are then dropped.
    std::weak_ptr<ScrollLoadCoordinator> weakCoordinator = coordinator;
    loader(group->primaryURL(), side, coordinator->visibilityTest(id),
           [self, weak, weakCoordinator, id, retryOnEmpty](std::optional<QImage> image) {
               Dispatch::onMain([self, weak, weakCoordinator, id, retryOnEmpty, image = std::move(image)]() mutable {
                   const PhotoGroupPtr g = weak.lock();
                   const auto coordinator = weakCoordinator.lock();
                   if (!self || !g || !coordinator)
                       return;
                   BrowserState& s = *self->state_;
                   if (!holdsObject(s.items(), g.get()) || s.scrollCoordinator() != coordinator)
                       return;
                   // Lowered before the branches below, because the retry goes through
                   // loadThumbnail, which would turn back at a raised flag.
                   g->setThumbnailLoading(false);
                   if (image) {
                       g->setThumbnail(std::move(image));
                       g->setLoadFailed(false);
                       return;
                   }
                   // An empty answer for a cell out of view is neither a failure nor worth a
                   // retry; its next appearance starts afresh.
                   if (!coordinator->isVisible(id))
                       return;
                   if (!retryOnEmpty) {
                       g->setLoadFailed(true);
                       return;
                   }
                   Dispatch::onMainAfter(retryDelay, [self, weak, weakCoordinator, id] {
                       const PhotoGroupPtr g2 = weak.lock();
                       const auto c2 = weakCoordinator.lock();
                       if (!self || !g2 || !c2)
                           return;
                       BrowserState& st = *self->state_;
                       // Everything is tested again, as the cell may have left, the items changed
                       // or a thumbnail arrived during the delay.
                       if (st.scrollCoordinator() != c2 || !c2->isVisible(id) || !holdsObject(st.items(), g2.get()) ||
                           g2->thumbnail())
                           return;
                       self->loadThumbnail(g2, false);
                   });
               });
           });
}

void BrowserController::thumbnailRefreshAfterWorkspace() {
    const auto coordinator = state_->scrollCoordinator();
    for (const PhotoGroupPtr& group : state_->items()) {
        if (!coordinator->isVisible(group->id()) || group->thumbnail())
            continue;
        // Lowered even if an earlier load has not answered, so that loadThumbnail gets past its
        // first test.
        group->setThumbnailLoading(false);
        group->setLoadFailed(false);
        loadThumbnail(group, true);
    }
}

void BrowserController::openFullPreview(const PhotoGroupPtr& group) {
    mark(QStringLiteral("Opening workspace preview: ") + group->displayName());
    // Selected before the workspace flag is raised, so whatever reacts to the flag finds this
    // group current.
    selectSingle(group->id());
    state_->setShowCullingWorkspace(true);
}
