// The file-type tab row, the colour-label chips and the reset-labels button
// with its alert.
#include "workspace/ColorChipsView.h"
#include "workspace/ColorLabelChips.h"
#include "workspace/CullingWorkspaceParts.h"
#include "workspace/CullingWorkspaceView.h"
#include "workspace/DisplayFields.h"
#include "workspace/MediaTabsView.h"
#include "workspace/SelectedPhotosControls.h"

#include <QBoxLayout>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// Ties the three widgets to the model: their callbacks write to the state, and the state's signals
// bring the new values back through refresh. It belongs to the tabs; chips and reset have other
// parents and must live as long as it does.
class TabsAndChipsBinding : public QObject {
public:
    TabsAndChipsBinding(CullingWorkspaceView& view, MediaTabsView* tabs, ColorChipsView* chips, ResetLabelsButton* reset)
        : QObject(tabs), view_(&view), model_(view.model()), tabs_(tabs), chips_(chips), reset_(reset) {
        tabs_->onChoose = [this](PhotoFileTypeFilter f) { model_.state().setMediaFilter(f); };
        chips_->onToggle = [this](int label) {
            CullingWorkspaceState& s = model_.state();
            s.setActiveLabelFilters(ColorLabelChips::toggled(s.activeLabelFilters(), label));
            // A chip also lifts the other filter and goes back to the first photo, because an
            // index of 40 means nothing in a list cut down to 5.
            s.setFilter(WorkspaceFilter::all);
            s.setCurrentIndex(0);
        };
        // The press only raises the flag. The alert opens from fieldChanged, so raising the flag
        // elsewhere opens it too.
        reset_->onPress = [this] { model_.state().setShowResetLabelsConfirmation(true); };
        using F = CullingWorkspaceState::Field;
        connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](F f) {
            if (f == F::showResetLabelsConfirmation)
                presentAlert();
            else if (feedsDisplayItems(f))
                refresh();
        });
        // Collects a run of displayItemsChanged into one refresh on the next turn of the event
        // loop.
        pending_.setSingleShot(true);
        pending_.setInterval(0);
        connect(&pending_, &QTimer::timeout, this, [this] { refresh(); });
        // Labels change on the groups themselves.
        connect(&model_, &CullingWorkspaceModel::displayItemsChanged, this, [this] { pending_.start(); });
        refresh();
    }

private:
    void refresh() {
        const CullingWorkspaceState& s = model_.state();
        tabs_->setFilter(s.mediaFilter());
        tabs_->setCount(static_cast<int>(model_.displayItems().size()));
        // Counted before the label filter, so choosing one chip doesn't bring the others' counts
        // to zero. The reset button looks at items() whatever file kind is chosen.
        const PhotoGroupList& source = s.mediaFilter() != PhotoFileTypeFilter::all ? s.mediaItems() : s.items();
        chips_->setCounts(ColorLabelChips::labelCounts(source));
        chips_->setActive(s.activeLabelFilters());
        reset_->setHasLabels(ColorLabelChips::labelledCount(s.items()) > 0);
    }

    void presentAlert() {
        CullingWorkspaceState& s = model_.state();
        // The flag's fall comes through here as well and must not open anything; alert_ guards
        // against a second box while one is open.
        if (!s.showResetLabelsConfirmation() || alert_)
            return;
        alert_ = makeResetLabelsAlert(view_, ColorLabelChips::labelledCount(s.items()));
        // The box deletes itself on closing, which empties alert_ and lets the next request
        // through.
        alert_->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMessageBox> box = alert_;
        connect(alert_, &QMessageBox::finished, this, [this, box] {
            // Only the destructive button counts as a yes. Any other way out, or no clicked
            // button, leaves the labels alone.
            const bool reset = box && box->clickedButton() &&
                               box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
            model_.state().setShowResetLabelsConfirmation(false);
            if (reset)
                model_.resetAllColorLabels();
        });
        // open() returns at once; the answer arrives in the handler above.
        alert_->open();
    }

    QPointer<CullingWorkspaceView> view_;
    CullingWorkspaceModel& model_;
    MediaTabsView* tabs_;
    ColorChipsView* chips_;
    ResetLabelsButton* reset_;
    QPointer<QMessageBox> alert_;
    QTimer pending_;
};

} // namespace

void installMediaTabsAndChips(CullingWorkspaceView& view) {
    auto* tabs = new MediaTabsView(view.mediaTabRow());
    CullingWorkspaceView::placeLayout(view.mediaTabRow())->addWidget(tabs);
    auto* chips = new ColorChipsView(view.labelChipsPlace());
    CullingWorkspaceView::placeLayout(view.labelChipsPlace())->addWidget(chips);
    auto* reset = new ResetLabelsButton(view.resetLabelsPlace());
    CullingWorkspaceView::placeLayout(view.resetLabelsPlace())->addWidget(reset);
    new TabsAndChipsBinding(view, tabs, chips, reset);
}
