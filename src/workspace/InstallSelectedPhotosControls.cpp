#include "workspace/CullingWorkspaceParts.h"

void installSelectedPhotosControls(CullingWorkspaceView& view) { (void)view; }
