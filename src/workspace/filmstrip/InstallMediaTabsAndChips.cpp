// The file-type tab row, the colour-label chips and the reset-labels button
// with its alert.
#include "workspace/filmstrip/ColorChipsView.h"
#include "workspace/filmstrip/ColorLabelChips.h"
#include "workspace/model/CullingWorkspaceModel.h"
#include "workspace/window/CullingWorkspaceParts.h"
#include "workspace/model/DisplayFields.h"
#include "workspace/filmstrip/MediaTabsView.h"
#include "workspace/filmstrip/SelectedPhotosControls.h"
#include "workspace/window/ShownPhotosRefresh.h"

#include <QMessageBox>
#include <QPointer>

namespace {

// Joins the three controls to the workspace state: presses write to the state, and changes of the
// state come back through refresh() or presentAlert(). It is owned by the tabs.
class TabsAndChipsBinding : public QObject {
public:
    TabsAndChipsBinding(CullingWorkspaceModel& model, QWidget* alertParent, MediaTabsView* tabs, ColorChipsView* chips,
                        ResetLabelsButton* reset)
        : QObject(tabs), alertParent_(alertParent), model_(model), tabs_(tabs), chips_(chips), reset_(reset),
          shown_(model, [this] { refresh(); }) {
        tabs_->onChoose = [this](PhotoFileTypeFilter f) { model_.state().setMediaFilter(f); };
        // A changed label choice drops any other workspace filter and goes back to the first
        // photo, as the old index belonged to a differently filtered list.
        chips_->onToggle = [this](int label) {
            CullingWorkspaceState& s = model_.state();
            s.setActiveLabelFilters(ColorLabelChips::toggled(s.activeLabelFilters(), label));
            s.setFilter(WorkspaceFilter::all);
            s.setCurrentIndex(0);
        };
        // The press only raises a flag in the state. The alert opens from the field change below,
        // so raising the flag anywhere else opens the same alert.
        reset_->onPress = [this] { model_.state().setShowResetLabelsConfirmation(true); };
        using F = CullingWorkspaceState::Field;
        connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](F f) {
            if (f == F::showResetLabelsConfirmation)
                presentAlert();
        });
        shown_.follow(feedsDisplayItems);
        refresh();
    }

private:
    void refresh() {
        const CullingWorkspaceState& s = model_.state();
        tabs_->setFilter(s.mediaFilter());
        tabs_->setCount(static_cast<int>(model_.displayItems().size()));
        // The chips count the photos of the chosen file type before label filters apply. Counting
        // displayItems() instead would make a chip's number depend on which chips are active.
        const PhotoGroupList& source = s.mediaFilter() != PhotoFileTypeFilter::all ? s.mediaItems() : s.items();
        chips_->setCounts(ColorLabelChips::labelCounts(source));
        chips_->setActive(s.activeLabelFilters());
        // Looks at all items whatever tab is chosen, as does the count in the alert, so labels on
        // photos hidden by a tab still enable the button.
        reset_->setHasLabels(ColorLabelChips::labelledCount(s.items()) > 0);
    }

    // Runs on every change of the flag, also when it is lowered, hence the first test. The second
    // keeps a single box open at a time.
    void presentAlert() {
        CullingWorkspaceState& s = model_.state();
        if (!s.showResetLabelsConfirmation() || alert_)
            return;
        alert_ = makeResetLabelsAlert(alertParent_, ColorLabelChips::labelledCount(s.items()));
        // The box deletes itself when closed, which turns alert_ null and lets a later press open
        // a new one.
        alert_->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QMessageBox> box = alert_;
        connect(alert_, &QMessageBox::finished, this, [this, box] {
            // Only the button with the destructive role resets. "Batal", or closing the box
            // without a choice, leaves the labels alone.
            const bool reset = box && box->clickedButton() &&
                               box->buttonRole(box->clickedButton()) == QMessageBox::DestructiveRole;
            // Lowered on every outcome, otherwise the next press would set a flag that is already
            // up. The call comes back into presentAlert(), which returns because the flag is down.
            model_.state().setShowResetLabelsConfirmation(false);
            if (reset)
                model_.resetAllColorLabels();
        });
        // open() returns at once, so the answer is handled in the finished handler and not after
        // this line.
        alert_->open();
    }

    QPointer<QWidget> alertParent_;
    CullingWorkspaceModel& model_;
    MediaTabsView* tabs_;
    ColorChipsView* chips_;
    ResetLabelsButton* reset_;
    QPointer<QMessageBox> alert_;
    ShownPhotosRefresh shown_;
};

} // namespace

void installMediaTabsAndChips(const MediaTabsAndChipsPlaces& places, CullingWorkspaceModel& model) {
    auto* tabs = new MediaTabsView(places.tabRow);
    addToPlace(places.tabRow, tabs);
    auto* chips = new ColorChipsView(places.labelChips);
    addToPlace(places.labelChips, chips);
    auto* reset = new ResetLabelsButton(places.resetLabels);
    addToPlace(places.resetLabels, reset);
    // Parented to the tabs, which delete it; the chips and the button are reached through plain
    // pointers.
    new TabsAndChipsBinding(model, places.alertParent, tabs, chips, reset);
}
