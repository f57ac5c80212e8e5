// The close-ups panel beside the viewer, the crops it shows, and the strip's
// close-ups toggle.
#include "workspace/window/CullingWorkspaceParts.h"

#include "workspace/viewer/AnalysisGlyphs.h"
#include "workspace/panels/CloseUpsActions.h"
#include "workspace/panels/CloseUpsPanel.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/window/WorkspaceColors.h"
#include "workspace/viewer/WorkspaceViewer.h"

#include <QToolButton>

// The panel and the toggle are created as children of their places, while the lambdas hold the
// model by reference, so the model must outlive both widgets. Clicks only call toggleCloseUps; the
// look follows when the state reports the change.
void installCloseUps(const CloseUpsPlaces& places, CullingWorkspaceModel& model) {
    auto* panel = new CloseUpsPanel(places.panel);
    addToPlace(places.panel, panel);
    // The hook on the model and the free function share a name. Inside the lambda the name means
    // the free function, which takes the model first and then the same three values.
    model.prepareCloseUpCrops = [&model](const PhotoGroupPtr& group, const QImage& image, const BlurPhotoResult& result) {
        prepareCloseUpCrops(model, group, image, result);
    };

    WorkspaceViewer* viewer = places.viewer;
    auto* toggle = new QToolButton(viewer->stripTogglesPlace());
    toggle->setObjectName(QStringLiteral("closeUpsToggle"));
    toggle->setAutoRaise(true);
    // A click must not move keyboard focus to the toggle; keys keep going to the widget that had
    // focus before.
    toggle->setFocusPolicy(Qt::NoFocus);
    toggle->setIconSize(QSize(15, 15));
    toggle->setToolTip(QStringLiteral("Tampilkan/sembunyikan Close-ups"));
    toggle->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; padding: 2px; }"));
    addToPlace(viewer->stripTogglesPlace(), toggle);
    QObject::connect(toggle, &QToolButton::clicked, toggle, [&model] { toggleCloseUps(model); });
    // The rail's "Info" is the same toggle.
    if (places.rail)
        places.rail->setAction(ToolRailView::Button::closeUps, [&model] { toggleCloseUps(model); });

    // Recomputes the icon and the panel's content from the state each time, so running it twice
    // for one change does no harm. The widget pointers are captured by value because the lambda
    // outlives this function.
    auto refresh = [panel, toggle, &model] {
        const CullingWorkspaceState& s = model.state();
        const bool on = s.showCloseUps();
        toggle->setIcon(QIcon(AnalysisGlyphs::pixmap(on ? QStringLiteral("person.crop.square.fill")
                                                        : QStringLiteral("person.crop.square"),
                                                     15, on ? WorkspaceColors::purple() : WorkspaceColors::textSecondary(),
                                                     toggle->devicePixelRatioF())));
        const PhotoGroupPtr g = model.currentGroup();
        // Stays null when there is no current photo or when the photo has no entry in the results,
        // so the panel can tell "not analysed" from a result.
        const BlurPhotoResult* result = nullptr;
        if (g) {
            const auto it = s.focusResults().constFind(g->id());
            if (it != s.focusResults().constEnd())
                result = &*it;
        }
        panel->setContent(g != nullptr, s.fullImage().has_value(), result, s.closeUpCrops());
    };
    // Fills the panel once by hand, since the signals below report only later changes.
    refresh();
    QObject::connect(&model.state(), &CullingWorkspaceState::fieldChanged, panel, [refresh](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        // refresh reads the close-ups switch, results, crops and full image directly. The index,
        // item and filter fields are here because they bear on which photo currentGroup gives. A
        // new field read by refresh needs its own case.
        switch (f) {
        case F::showCloseUps:
        case F::focusResults:
        case F::closeUpCrops:
        case F::currentIndex:
        case F::fullImage:
        case F::items:
        case F::mediaItems:
        case F::filter:
        case F::mediaFilter:
        case F::activeLabelFilters:
        case F::focusFilterScore:
        case F::focusFilterMode:
        case F::includeUnscoredFocus:
            refresh();
            break;
        default:
            break;
        }
    });
    // The current photo is also followed through the model's own signal, in addition to the
    // state's fields.
    QObject::connect(&model, &CullingWorkspaceModel::currentChanged, panel, refresh);
}
