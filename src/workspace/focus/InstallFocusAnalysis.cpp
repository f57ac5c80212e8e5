// The focus button with its popover and the batch run's progress in the top
// bar; the batch run itself answers the model's runAutoAnalysis (the decision
// bar's button asks for the review filter).
#include "workspace/window/CullingWorkspaceParts.h"

#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/focus/FocusAnalysisRun.h"
#include "workspace/focus/FocusFilterActions.h"
#include "workspace/focus/FocusFilterPopover.h"
#include "workspace/window/OverlayFont.h"
#include "workspace/panels/ToolRailView.h"
#include "workspace/window/WorkspaceColors.h"
#include "ui/SpinnerWidget.h"
#include "ui/Symbols.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

// Both forms keep the 0.8px border and the padding; the plain one only makes the colours fully
// transparent. The button therefore keeps its size when the highlight comes and goes.
QString capsuleStyle(bool highlighted) {
    const QColor bg = highlighted ? WorkspaceColors::withOpacity(WorkspaceColors::purple(), 0.16) : QColor(0, 0, 0, 0);
    const QColor line = highlighted ? WorkspaceColors::withOpacity(WorkspaceColors::purple(), 0.34) : QColor(0, 0, 0, 0);
    auto rgba = [](const QColor& c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
    };
    return QStringLiteral("QToolButton { color: white; background: %1; border: 0.8px solid %2; border-radius: 12px;"
                          " padding: 5px 8px; }")
        .arg(rgba(bg), rgba(line));
}

} // namespace

// Builds the widgets under the given places, which own them, and ties them to the state. The
// handlers hold the model and its state by reference, so they must not run once the model is gone.
void installFocusAnalysis(const FocusAnalysisPlaces& places, CullingWorkspaceModel& model) {
    CullingWorkspaceState& state = model.state();

    auto* button = new QToolButton(places.button);
    button->setObjectName(QStringLiteral("focusButton"));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(Symbols::icon(QStringLiteral("scope"), Qt::white));
    button->setIconSize(QSize(12, 12));
    button->setFont(overlayFont(11, QFont::DemiBold));
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    addToPlace(places.button, button);
    QObject::connect(button, &QToolButton::clicked, button, [&model] { FocusFilterActions::pressFocusButton(model); });

    // The popover reads button->window() for its parent, so the button has to be in its place by
    // now. No handler here needs the pointer: the popover opens and closes itself from
    // showFocusPanel.
    auto* popover = new FocusFilterPopover(model, button);
    popover->setObjectName(QStringLiteral("focusPopover"));

    auto* progress = new QWidget(places.progress);
    progress->setObjectName(QStringLiteral("analysisProgress"));
    auto* row = new QHBoxLayout(progress);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    auto* spinner = new SpinnerWidget(14, progress, SpinnerWidget::Style::arc);
    spinner->setColor(Qt::white);
    row->addWidget(spinner);
    auto* counter = new QLabel(progress);
    counter->setObjectName(QStringLiteral("analysisProgressText"));
    QFont digits = overlayFont(10, QFont::Medium);
    counter->setFont(digits);
    counter->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(counter);
    addToPlace(places.progress, progress);

    // Copies the widget pointers but refers to the state. As state is itself a reference, the
    // lambda reaches the model's own object and stays valid after this function returns. With 3 of
    // 120 photos done the counter reads "Memeriksa fokus 3/120".
    auto refresh = [button, progress, counter, &state] {
        button->setText(FocusFilterActions::focusButtonTitle(state.focusFilterScore(), state.focusFilterMode()));
        button->setStyleSheet(capsuleStyle(state.filter() == WorkspaceFilter::focus));
        progress->setVisible(state.isAnalyzing());
        counter->setText(QStringLiteral("Memeriksa fokus ") + QString::number(state.analysisProgress()) +
                         QStringLiteral("/") + QString::number(state.analysisTotal()));
    };
    // Sets the first title, style and visibility, since the signal below tells of later changes
    // only.
    refresh();
    QObject::connect(&state, &CullingWorkspaceState::fieldChanged, button, [refresh](CullingWorkspaceState::Field f) {
        using F = CullingWorkspaceState::Field;
        // These are the six fields refresh reads; a new one read there has to be added here too,
        // or the bar shows an old value. With the button as context, the connection ends when the
        // button is destroyed.
        if (f == F::filter || f == F::focusFilterScore || f == F::focusFilterMode || f == F::isAnalyzing ||
            f == F::analysisProgress || f == F::analysisTotal)
            refresh();
    });

    // The rail's "Filter" opens the same panel, without changing the filter
    // or starting a run.
    if (places.rail)
        places.rail->setAction(ToolRailView::Button::filter, [&state] { state.setShowFocusPanel(true); });

    // The model stores this callback and the callback refers back to the model, so it holds a
    // reference and takes no ownership.
    model.runAutoAnalysis = [&model](bool selectReviewFilter) {
        FocusAnalysisRun::runAutoAnalysis(model, selectReviewFilter);
    };
}
