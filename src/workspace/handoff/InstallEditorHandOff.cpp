// The Ship/Edit menu, the rail's "Export", Ctrl+E and the ship sheet: one
// ship action for all three; the sheet is presented window-modal over the
// workspace while showShipPreEdit holds and its confirmation opens the
// chosen files with the chosen application.
#include "drives/ui/ShipPreEditView.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/window/WorkspaceEditMenu.h"
#include "workspace/handoff/WorkspaceEditors.h"

#include <QPointer>

namespace {

// Shows and closes the ship sheet as the state says.
class ShipSheetPresenter : public QObject {
public:
    ShipSheetPresenter(CullingWorkspaceModel& model, QWidget* parent) : QObject(parent), model_(model), parent_(parent) {
        connect(&model.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
            if (f == CullingWorkspaceState::Field::showShipPreEdit)
                update();
        });
    }

private:
    void update() {
        CullingWorkspaceState& state = model_.state();
        if (!state.showShipPreEdit()) {
            if (sheet_) {
                sheet_->hide();
                sheet_->deleteLater();
            }
            sheet_.clear();
            return;
        }
        if (sheet_)
            return;
        CullingWorkspaceModel& model = model_;
        auto* sheet = new ShipPreEditView(
            state.items(), state.shipInitialGroups(), [&state] { state.setShowShipPreEdit(false); },
            [&model](const MoveOptions& options, const PhotoGroupList& groups, std::optional<bool>,
                     const QString& appURL) { WorkspaceEditors::confirmShip(model, options, groups, appURL); },
            parent_);
        sheet->setObjectName(QStringLiteral("workspaceShipSheet"));
        sheet->setMinimumSize(860, 620);
        sheet->setWindowModality(Qt::WindowModal);
        sheet_ = sheet;
        sheet->show();
    }

    CullingWorkspaceModel& model_;
    QWidget* parent_;
    QPointer<ShipPreEditView> sheet_;
};

} // namespace

void installEditorHandOff(const EditorHandOffPlaces& places, CullingWorkspaceModel& model) {
    model.presentShipPreEdit = [&model](const PhotoGroupList& groups) {
        WorkspaceEditors::presentShipPreEdit(model, groups);
    };
    model.findInstalledEditors = [&model] { WorkspaceEditors::findInstalledEditors(model); };
    if (places.rail)
        places.rail->setAction(ToolRailView::Button::exportShip, [&model] {
            model.presentShipPreEdit(model.pickedOrAllItems());
        });
    auto* menu = new WorkspaceEditMenu(model, places.menu);
    addToPlace(places.menu, menu);
    new ShipSheetPresenter(model, places.sheetParent);
}
