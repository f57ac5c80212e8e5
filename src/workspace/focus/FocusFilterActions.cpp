/*
 * Turns the presses of the focus filter's controls into changes of the workspace state. Choosing
 * or clearing a score and choosing a mode all end in showFromStart(), so the focus filter is on
 * and the first photo is current. Pressing the focus button opens the panel and starts a run only
 * when there are no results yet.
 */
#include "workspace/focus/FocusFilterActions.h"

#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/focus/FocusAnalysisRun.h"

namespace FocusFilterActions {

QString focusButtonTitle(std::optional<int> score, FocusFilterMode mode) {
    if (!score)
        return QStringLiteral("Fokus");
    return QStringLiteral("Fokus ") + QString::number(*score) + QStringLiteral(" ") + FocusFilterModes::sign(mode);
}

std::array<int, 11> scoreCounts(const CullingWorkspaceState::ResultMap& results) {
    // Eleven slots let a score be its own index: a score of 7 counts in counts[7]. Slot 0 stays
    // zero, and scores outside 1 to 10 are not counted.
    std::array<int, 11> counts{};
    for (const BlurPhotoResult& r : results) {
        const int s = r.focusScore();
        if (s >= 1 && s <= 10)
            ++counts[size_t(s)];
    }
    return counts;
}

void pressFocusButton(CullingWorkspaceModel& model) {
    CullingWorkspaceState& s = model.state();
    s.setFilter(WorkspaceFilter::focus);
    s.setShowFocusPanel(true);
    if (s.focusResults().isEmpty())
        FocusAnalysisRun::runAutoAnalysis(model, false);
}

namespace {
void showFromStart(CullingWorkspaceState& s) {
    s.setFilter(WorkspaceFilter::focus);
    s.setCurrentIndex(0);
}
} // namespace

void chooseScore(CullingWorkspaceState& s, int score) {
    s.setFocusFilterScore(score);
    s.setFocusFilterMode(FocusFilterMode::exact);
    showFromStart(s);
}

void chooseMode(CullingWorkspaceState& s, FocusFilterMode mode) {
    s.setFocusFilterMode(mode);
    // A mode compares against a score, so one is filled in when none is chosen; a chosen score is
    // kept.
    if (!s.focusFilterScore())
        s.setFocusFilterScore(5);
    showFromStart(s);
}

void clearScore(CullingWorkspaceState& s) {
    s.setFocusFilterScore(std::nullopt);
    // The mode goes back to exact, so the next score does not inherit an old comparison.
    s.setFocusFilterMode(FocusFilterMode::exact);
    showFromStart(s);
}

bool modesEnabled(const CullingWorkspaceState& s) {
    return s.focusFilterScore().has_value() || !s.focusResults().isEmpty();
}

} // namespace FocusFilterActions
