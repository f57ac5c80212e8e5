#pragma once
// What the focus button and the focus panel's controls do to the workspace
// state, apart from their widgets.
#include "workspace/model/CullingWorkspaceState.h"

#include <array>

class CullingWorkspaceModel;

namespace FocusFilterActions {

// "Fokus", or "Fokus 7 ↑" with a chosen score and its comparison's sign.
QString focusButtonTitle(std::optional<int> score, FocusFilterMode mode);
// How many results have each focus score (index 1...10; 0 unused).
std::array<int, 11> scoreCounts(const CullingWorkspaceState::ResultMap& results);

// The focus button: the focus filter, the panel open, and a run (without the
// review filter) when there are no results yet.
void pressFocusButton(CullingWorkspaceModel& model);
// A score row: that score, compared exactly.
void chooseScore(CullingWorkspaceState& state, int score);
// A comparison button; with no score chosen yet, score 5.
void chooseMode(CullingWorkspaceState& state, FocusFilterMode mode);
// "CLEAR": no score, exact, still on the focus filter.
void clearScore(CullingWorkspaceState& state);
// The comparison buttons work once a score is chosen or results exist.
bool modesEnabled(const CullingWorkspaceState& state);

} // namespace FocusFilterActions
