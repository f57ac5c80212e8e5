#include "workspace/model/CullingWorkspaceModel.h"

#include "platform/video/VideoPlayback.h"
#include "workspace/model/DisplayFields.h"

#include <utility>

CullingWorkspaceModel::CullingWorkspaceModel(CullingWorkspaceInputs inputs, CullingWorkspaceServices services,
                                             QObject* parent)
    : QObject(parent), inputs_(std::move(inputs)), services_(std::move(services)),
      state_(std::make_unique<CullingWorkspaceState>()) {
    state_->setItems(inputs_.items);
    state_->setInitialSelectedID(inputs_.initialSelectedID);
    inputs_.items.clear();
    watchGroups();
    connect(state_.get(), &CullingWorkspaceState::fieldChanged, this, &CullingWorkspaceModel::onFieldChanged);
}

CullingWorkspaceModel::~CullingWorkspaceModel() {
    for (const auto& c : groupWatches_)
        disconnect(c);
    if (state_->videoPlayer())
        state_->videoPlayer()->pause();
}

// The browser window's list may change under the workspace (a label that its
// filters drop, a reload): the photo on screen stays when it is still on show;
// otherwise whatever now stands at the index is loaded (the last photo when
// the list now ends before it), so the viewer never shows one photo's image
// under another's name, nor nothing while photos are left.
void CullingWorkspaceModel::setItems(PhotoGroupList items) {
    FollowHold hold(*this);
    const PhotoGroupPtr before = currentGroup();
    state_->setItems(std::move(items));
    if (!before)
        return;
    const PhotoGroupList& list = displayItems();
    if (const std::optional<int> at = indexOfID(list, before->id())) {
        state_->setCurrentIndex(*at);
        return;
    }
    if (!list.empty() && state_->currentIndex() >= int(list.size())) {
        state_->setCurrentIndex(int(list.size()) - 1);
        return;
    }
    currentIndexChanged();
}

void CullingWorkspaceModel::followCurrentGroup() {
    if (!onScreen_ || followHolds_ > 0)
        return;
    // A list that now ends before the current place (the last photo flagged
    // out of a filter from the inspector or the browser window) shows its
    // last photo, never nothing while photos are left; the index's own
    // handler takes it as a change of photo. An index set outside the list
    // on purpose stays where it was put.
    const bool listChanged = std::exchange(displayItemsChangedSinceFollow_, false);
    const int count = int(displayItems().size());
    if (listChanged && count > 0 && state_->currentIndex() >= count) {
        state_->setCurrentIndex(count - 1);
        return;
    }
    const PhotoGroupPtr group = currentGroup();
    const std::optional<QString> id = group ? std::optional<QString>(group->id()) : std::nullopt;
    if (id != shownID_)
        currentIndexChanged();
}

void CullingWorkspaceModel::onFieldChanged(CullingWorkspaceState::Field field) {
    // The handlers below may change several fields; the photo is followed
    // once they are done.
    FollowHold hold(*this);
    using F = CullingWorkspaceState::Field;
    // The copies of the tabs follow the browser window's new list first.
    if (field == F::items)
        rebuildMediaItems();
    if (feedsDisplayItems(field))
        invalidateDisplayItems();
    switch (field) {
    case F::items:
    case F::mediaItems:
        watchGroups();
        break;
    case F::currentIndex:
        currentIndexChanged();
        break;
    case F::mediaFilter:
        mediaFilterChanged();
        break;
    case F::filter:
        filterChanged();
        break;
    case F::activeLabelFilters:
        activeLabelFiltersChanged();
        break;
    case F::fullImage:
    case F::videoPlayer:
        emit currentChanged();
        break;
    default:
        break;
    }
}

void CullingWorkspaceModel::invalidateDisplayItems() {
    displayCache_.reset();
    displayItemsChangedSinceFollow_ = true;
    emit displayItemsChanged();
}

// Flags and labels of the groups feed the picked, rejected and label filters.
void CullingWorkspaceModel::watchGroups() {
    for (const auto& c : groupWatches_)
        disconnect(c);
    groupWatches_.clear();
    auto watch = [this](const PhotoGroupList& groups) {
        for (const PhotoGroupPtr& g : groups)
            if (g)
                groupWatches_.push_back(connect(g.get(), &PhotoGroup::changed, this, [this] {
                    invalidateDisplayItems();
                    followCurrentGroup();
                }));
    };
    watch(state_->items());
    watch(state_->mediaItems());
}

void CullingWorkspaceModel::setViewFlag(const PhotoGroupPtr& group, CullingFlag flag) {
    if (!group)
        return;
    const PhotoGroupPtr source = state_->sourceByID().value(group->id(), group);
    if (inputs_.onSetFlag)
        inputs_.onSetFlag(source, flag);
    if (source.get() != group.get())
        group->setFlag(flag);
    invalidateDisplayItems();
    followCurrentGroup();
}

void CullingWorkspaceModel::setViewLabel(const PhotoGroupPtr& group, int labelNumber) {
    if (!group)
        return;
    const PhotoGroupPtr source = state_->sourceByID().value(group->id(), group);
    if (inputs_.onSetLabel)
        inputs_.onSetLabel(source, labelNumber);
    if (source.get() != group.get())
        group->setLabelNumber(labelNumber);
    invalidateDisplayItems();
    followCurrentGroup();
}

PhotoGroupList CullingWorkspaceModel::pickedOrAllItems() const {
    PhotoGroupList picked;
    for (const PhotoGroupPtr& g : state_->items())
        if (g->flag() == CullingFlag::pick)
            picked.push_back(g);
    return picked.empty() ? state_->items() : picked;
}
