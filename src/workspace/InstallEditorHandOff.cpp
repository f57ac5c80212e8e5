/*
 * Adds nothing to the view; the cast keeps the parameter used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installEditorHandOff(CullingWorkspaceView& view) { (void)view; }
