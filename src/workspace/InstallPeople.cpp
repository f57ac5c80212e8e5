/*
 * Builds a PeopleToggle on the model, parented to the place it fills.
 */
#include "workspace/CullingWorkspaceParts.h"
#include "workspace/PeopleToggle.h"

void installPeople(QWidget* place, CullingWorkspaceModel& model) {
    auto* toggle = new PeopleToggle(model, place);
    addToPlace(place, toggle);
}
