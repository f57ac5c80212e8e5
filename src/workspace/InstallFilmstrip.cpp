/*
 * Returns without touching the view, which is only marked as used.
 */
#include "workspace/CullingWorkspaceParts.h"

void installFilmstrip(CullingWorkspaceView& view) { (void)view; }
