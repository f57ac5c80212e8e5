#pragma once
// The parts of the workspace that fill its named places, each installed from
// a file of its own when the view is built. An install function adds its
// widgets to the places of the view (CullingWorkspaceView's accessors), wires
// them to the model and may fill the model's hand-off hooks.
class CullingWorkspaceView;

// The filmstrip column.
void installFilmstrip(CullingWorkspaceView& view);
// The file-type tab row, the colour-label chips and the reset-labels button.
void installMediaTabsAndChips(CullingWorkspaceView& view);
// The count, Copy, Pindahkan and Cancel of the selected photos.
void installSelectedPhotosControls(CullingWorkspaceView& view);
// The crop panel and its frame and grid over the photo.
void installCropPanel(CullingWorkspaceView& view);
// The photo-details panel.
void installInspector(CullingWorkspaceView& view);
// The vertical tool rail.
void installToolRail(CullingWorkspaceView& view);
// The focus button with its popover, the batch run and its progress.
void installFocusAnalysis(CullingWorkspaceView& view);
// Face markers and focus boxes over the photo.
void installFaceMarkers(CullingWorkspaceView& view);
// The close-ups panel and the crops it shows.
void installCloseUps(CullingWorkspaceView& view);
// The people toggle with its popover and the face grouping.
void installPeople(CullingWorkspaceView& view);
// The Ship/Edit menu, the editor hand-off and the ship sheet.
void installEditorHandOff(CullingWorkspaceView& view);
// The quick-guide card.
void installQuickGuide(CullingWorkspaceView& view);

// All of the above, in this order.
void installCullingWorkspaceParts(CullingWorkspaceView& view);
