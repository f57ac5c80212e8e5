#pragma once
// The parts of the workspace that fill its named places, each installed from
// a file of its own when the view is built. A part is handed only the places
// it fills (its one place, or the struct beside its install function) and the
// model, or just the state where that is all it reads; it adds its widgets to
// those places, wires them to the model and may fill the model's hand-off
// hooks. A place is an empty container with a zero-margin box layout.
class CullingWorkspaceModel;
class CullingWorkspaceState;
class QWidget;
class ToolRailView;
class WorkspaceViewer;

// Adds a part's widget to the box layout of its place.
void addToPlace(QWidget* place, QWidget* part);

// The filmstrip column.
void installFilmstrip(QWidget* column, CullingWorkspaceModel& model);

// The file-type tab row, the colour-label chips and the reset-labels button.
struct MediaTabsAndChipsPlaces {
    QWidget* tabRow = nullptr;
    QWidget* labelChips = nullptr;
    QWidget* resetLabels = nullptr;
    QWidget* alertParent = nullptr; // the reset alert opens over it
};
void installMediaTabsAndChips(const MediaTabsAndChipsPlaces& places, CullingWorkspaceModel& model);

// The count, Copy, Pindahkan and Cancel of the selected photos; the place
// itself shows only while anything is selected.
void installSelectedPhotosControls(QWidget* place, CullingWorkspaceModel& model);

// The crop panel and its frame and grid over the photo.
struct CropPanelPlaces {
    QWidget* panel = nullptr;
    WorkspaceViewer* viewer = nullptr;
};
void installCropPanel(const CropPanelPlaces& places, CullingWorkspaceState& state);

// The photo-details panel.
void installInspector(QWidget* panel, CullingWorkspaceModel& model);

// The vertical tool rail; the parts that own what its other buttons open
// are handed the rail it returns.
ToolRailView* installToolRail(QWidget* place, CullingWorkspaceState& state);

// The focus button with its popover, the batch run and its progress; the
// rail's "Filter".
struct FocusAnalysisPlaces {
    QWidget* button = nullptr;
    QWidget* progress = nullptr;
    ToolRailView* rail = nullptr;
};
void installFocusAnalysis(const FocusAnalysisPlaces& places, CullingWorkspaceModel& model);

// Face markers and focus boxes over the photo, and the strip's markers toggle.
void installFaceMarkers(WorkspaceViewer* viewer, CullingWorkspaceModel& model);

// The close-ups panel and the crops it shows, the strip's close-ups toggle
// and the rail's "Info".
struct CloseUpsPlaces {
    QWidget* panel = nullptr;
    WorkspaceViewer* viewer = nullptr;
    ToolRailView* rail = nullptr;
};
void installCloseUps(const CloseUpsPlaces& places, CullingWorkspaceModel& model);

// The people toggle with its popover and the face grouping.
void installPeople(QWidget* place, CullingWorkspaceModel& model);

// The Ship/Edit menu, the rail's "Export", the editor hand-off and the ship sheet.
struct EditorHandOffPlaces {
    QWidget* menu = nullptr;
    ToolRailView* rail = nullptr;
    QWidget* sheetParent = nullptr; // the ship sheet is window-modal over it
};
void installEditorHandOff(const EditorHandOffPlaces& places, CullingWorkspaceModel& model);

// The quick-guide card.
void installQuickGuide(QWidget* place, CullingWorkspaceState& state);
