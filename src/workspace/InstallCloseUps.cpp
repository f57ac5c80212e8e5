/*
 * Leaves the view as it is; the cast only marks it used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installCloseUps(CullingWorkspaceView& view) { (void)view; }
