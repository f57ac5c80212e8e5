/*
 * Returns a changed copy of the panel flags.
 */
#include "workspace/SidePanels.h"

SidePanels SidePanels::toggled(Panel panel) const {
    SidePanels next = *this;
    bool& field = panel == Panel::closeUps ? next.closeUps : panel == Panel::info ? next.info : next.crop;
    field = !field;
    // Opening a panel closes the other two; closing one leaves them alone.
    if (field) {
        next.closeUps = panel == Panel::closeUps;
        next.info = panel == Panel::info;
        next.crop = panel == Panel::crop;
    }
    return next;
}
