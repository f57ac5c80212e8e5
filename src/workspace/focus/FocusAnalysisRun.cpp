/*
 * Runs the blur detection over all photos that are not videos and puts its progress and results
 * into the workspace state. runAutoAnalysis() marks the run as started and hands the engine two
 * callbacks, which lead to applyProgress() and applyCompletion(). The callbacks share a flag that
 * stops late progress from overwriting the final counters. isAnalyzing is raised at the start and
 * lowered only on completion, and while it is up no second run starts.
 */
#include "workspace/focus/FocusAnalysisRun.h"

#include "library/VelmorineMedia.h"
#include "workspace/model/CullingWorkspaceModel.h"

#include <QPointer>
#include <algorithm>
#include <memory>

namespace FocusAnalysisRun {

PhotoGroupList analysisGroups(const PhotoGroupList& items) {
    PhotoGroupList out;
    // Null entries are skipped too, so the groups can be used without a further test.
    for (const PhotoGroupPtr& g : items)
        if (g && !VelmorineMedia::isVideo(g->primaryURL()))
            out.push_back(g);
    return out;
}

bool runAutoAnalysis(CullingWorkspaceModel& model, bool selectReviewFilter) {
    CullingWorkspaceState& s = model.state();
    PhotoGroupList groups = analysisGroups(s.items());
    if (s.isAnalyzing() || groups.empty() || !model.services().detectBlur)
        return false;
    const int collected = int(groups.size());
    // Set before the engine is called, so its first report finds the run marked and the counters
    // at zero.
    s.setIsAnalyzing(true);
    s.setAnalysisProgress(0);
    s.setAnalysisTotal(collected);

    QPointer<CullingWorkspaceModel> self(&model);
    // Copied, so the progress callback can still post to the main queue without touching a model
    // that may be gone.
    auto onMain = model.services().onMain;
    // Progress reaches the counters one main-queue turn after the engine
    // reports it, so the last report can land after the completion: it is
    // dropped then, and the finished counters stay.
    auto finished = std::make_shared<bool>(false);
    model.services().detectBlur(
        groups,
        [self, onMain, finished](int done, int total) {
            // One more turn of the main queue before the counters change.
            auto apply = [self, done, total, finished] {
                // Both are tested when the posted call runs, not when it is posted, since the
                // model may go or the run may finish in between.
                if (self && !*finished)
                    applyProgress(*self, done, total);
            };
            if (onMain)
                onMain(std::move(apply));
            else
                apply();
        },
        [self, selectReviewFilter, collected, finished](std::vector<BlurPhotoResult> results) {
            *finished = true;
            if (self)
                applyCompletion(*self, results, selectReviewFilter, collected);
        });
    return true;
}

void applyProgress(CullingWorkspaceModel& model, int done, int total) {
    CullingWorkspaceState& s = model.state();
    s.setAnalysisProgress(done);
    s.setAnalysisTotal(total);
}

void applyCompletion(CullingWorkspaceModel& model, const std::vector<BlurPhotoResult>& results,
                     bool selectReviewFilter, int collectedCount) {
    CullingWorkspaceState& s = model.state();
    CullingWorkspaceState::ResultMap map;
    // A repeated id keeps its last result.
    for (const BlurPhotoResult& r : results)
        map.insert(r.id, r);
    s.setFocusResults(map);

    const PhotoGroupPtr current = model.currentGroup();
    // Close-ups are prepared only when the full image is loaded and this run gave a result for the
    // photo on screen.
    if (current && s.fullImage() && model.prepareCloseUpCrops) {
        const auto it = map.constFind(current->id());
        if (it != map.constEnd())
            model.prepareCloseUpCrops(current, *s.fullImage(), *it);
    }

    s.setIsAnalyzing(false);
    // The engine may return fewer results than it was given groups: 38 results for 40 groups read
    // as 38 of 40.
    s.setAnalysisProgress(int(results.size()));
    s.setAnalysisTotal(collectedCount);

    if (selectReviewFilter) {
        s.setFilter(WorkspaceFilter::review);
        s.setCurrentIndex(0);
        return;
    }
    // The filter is set before the list is counted, because displayItems() depends on it.
    s.setFilter(WorkspaceFilter::focus);
    const int count = s.focusFilterScore() ? int(model.displayItems().size()) : int(s.items().size());
    // Keeps the position inside the list: index 12 with 10 photos becomes 9. With no photos count
    // - 1 is -1, and the outer max gives 0.
    s.setCurrentIndex(std::max(0, std::min(s.currentIndex(), count - 1)));
}

} // namespace FocusAnalysisRun
