// The count, Copy, Pindahkan and Cancel of the selected photos, shown while
// anything is selected.
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/DisplayFields.h"
#include "workspace/filmstrip/SelectedPhotosControls.h"
#include "workspace/window/ShownPhotosRefresh.h"

namespace {

// The selected groups on show, in display order.
PhotoGroupList selection(const CullingWorkspaceModel& model) {
    // Walks the shown list instead of the id set, which gives display order and leaves out
    // selected photos that a filter hides. With five ids selected and three of them on show, three
    // groups come back.
    PhotoGroupList out;
    const auto& ids = model.state().selectedIDs();
    for (const PhotoGroupPtr& g : model.displayItems())
        if (ids.contains(g->id()))
            out.push_back(g);
    return out;
}

// Keeps the controls in line with the selection and carries their presses to the model. It is
// owned by the controls.
class SelectionBinding : public QObject {
public:
    SelectionBinding(CullingWorkspaceModel& model, QWidget* place, SelectedPhotosControls* controls)
        : QObject(controls), model_(model), place_(place), controls_(controls), shown_(model, [this] { refresh(); }) {
        // The groups are gathered at the moment of the press, so a copy or move takes what is on
        // show then. Nothing is sent for an empty list or when no handler is set.
        const auto transfer = [this](bool isMove) {
            const PhotoGroupList groups = selection(model_);
            if (!groups.empty() && model_.inputs().onTransfer)
                model_.inputs().onTransfer(groups, isMove);
        };
        controls_->onCopy = [transfer] { transfer(false); };
        controls_->onMove = [transfer] { transfer(true); };
        controls_->onCancel = [this] {
            CullingWorkspaceState& s = model_.state();
            s.setSelectedIDs({});
            s.setSelectionAnchorID(std::nullopt);
            // Cancel drops the label choice too, so photos hidden by the label filter can return
            // to the strip.
            s.setActiveLabelFilters({});
        };
        // The count depends on the selection and on the shown list, so changes to either have to
        // trigger a refresh.
        shown_.follow([](CullingWorkspaceState::Field f) {
            return f == CullingWorkspaceState::Field::selectedIDs || feedsDisplayItems(f);
        });
        refresh();
    }

private:
    void refresh() {
        // Visibility follows the whole selection, while the count covers only the part on show. If
        // two photos are selected and both are filtered out, the controls stay visible with a
        // count of 0.
        const bool any = !model_.state().selectedIDs().isEmpty();
        place_->setVisible(any);
        if (any)
            controls_->setCount(static_cast<int>(selection(model_).size()));
    }

    CullingWorkspaceModel& model_;
    QWidget* place_;
    SelectedPhotosControls* controls_;
    ShownPhotosRefresh shown_;
};

} // namespace

void installSelectedPhotosControls(QWidget* place, CullingWorkspaceModel& model) {
    auto* controls = new SelectedPhotosControls(place);
    addToPlace(place, controls);
    new SelectionBinding(model, place, controls);
}
