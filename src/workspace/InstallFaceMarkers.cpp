/*
 * Adds nothing to the view and only marks the parameter used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installFaceMarkers(CullingWorkspaceView& view) { (void)view; }
