/*
 * Moves the workspace in and out of its people filter and starts the face grouping that fills it.
 * The mode functions keep no data of their own: they set fields of the model's state. A grouping
 * run goes from detectPeople to the service of that name, which reports back through three
 * handlers; completion or unavailability clears the detecting flag, and until then a further run
 * is refused.
 */
#include "workspace/people/WorkspacePeople.h"

#include "library/VelmorineMedia.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/people/PeopleClustering.h"
#include "workspace/people/PeopleDetection.h"

#include <QPointer>
#include <algorithm>

namespace WorkspacePeople {

void detectPeople(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    if (s.isDetectingPeople())
        return;
    std::vector<PeopleDetection::Photo> photos;
    QStringList urls;
    for (const PhotoGroupPtr& g : s.items())
        if (g && !VelmorineMedia::isVideo(g->primaryURL())) {
            photos.push_back({g->id(), g->primaryURL()});
            urls.append(g->primaryURL());
        }
    // Leaves before the detecting flag is set: with no handler to clear it, the flag would block
    // later runs.
    if (photos.empty() || !model.services().detectPeople)
        return;
    // Set before the service is called, so that a handler firing during the call is not
    // overwritten afterwards.
    s.setIsDetectingPeople(true);
    s.setPeopleProgress(0);
    s.setPeopleTotal(static_cast<int>(photos.size()));
    // The handlers may outlive the model, so they hold a guarded pointer and do nothing once it is
    // gone.
    QPointer<CullingWorkspaceModel> self(&model);
    PeopleDetection::Handlers handlers;
    // Capped at the total: 13 reported for 12 photos is stored as 12.
    handlers.progress = [self](int done) {
        if (self)
            self->state().setPeopleProgress(std::min(self->state().peopleTotal(), done));
    };
    handlers.completion = [self](std::vector<VelmorinePersonCluster> clusters) {
        if (!self)
            return;
        CullingWorkspaceState& state = self->state();
        const std::optional<QUuid> selected = state.selectedPersonID();
        // Worked out before the clusters are moved into the state, as the moved-from vector can no
        // longer be searched.
        const bool stillThere = selected && std::any_of(clusters.begin(), clusters.end(),
                                                        [&](const VelmorinePersonCluster& c) { return c.id == *selected; });
        state.setPeopleClusters(std::move(clusters));
        state.setIsDetectingPeople(false);
        if (selected && !stillThere)
            state.setSelectedPersonID(std::nullopt);
        state.setPeopleGroupingUnavailable(false);
    };
    handlers.unavailable = [self] {
        if (!self)
            return;
        CullingWorkspaceState& state = self->state();
        // Clusters and selection stay as they were; a later completed run resets this flag.
        state.setPeopleGroupingUnavailable(true);
        state.setIsDetectingPeople(false);
    };
    model.services().detectPeople(std::move(photos), PeopleClustering::workerCount(urls), std::move(handlers));
}

void togglePeopleMode(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    // Turning the mode off keeps the clusters, so turning it on again starts a run only if there
    // are none.
    s.setSelectedPersonOnly(!s.selectedPersonOnly());
    if (s.selectedPersonOnly()) {
        s.setFilter(WorkspaceFilter::people);
        s.setShowPeoplePanel(true);
        if (s.peopleClusters().empty())
            detectPeople(model);
    } else {
        s.setSelectedPersonID(std::nullopt);
        s.setFilter(WorkspaceFilter::all);
        s.setShowPeoplePanel(false);
    }
}

void showAllPeople(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    s.setSelectedPersonID(std::nullopt);
    s.setSelectedPersonOnly(true);
    s.setFilter(WorkspaceFilter::people);
}

void selectPerson(CullingWorkspaceModel& model, const QUuid& id) {
    CullingWorkspaceState& s = model.state();
    s.setSelectedPersonID(id);
    s.setSelectedPersonOnly(true);
    s.setFilter(WorkspaceFilter::people);
    s.setShowPeoplePanel(false);
}

int memberCountSum(const std::vector<VelmorinePersonCluster>& clusters) {
    int sum = 0;
    for (const auto& c : clusters)
        sum += static_cast<int>(c.memberIDs.size());
    return sum;
}

} // namespace WorkspacePeople
