/*
 * Creates the people toggle for the model and adds it to its place.
 */
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/people/PeopleToggle.h"

void installPeople(QWidget* place, CullingWorkspaceModel& model) {
    auto* toggle = new PeopleToggle(model, place);
    addToPlace(place, toggle);
}
