#pragma once
// People mode of the workspace: the top bar's toggle, the grouping run it
// starts, and the choices of the people panel.
#include <QUuid>
#include <vector>

#include "workspace/people/VelmorinePersonCluster.h"

class CullingWorkspaceModel;

namespace WorkspacePeople {

// Starts grouping the faces of the non-video photos of items; nothing while
// a run is going on or when items holds no photo.
void detectPeople(CullingWorkspaceModel& model);
// The people toggle: on opens the panel on the people filter (and starts a
// run when no one has been found yet); off clears the person, goes back to
// all photos and closes the panel.
void togglePeopleMode(CullingWorkspaceModel& model);
// "Semua orang": every person's photos; the panel stays open.
void showAllPeople(CullingWorkspaceModel& model);
// A person's row: that person's photos; the panel closes.
void selectPerson(CullingWorkspaceModel& model, const QUuid& id);

// The all-people row's count: the member counts added up (a photo in two
// clusters counts twice).
int memberCountSum(const std::vector<VelmorinePersonCluster>& clusters);

} // namespace WorkspacePeople
