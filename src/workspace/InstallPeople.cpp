#include "workspace/CullingWorkspaceParts.h"
#include "workspace/CullingWorkspaceView.h"
#include "workspace/PeopleToggle.h"

#include <QBoxLayout>

void installPeople(CullingWorkspaceView& view) {
    auto* toggle = new PeopleToggle(view.model(), view.peopleButtonPlace());
    CullingWorkspaceView::placeLayout(view.peopleButtonPlace())->addWidget(toggle);
}
