/*
 * Builds a QuickGuideCard on the workspace state, parented to its place.
 */
#include "workspace/CullingWorkspaceParts.h"
#include "workspace/QuickGuideCard.h"

void installQuickGuide(QWidget* place, CullingWorkspaceState& state) {
    auto* card = new QuickGuideCard(state, place);
    addToPlace(place, card);
}
