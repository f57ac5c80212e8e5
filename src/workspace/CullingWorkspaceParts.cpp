/*
 * Passes one view through each part's installer in turn, so a later installer meets whatever the
 * earlier ones added to it.
 */
#include "workspace/CullingWorkspaceParts.h"

void installCullingWorkspaceParts(CullingWorkspaceView& view) {
    installFilmstrip(view);
    installMediaTabsAndChips(view);
    installSelectedPhotosControls(view);
    installCropPanel(view);
    installInspector(view);
    installToolRail(view);
    installFocusAnalysis(view);
    installFaceMarkers(view);
    installCloseUps(view);
    installPeople(view);
    installEditorHandOff(view);
    installQuickGuide(view);
}
