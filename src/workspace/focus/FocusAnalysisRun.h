#pragma once
// The batch focus run over the workspace's photos: which photos it takes, the
// start, and how its progress and completion land in the workspace state. The
// run cannot be cancelled; both callbacks are bound to the model, so a run
// that outlives its workspace is dropped, and a second start while one runs
// does nothing.
#include "analysis/BlurPhotoResult.h"
#include "library/PhotoGroup.h"

#include <vector>

class CullingWorkspaceModel;

namespace FocusAnalysisRun {

// The groups of items whose primary file is not a video, in order.
PhotoGroupList analysisGroups(const PhotoGroupList& items);

// Starts the run over all of items (not the filtered list); nothing while one
// runs or when there is nothing but videos. True when a run started.
bool runAutoAnalysis(CullingWorkspaceModel& model, bool selectReviewFilter);

// The run's counters, as each photo is done.
void applyProgress(CullingWorkspaceModel& model, int done, int total);
// The finished run: results replace every earlier one; the close-ups follow
// the new result of the photo on screen; the filter and position move as the
// control that started the run asks.
void applyCompletion(CullingWorkspaceModel& model, const std::vector<BlurPhotoResult>& results,
                     bool selectReviewFilter, int collectedCount);

} // namespace FocusAnalysisRun
