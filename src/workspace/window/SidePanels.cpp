/*
 * Flips one side panel, closes the others if it opened, and writes the result to the state.
 */
#include "workspace/window/SidePanels.h"

SidePanels SidePanels::toggled(Panel panel) const {
    SidePanels next = *this;
    bool& field = panel == Panel::closeUps ? next.closeUps : panel == Panel::info ? next.info : next.crop;
    field = !field;
    // With closeUps open, toggling info leaves only info open; toggling info again leaves all
    // three closed.
    if (field) {
        next.closeUps = panel == Panel::closeUps;
        next.info = panel == Panel::info;
        next.crop = panel == Panel::crop;
    }
    return next;
}

#include "workspace/model/CullingWorkspaceState.h"

void toggleSidePanel(CullingWorkspaceState& state, SidePanels::Panel panel) {
    // All three values are fixed before the first setter runs, so nothing a setter triggers can
    // change them.
    const SidePanels next = SidePanels{state.showCloseUps(), state.showInfo(), state.showCropPanel()}.toggled(panel);
    state.setShowCloseUps(next.closeUps);
    state.setShowInfo(next.info);
    state.setShowCropPanel(next.crop);
}
