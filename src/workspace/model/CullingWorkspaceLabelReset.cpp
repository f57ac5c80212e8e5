// Clearing every colour label from the top bar's reset command.
#include "workspace/filmstrip/ColorLabelChips.h"
#include "workspace/model/CullingWorkspaceModel.h"

#include <algorithm>

// Drops the label chips, clears the labels of the groups and their per-type copies, then rebuilds
// the list and keeps the index within it.
void CullingWorkspaceModel::resetAllColorLabels() {
    CullingWorkspaceState& s = *state_;
    s.setActiveLabelFilters({});
    ColorLabelChips::clearLabels(s.items(), s.mediaItems(), s.sourceByID(),
                                 [this](const PhotoGroupPtr& group, int label) {
                                     if (inputs_.onSetLabel)
                                         inputs_.onSetLabel(group, label);
                                 });
    invalidateDisplayItems();
    // Five photos turn index 7 into 4; an empty list gives 0, not -1.
    const int last = std::max(static_cast<int>(displayItems().size()) - 1, 0);
    s.setCurrentIndex(std::min(s.currentIndex(), last));
}
