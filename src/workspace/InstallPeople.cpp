#include "workspace/CullingWorkspaceParts.h"
#include "workspace/PeopleToggle.h"

void installPeople(const PeoplePlaces& places, CullingWorkspaceModel& model) {
    auto* toggle = new PeopleToggle(model, places.button);
    addToPlace(places.button, toggle);
}
