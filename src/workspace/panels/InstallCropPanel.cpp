// The crop and composition panel, and the frame and thirds grid it asks the
// viewer to draw over the photo.
#include "workspace/panels/CropComposition.h"
#include "workspace/panels/CropCompositionPanel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/CullingWorkspaceState.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QPointer>

// Choices make a round trip: the panel's hooks write to the state, and the state's change signal
// sets the panel and repaints the viewer. A change made elsewhere therefore shows here too. The
// state must outlive the panel and the viewer.
void installCropPanel(const CropPanelPlaces& places, CullingWorkspaceState& state) {
    auto* panel = new CropCompositionPanel(places.panel);
    addToPlace(places.panel, panel);
    panel->onChooseAspect = [&state](const QString& name) { state.setCropAspect(name); };
    panel->onToggleGrid = [&state](bool on) { state.setShowCompositionGrid(on); };
    panel->onClose = [&state] { state.setShowCropPanel(false); };
    panel->setAspect(state.cropAspect());
    panel->setShowGrid(state.showCompositionGrid());

    // The connection below lives as long as the panel, not the viewer, so the pointer must turn
    // null if the viewer goes first.
    QPointer<WorkspaceViewer> viewer = places.viewer;
    // The overlay reads the state at each paint; a change needs only a repaint, not a new overlay.
    viewer->addStageOverlay([&state](QPainter& painter, const QRectF& fitted) {
        CropComposition::paintOverlays(painter, fitted, state.showCompositionGrid(), state.cropAspect());
    });
    QObject::connect(&state, &CullingWorkspaceState::fieldChanged, panel, [&state, panel, viewer](auto field) {
        using F = CullingWorkspaceState::Field;
        if (field != F::cropAspect && field != F::showCompositionGrid)
            return;
        panel->setAspect(state.cropAspect());
        panel->setShowGrid(state.showCompositionGrid());
        if (viewer)
            viewer->update();
    });
}
