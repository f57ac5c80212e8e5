// The analysis markers over the photo (face pins with their hover callout,
// subject boxes) and the strip's markers toggle. Markers are painted in the
// stage's coordinates, so they stay on the faces at either zoom; the pointer
// is hit-tested against the pins' squares as it moves.
#include "workspace/window/CullingWorkspaceParts.h"

#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/viewer/AnalysisMarkerLayout.h"
#include "workspace/viewer/AnalysisMarkerPainter.h"
#include "workspace/panels/CloseUpTexts.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolButton>

namespace {

// The result whose markers are on show, or none.
const BlurPhotoResult* shownResult(const CullingWorkspaceModel& model) {
    const CullingWorkspaceState& s = model.state();
    if (!s.showFocusBoxes())
        return nullptr;
    const PhotoGroupPtr g = model.currentGroup();
    if (!g)
        return nullptr;
    const auto it = s.focusResults().constFind(g->id());
    return it == s.focusResults().constEnd() ? nullptr : &*it;
}

// Follows the pointer over the viewer and keeps hoveredFaceID on the pin
// under it.
class MarkerHover : public QObject {
public:
    MarkerHover(CullingWorkspaceModel& model, WorkspaceViewer* viewer)
        : QObject(viewer), model_(&model), viewer_(viewer) {
        viewer->setMouseTracking(true);
        viewer->installEventFilter(this);
    }

    void track(const QPointF& viewerPoint) {
        std::optional<int> hit;
        if (const BlurPhotoResult* r = shownResult(*model_); r && CloseUpTexts::isFaceKind(r->focusKind)) {
            // The stage maps to the viewer by a zoom about its centre: invert it.
            const QPointF a = viewer_->stageToViewer(QPointF(0, 0));
            const QPointF b = viewer_->stageToViewer(QPointF(1, 1));
            const double sx = b.x() - a.x(), sy = b.y() - a.y();
            if (sx > 0 && sy > 0) {
                const QPointF stage((viewerPoint.x() - a.x()) / sx, (viewerPoint.y() - a.y()) / sy);
                std::optional<std::int64_t> hovered;
                if (model_->state().hoveredFaceID())
                    hovered = *model_->state().hoveredFaceID();
                if (auto id = AnalysisMarkers::faceMarkerAt(r->faceAssessments, viewer_->fittedRect(), stage, hovered))
                    hit = static_cast<int>(*id);
            }
        }
        model_->state().setHoveredFaceID(hit);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!model_) // the workspace is closing: its model went first
            return false;
        if (event->type() == QEvent::MouseMove)
            track(static_cast<QMouseEvent*>(event)->position());
        else if (event->type() == QEvent::Leave)
            model_->state().setHoveredFaceID(std::nullopt);
        return false;
    }

private:
    QPointer<CullingWorkspaceModel> model_;
    WorkspaceViewer* viewer_;
};

} // namespace

void installFaceMarkers(WorkspaceViewer* viewer, CullingWorkspaceModel& model) {
    viewer->addStageOverlay([&model](QPainter& painter, const QRectF& fitted) {
        if (const BlurPhotoResult* r = shownResult(model)) {
            std::optional<std::int64_t> hovered;
            if (model.state().hoveredFaceID())
                hovered = *model.state().hoveredFaceID();
            AnalysisMarkers::paintMarkers(painter, *r, fitted, hovered);
        }
    });
    new MarkerHover(model, viewer);

    auto* toggle = new QToolButton(viewer->stripTogglesPlace());
    toggle->setObjectName(QStringLiteral("markersToggle"));
    toggle->setAutoRaise(true);
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setIconSize(QSize(15, 15));
    toggle->setToolTip(QStringLiteral("Tampilkan/sembunyikan marker AI"));
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
    addToPlace(viewer->stripTogglesPlace(), toggle);
    QObject::connect(toggle, &QToolButton::clicked, toggle,
                     [&model] { model.state().setShowFocusBoxes(!model.state().showFocusBoxes()); });

    auto refresh = [toggle, viewer, &model] {
        const bool on = model.state().showFocusBoxes();
        toggle->setIcon(QIcon(AnalysisGlyphs::pixmap(on ? QStringLiteral("viewfinder.circle.fill")
                                                        : QStringLiteral("viewfinder.circle"),
                                                     15, on ? WorkspaceColors::purple() : WorkspaceColors::textSecondary(),
                                                     toggle->devicePixelRatioF())));
        viewer->update();
    };
    refresh();
    QObject::connect(&model.state(), &CullingWorkspaceState::fieldChanged, toggle,
                     [refresh, &model](CullingWorkspaceState::Field f) {
                         using F = CullingWorkspaceState::Field;
                         if (f == F::showFocusBoxes || f == F::hoveredFaceID || f == F::focusResults)
                             refresh();
                         // Markers of the photo just left take no hover with them.
                         if (f == F::currentIndex || (f == F::showFocusBoxes && !model.state().showFocusBoxes()))
                             model.state().setHoveredFaceID(std::nullopt);
                     });
}
