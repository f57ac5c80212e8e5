/*
 * Creates the quick-guide card under its place and adds it there.
 */
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/guide/QuickGuideCard.h"

void installQuickGuide(QWidget* place, CullingWorkspaceState& state) {
    auto* card = new QuickGuideCard(state, place);
    addToPlace(place, card);
}
