// The grid's wiring: cells arriving and leaving pace the thumbnail loads
// through the window's scroll-load coordinator; clicks select; a double click
// opens the workspace on the cell.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/GridLayout.h"
#include "browser/PhotoGridView.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/Dispatch.h"

#include <QApplication>
#include <algorithm>

namespace {

constexpr double loadDelay = 0.08;
constexpr double unloadDelay = 6;
constexpr double retryDelay = 0.15;

bool holdsObject(const PhotoGroupList& items, const PhotoGroup* group) {
    return std::any_of(items.begin(), items.end(), [group](const PhotoGroupPtr& g) { return g.get() == group; });
}

} // namespace

void ContentView::wireGrid() {
    grid_->onAppear = [this](const PhotoGroupPtr& group) { cellAppeared(group); };
    grid_->onDisappear = [this](const PhotoGroupPtr& group) { cellDisappeared(group); };
    grid_->onClick = [this](const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers) {
        selectItem(group, modifiers);
    };
    grid_->onDoubleClick = [this](const PhotoGroupPtr& group) {
        state_->setSelectedID(group->id());
        openFullPreview(group);
    };
}

void ContentView::cellAppeared(const PhotoGroupPtr& group) {
    QPointer<ContentView> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
    state_->scrollCoordinator()->appeared(group->id(), loadDelay, [self, weak] {
        const PhotoGroupPtr g = weak.lock();
        if (self && g)
            self->loadThumbnail(g, true);
    });
}

void ContentView::cellDisappeared(const PhotoGroupPtr& group) {
    QPointer<ContentView> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
    const QString id = group->id();
    state_->scrollCoordinator()->disappeared(id, unloadDelay, [self, weak, id] {
        const PhotoGroupPtr g = weak.lock();
        if (!self || !g)
            return;
        // The current item keeps its thumbnail.
        if (self->state_->selectedID() == id)
            return;
        g->setThumbnail(std::nullopt);
        g->setThumbnailLoading(false);
    });
}

void ContentView::loadThumbnail(const PhotoGroupPtr& group, bool retryOnEmpty) {
    if (group->thumbnail() || group->thumbnailLoading())
        return;
    const auto& loader = BrowserServices::shared().loadThumbnailAsync;
    if (!loader)
        return;
    group->setThumbnailLoading(true);
    const std::shared_ptr<ScrollLoadCoordinator> coordinator = state_->scrollCoordinator();
    const double side = GridLayout::requestedSide(state_->thumbnailSize());
    const QString id = group->id();
    QPointer<ContentView> self(this);
    std::weak_ptr<PhotoGroup> weak = group;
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
                   g->setThumbnailLoading(false);
                   if (image) {
                       g->setThumbnail(std::move(image));
                       g->setLoadFailed(false);
                       return;
                   }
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
                       if (st.scrollCoordinator() != c2 || !c2->isVisible(id) || !holdsObject(st.items(), g2.get()) ||
                           g2->thumbnail())
                           return;
                       self->loadThumbnail(g2, false);
                   });
               });
           });
}

void ContentView::openFullPreview(const PhotoGroupPtr& group) {
    if (const auto& mark = BrowserServices::shared().mark)
        mark(QStringLiteral("Opening workspace preview: ") + group->displayName());
    selectSingle(group->id());
    state_->setShowCullingWorkspace(true);
}

void ContentView::selectSingle(const std::optional<QString>& id) {
    BrowserState& s = *state_;
    if (!id) {
        s.setSelectedID(std::nullopt);
        s.setSelectedIDs({});
        s.setSelectionAnchorID(std::nullopt);
        return;
    }
    s.setSelectedID(id);
    s.setSelectedIDs({*id});
    s.setSelectionAnchorID(id);
    // Giving up the text focus: the grid takes the keyboard.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid_)
        focus->clearFocus();
    grid_->setFocus(Qt::OtherFocusReason);
    s.setGridIsFocused(true);
}

void ContentView::selectAllVisible() {
    const PhotoGroupList& shown = filteredItems();
    if (shown.empty())
        return;
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(shown.size()));
    bool keepCurrent = false;
    for (const PhotoGroupPtr& g : shown) {
        ids.insert(g->id());
        if (state_->selectedID() == g->id())
            keepCurrent = true;
    }
    const QString first = shown.front()->id();
    state_->setSelectedIDs(ids);
    if (!keepCurrent)
        state_->setSelectedID(first);
}

void ContentView::moveSelection(int offset) {
    const PhotoGroupList shown = filteredItems();
    if (shown.empty())
        return;
    const auto& current = state_->selectedID();
    const auto it = current ? std::find_if(shown.begin(), shown.end(),
                                           [&](const PhotoGroupPtr& g) { return g->id() == *current; })
                            : shown.end();
    if (it == shown.end()) {
        selectSingle(shown.front()->id());
        return;
    }
    const long long target = static_cast<long long>(it - shown.begin()) + offset;
    if (target < 0 || target >= static_cast<long long>(shown.size()))
        return;
    selectSingle(shown[static_cast<size_t>(target)]->id());
}
