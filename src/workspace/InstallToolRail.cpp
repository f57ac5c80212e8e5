/*
 * Leaves the view untouched; the cast only marks it used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installToolRail(CullingWorkspaceView& view) { (void)view; }
