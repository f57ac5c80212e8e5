#include "workspace/CullingWorkspaceParts.h"

void installMediaTabsAndChips(CullingWorkspaceView& view) { (void)view; }
