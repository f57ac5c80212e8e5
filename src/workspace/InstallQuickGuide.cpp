#include "workspace/CullingWorkspaceParts.h"
#include "workspace/QuickGuideCard.h"

void installQuickGuide(const QuickGuidePlaces& places, CullingWorkspaceState& state) {
    auto* card = new QuickGuideCard(state, places.card);
    addToPlace(places.card, card);
}
