/*
 * Leaves the view unchanged; the cast just marks the parameter used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installCropPanel(CullingWorkspaceView& view) { (void)view; }
