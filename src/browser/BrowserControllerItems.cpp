// The items on show (recomputed whenever an input changes, never stale) and
// the capture-date sort, which reads dates in the background and only then
// lets the date order take effect.
#include "browser/BrowserController.h"
#include "browser/BrowserServices.h"
#include "browser/ItemsOnShow.h"
#include "platform/core/Dispatch.h"

// Serves the list on show from a cache built on the first read after invalidateFilteredItems has
// emptied it. The returned reference points into that cache, so a caller that may trigger an
// invalidation while reading needs its own copy. Label watches drop the cache when a group may
// enter or leave the colour filter. The date sort hops from the main thread to a background read
// and back, and drops its result if its token or the folder generation is no longer current.
const PhotoGroupList& BrowserController::filteredItems() const {
    if (!filteredCache_) {
        filteredCache_ = ItemsOnShow::filteredItems(state_->items(), state_->itemsOnShowInputs());
    }
    return *filteredCache_;
}

PhotoGroupPtr BrowserController::selectedItem() const {
    return ItemsOnShow::selectedItem(state_->items(), state_->selectedID());
}

void BrowserController::invalidateFilteredItems() { filteredCache_.reset(); }

void BrowserController::watchItemLabels() {
    // A label change can move a group in or out of the colour filter.
    for (auto& c : labelWatches_)
        disconnect(c);
    labelWatches_.clear();
    labelWatches_.reserve(state_->items().size());
    for (const PhotoGroupPtr& group : state_->items()) {
        // The last label seen is kept per group, because the signal tells only that something
        // changed. Going from 0 to 3 passes once; a later change with the label still 3 stops at
        // the comparison.
        auto label = std::make_shared<int>(group->labelNumber());
        const PhotoGroup* g = group.get();
        labelWatches_.push_back(connect(g, &PhotoGroup::changed, this, [this, g, label] {
            if (g->labelNumber() == *label)
                return;
            *label = g->labelNumber();
            if (!state_->selectedFilterLabels().isEmpty()) {
                invalidateFilteredItems();
                emit refreshWanted();
            }
        }));
    }
}

void BrowserController::startDateSort(const PhotoGroupList& groups, const QUuid& folderGeneration) {
    BrowserState& s = *state_;
    // Cancelling the old token stops its run at the next check; the new token then identifies this
    // run.
    s.dateSortTask()->cancel();
    const auto token = std::make_shared<DateSortCancellation>();
    s.setDateSortTask(token);
    s.setIsDateSorting(true);
    s.setDateSortProgress({0, static_cast<int>(groups.size())});

    QPointer<BrowserController> self(this);
    // A run cancelled within this 0.6 second wait never reads a date.
    Dispatch::onMainAfter(0.6, [self, groups, token, folderGeneration] {
        if (!self || token->isCancelled())
            return;
        const auto reader = BrowserServices::shared().captureDates;
        Dispatch::global(Dispatch::Priority::utility, [self, groups, token, folderGeneration, reader] {
            if (token->isCancelled())
                return;
            auto progress = [self, token, folderGeneration](int done, int total) {
                Dispatch::onMain([self, token, folderGeneration, done, total] {
                    if (!self || token->isCancelled() || self->state_->folderLoadGeneration() != folderGeneration)
                        return;
                    self->state_->setDateSortProgress({done, total});
                });
            };
            auto dates = reader ? reader(groups, progress, [token] { return token->isCancelled(); })
                                : std::vector<std::optional<QDateTime>>();
            Dispatch::onMain([self, groups, dates = std::move(dates), token, folderGeneration] {
                if (!self)
                    return;
                BrowserState& st = *self->state_;
                // The token is compared as well as tested, so a run that has been replaced cannot
                // write its dates over a newer one.
                if (token->isCancelled() || st.dateSortTask() != token || st.folderLoadGeneration() != folderGeneration)
                    return;
                // Dates pair with groups by position and the shorter list ends the loop: with 5
                // groups and 3 dates, the last two groups are left as they were.
                for (size_t i = 0; i < groups.size() && i < dates.size(); ++i)
                    groups[i]->setCaptureDate(dates[i]);
                const int n = static_cast<int>(groups.size());
                st.setItems(groups);
                // New dates reorder the list even when the objects stay the same.
                self->invalidateFilteredItems();
                st.setDateSortReady(true);
                st.setIsDateSorting(false);
                st.setDateSortProgress({n, n});
                mark(QStringLiteral("Date sort ready: ") + QString::number(n) +
                     QStringLiteral(" groups — metadata cached"));
            });
        });
    });
}
