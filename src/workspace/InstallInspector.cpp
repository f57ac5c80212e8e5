#include "workspace/CullingWorkspaceParts.h"

void installInspector(CullingWorkspaceView& view) { (void)view; }
