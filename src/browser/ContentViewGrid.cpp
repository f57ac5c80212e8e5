// The grid's wiring: cells arriving and leaving pace the thumbnail loads
// through the controller; clicks select; a double click opens the workspace
// on the cell.
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"

void ContentView::wireGrid() {
    grid_->onAppear = [this](const PhotoGroupPtr& group) { controller_->cellAppeared(group); };
    grid_->onDisappear = [this](const PhotoGroupPtr& group) { controller_->cellDisappeared(group); };
    grid_->onClick = [this](const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers) {
        selectItem(group, modifiers);
    };
    grid_->onDoubleClick = [this](const PhotoGroupPtr& group) {
        state().setSelectedID(group->id());
        controller_->openFullPreview(group);
    };
}
