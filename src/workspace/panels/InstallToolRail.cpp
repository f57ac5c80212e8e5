// The tool rail: its highlights follow the workspace; "Crop" and "Detail"
// open their panels. The close-ups, filter and export buttons are wired by
// the parts that own what they open (ToolRailView::setAction).
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/CullingWorkspaceState.h"
#include "workspace/window/SidePanels.h"
#include "workspace/panels/ToolRailView.h"

ToolRailView* installToolRail(QWidget* place, CullingWorkspaceState& state) {
    auto* rail = new ToolRailView(place);
    addToPlace(place, rail);
    using B = ToolRailView::Button;
    rail->setAction(B::crop, [&state] { toggleSidePanel(state, SidePanels::Panel::crop); });
    rail->setAction(B::detail, [&state] { toggleSidePanel(state, SidePanels::Panel::info); });
    const auto refresh = [&state, rail] {
        rail->setActive(B::closeUps, state.showCloseUps());
        rail->setActive(B::crop, state.showCropPanel());
        rail->setActive(B::filter, state.filter() != WorkspaceFilter::all);
        rail->setActive(B::exportShip, false);
        rail->setActive(B::detail, state.showInfo());
    };
    QObject::connect(&state, &CullingWorkspaceState::fieldChanged, rail, [refresh](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        if (f == F::showCloseUps || f == F::showCropPanel || f == F::showInfo || f == F::filter)
            refresh();
    });
    refresh();
    return rail;
}
