// The photos on show, the photo on screen, the per-type copies of the groups
// and the split into scenes.
#include "workspace/model/CullingWorkspaceModel.h"

#include "library/VelmorineMedia.h"

#include <QFileInfo>
#include <cmath>

// Builds the photos on show in two stages and answers questions about the one on screen.
// rebuildMediaItems() cuts the groups down to the files of the chosen type, and
// computeDisplayItems() then applies the filter, the people and the label chips. The result is
// kept in displayCache_ until invalidateDisplayItems() drops it, so a returned reference must not
// be used after a change that invalidates the list. currentGroup() reads the index against this
// list, so the same index can mean another photo once the list changes.
const PhotoGroupList& CullingWorkspaceModel::displayItems() const {
    if (!displayCache_)
        displayCache_ = computeDisplayItems();
    return *displayCache_;
}

PhotoGroupList CullingWorkspaceModel::computeDisplayItems() const {
    const CullingWorkspaceState& s = *state_;
    const PhotoGroupList& source = s.mediaFilter() != PhotoFileTypeFilter::all ? s.mediaItems() : s.items();
    const auto& results = s.focusResults();

    auto passesFilter = [&](const PhotoGroupPtr& g) -> bool {
        switch (s.filter()) {
        case WorkspaceFilter::all: return true;
        // A photo without a focus result is left out here, as only a verdict other than sharp puts
        // it up for review.
        case WorkspaceFilter::review: {
            const auto it = results.constFind(g->id());
            return it != results.constEnd() && it->verdict != BlurVerdict::sharp;
        }
        case WorkspaceFilter::focus: {
            const auto it = results.constFind(g->id());
            // Tested before the score, so a photo without a result follows includeUnscoredFocus
            // even when no score limit is set.
            if (it == results.constEnd())
                return s.includeUnscoredFocus();
            if (!s.focusFilterScore())
                return true;
            return FocusFilterModes::keeps(s.focusFilterMode(), it->focusScore(), *s.focusFilterScore());
        }
        case WorkspaceFilter::people: return true; // decided below with the member sets
        case WorkspaceFilter::picked: return g->flag() == CullingFlag::pick;
        case WorkspaceFilter::rejected: return g->flag() == CullingFlag::reject;
        }
        return true;
    };

    // People: the chosen cluster's members, else the members of any cluster,
    // else everything (no grouping has run yet).
    std::optional<QSet<QString>> people;
    if (s.filter() == WorkspaceFilter::people && !s.peopleClusters().empty()) {
        QSet<QString> members;
        const VelmorinePersonCluster* chosen = nullptr;
        if (s.selectedPersonID())
            for (const auto& c : s.peopleClusters())
                if (c.id == *s.selectedPersonID())
                    chosen = &c;
        // A selected id that matches no cluster leaves this null, and the members of all clusters
        // are shown instead.
        if (chosen) {
            for (const QString& id : chosen->memberIDs)
                members.insert(id);
        } else {
            for (const auto& c : s.peopleClusters())
                for (const QString& id : c.memberIDs)
                    members.insert(id);
        }
        people = std::move(members);
    }

    const QSet<int>& labels = s.activeLabelFilters();
    PhotoGroupList out;
    out.reserve(source.size());
    for (const PhotoGroupPtr& g : source) {
        if (!g)
            continue;
        if (!passesFilter(g))
            continue;
        // Copies made for a file type keep their group's id, so the member ids match in every tab.
        if (people && !people->contains(g->id()))
            continue;
        // An empty set means no label filter; otherwise a photo needs just one of the chosen
        // labels.
        if (!labels.isEmpty() && !labels.contains(g->labelNumber()))
            continue;
        out.push_back(g);
    }
    return out;
}

std::optional<int> CullingWorkspaceModel::indexOfID(const PhotoGroupList& list, const QString& id) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->id() == id)
            return int(i);
    return std::nullopt;
}

// Null when the index lies outside the list, which callers must expect: a filter can empty the
// list.
PhotoGroupPtr CullingWorkspaceModel::currentGroup() const {
    const PhotoGroupList& list = displayItems();
    const int i = state_->currentIndex();
    if (i < 0 || size_t(i) >= list.size())
        return nullptr;
    return list[size_t(i)];
}

bool CullingWorkspaceModel::currentIsVideo() const {
    const PhotoGroupPtr g = currentGroup();
    return g && VelmorineMedia::isVideo(g->primaryURL());
}

bool CullingWorkspaceModel::hasSubjectCloseUp() const {
    const PhotoGroupPtr g = currentGroup();
    if (!g)
        return false;
    const auto it = state_->focusResults().constFind(g->id());
    if (it == state_->focusResults().constEnd())
        return false;
    return !it->faceAssessments.empty() || !it->focusRegions.empty();
}

// Numbers scenes from 0 and compares each photo with the one just before it, not with the scene's
// start. A missing date breaks the scene on both sides: dated, undated, dated gives scenes 0, 1, 2
// and starts 0, 1, 2.
SceneAssignment CullingWorkspaceModel::sceneAssignment(const PhotoGroupList& groups) {
    SceneAssignment out;
    out.indexToScene.reserve(groups.size());
    int scene = -1;
    std::optional<QDateTime> previous;
    for (size_t i = 0; i < groups.size(); ++i) {
        const std::optional<QDateTime>& date = groups[i]->captureDate();
        bool newScene = !date || !previous;
        if (!newScene) {
            // The absolute value lets a step back in time split scenes too; a gap of exactly the
            // limit does not.
            const double gap = std::abs(double(previous->msecsTo(*date)) / 1000.0);
            newScene = gap > CullingWorkspaceState::sceneGapSeconds;
        }
        if (newScene) {
            ++scene;
            out.sceneStarts.push_back(int(i));
        }
        out.indexToScene.push_back(scene);
        previous = date;
    }
    return out;
}

void CullingWorkspaceModel::rebuildMediaItems() {
    CullingWorkspaceState& s = *state_;
    CullingWorkspaceState::GroupMap byID;
    for (const PhotoGroupPtr& g : s.items())
        byID.insert(g->id(), g);
    // Holds the full groups by id, so that setViewFlag() and setViewLabel() can get from a copy
    // back to its source.
    s.setSourceByID(std::move(byID));
    if (s.mediaFilter() == PhotoFileTypeFilter::all) {
        s.setMediaItems({});
        return;
    }
    PhotoGroupList copies;
    for (const PhotoGroupPtr& g : s.items()) {
        QStringList kept;
        for (const QString& url : g->urls())
            if (PhotoFileTypeFilters::matches(s.mediaFilter(), url))
                kept.append(url);
        if (kept.isEmpty())
            continue;
        // When every file matches, the group itself is used, and the setters then see source and
        // shown group as one object.
        if (kept.size() == g->urls().size()) {
            copies.push_back(g);
            continue;
        }
        // The copy has its own flag and label from here on, which is why the setters write to
        // both.
        copies.push_back(makePhotoGroup(g->id(), g->displayName(), kept, g->labelNumber(), g->rating(), g->flag(),
                                        g->captureDate()));
    }
    s.setMediaItems(std::move(copies));
}
