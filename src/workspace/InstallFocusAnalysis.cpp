/*
 * Does nothing with the view beyond marking the parameter as used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installFocusAnalysis(CullingWorkspaceView& view) { (void)view; }
