#include "workspace/CullingWorkspaceParts.h"

void installQuickGuide(CullingWorkspaceView& view) { (void)view; }
