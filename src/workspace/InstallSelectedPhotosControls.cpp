// The count, Copy, Pindahkan and Cancel of the selected photos, shown while
// anything is selected.
#include "workspace/CullingWorkspaceParts.h"
#include "workspace/CullingWorkspaceView.h"
#include "workspace/DisplayFields.h"
#include "workspace/SelectedPhotosControls.h"

#include <QBoxLayout>
#include <QTimer>

namespace {

// The selected groups on show, in display order.
PhotoGroupList selection(const CullingWorkspaceModel& model) {
    // A selected photo that a filter hides is left out: with 5 selected and 2 hidden this gives 3.
    PhotoGroupList out;
    const auto& ids = model.state().selectedIDs();
    for (const PhotoGroupPtr& g : model.displayItems())
        if (ids.contains(g->id()))
            out.push_back(g);
    return out;
}

// Ties the controls to the model's selection. It is a child of the controls and dies with them;
// the model must outlive it.
class SelectionBinding : public QObject {
public:
    SelectionBinding(CullingWorkspaceView& view, SelectedPhotosControls* controls)
        : QObject(controls), model_(view.model()), place_(view.selectionControlsPlace()), controls_(controls) {
        const auto transfer = [this](bool isMove) {
            // Worked out at the press, so the transfer takes what is on show then. An empty
            // selection or an unset onTransfer makes the press do nothing.
            const PhotoGroupList groups = selection(model_);
            if (!groups.empty() && model_.inputs().onTransfer)
                model_.inputs().onTransfer(groups, isMove);
        };
        controls_->onCopy = [transfer] { transfer(false); };
        controls_->onMove = [transfer] { transfer(true); };
        controls_->onCancel = [this] {
            CullingWorkspaceState& s = model_.state();
            // Emptying the ids is what hides the controls, through fieldChanged and refresh. The
            // anchor goes too, so no later range starts from a photo of the old selection.
            s.setSelectedIDs({});
            s.setSelectionAnchorID(std::nullopt);
            s.setActiveLabelFilters({});
        };
        connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
            if (f == CullingWorkspaceState::Field::selectedIDs || feedsDisplayItems(f))
                refresh();
        });
        // Several displayItemsChanged in a row give one refresh; the state's own fields refresh at
        // once.
        pending_.setSingleShot(true);
        pending_.setInterval(0);
        connect(&pending_, &QTimer::timeout, this, [this] { refresh(); });
        connect(&model_, &CullingWorkspaceModel::displayItemsChanged, this, [this] { pending_.start(); });
        refresh();
    }

private:
    void refresh() {
        // Visibility follows the selected ids, the number only those on show. If a filter hides
        // them all, the controls stay with a count of 0 and Cancel remains in reach.
        const bool any = !model_.state().selectedIDs().isEmpty();
        place_->setVisible(any);
        if (any)
            controls_->setCount(static_cast<int>(selection(model_).size()));
    }

    CullingWorkspaceModel& model_;
    QWidget* place_;
    SelectedPhotosControls* controls_;
    QTimer pending_;
};

} // namespace

void installSelectedPhotosControls(CullingWorkspaceView& view) {
    auto* controls = new SelectedPhotosControls(view.selectionControlsPlace());
    CullingWorkspaceView::placeLayout(view.selectionControlsPlace())->addWidget(controls);
    new SelectionBinding(view, controls);
}
