#include "workspace/CullingWorkspaceParts.h"
#include "workspace/CullingWorkspaceView.h"
#include "workspace/QuickGuideCard.h"

#include <QBoxLayout>

void installQuickGuide(CullingWorkspaceView& view) {
    auto* card = new QuickGuideCard(view.state(), view.guideCard());
    CullingWorkspaceView::placeLayout(view.guideCard())->addWidget(card);
}
