#pragma once
// A copy or move asked for from the culling workspace: the workspace closes
// first, and the window's options sheet follows a moment later, once the
// cover is gone, so the two never stand over each other.
#include "library/PhotoGroup.h"

class ContentView;

namespace WorkspaceTransfer {

constexpr double reopenDelay = 0.3;
void transfer(ContentView& window, const PhotoGroupList& groups, bool isMove);

} // namespace WorkspaceTransfer
