#include "workspace/CullingWorkspaceParts.h"

void installPeople(CullingWorkspaceView& view) { (void)view; }
