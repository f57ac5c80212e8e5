// The photo-details panel, rebuilt from the workspace while it is open.
#include "workspace/CullingWorkspaceParts.h"
#include "workspace/CullingWorkspaceView.h"
#include "workspace/DisplayFields.h"
#include "workspace/InspectorPanel.h"

#include <QBoxLayout>
#include <QTimer>

namespace {

// Feeds the panel from the model and takes flag presses back. It is a child of the panel and dies
// with it; the model is held by reference and must outlive both.
class InspectorBinding : public QObject {
public:
    InspectorBinding(CullingWorkspaceModel& model, InspectorPanel* panel) : QObject(panel), model_(model), panel_(panel) {
        panel_->onSetFlag = [this](CullingFlag flag) {
            // Without a current photo the press is dropped.
            if (const PhotoGroupPtr g = model_.currentGroup())
                model_.setViewFlag(g, flag);
        };
        connect(&model_.state(), &CullingWorkspaceState::fieldChanged, this, [this](CullingWorkspaceState::Field f) {
            using F = CullingWorkspaceState::Field;
            if (f == F::showInfo || f == F::currentIndex || f == F::exif || feedsDisplayItems(f))
                pending_.start();
        });
        // The flag of the photo on screen changes on the group itself.
        connect(&model_, &CullingWorkspaceModel::displayItemsChanged, this, [this] { pending_.start(); });
        connect(&model_, &CullingWorkspaceModel::currentChanged, this, [this] { pending_.start(); });
        // Each start() restarts the timer, so a burst of changes, say a new index and then its
        // EXIF, ends in one refresh once the event loop runs again.
        pending_.setSingleShot(true);
        pending_.setInterval(0);
        connect(&pending_, &QTimer::timeout, this, [this] { refresh(); });
        refresh();
    }

private:
    void refresh() {
        const CullingWorkspaceState& s = model_.state();
        // A closed panel isn't updated. Opening it changes showInfo, which starts pending_ and
        // catches up.
        if (!s.showInfo())
            return;
        InspectorInput in;
        in.group = model_.currentGroup();
        in.currentIndex = s.currentIndex();
        in.count = static_cast<int>(model_.displayItems().size());
        // With no group, result and EXIF keep their defaults, so nothing of an earlier photo stays
        // on show.
        if (in.group) {
            if (const auto found = s.focusResults().constFind(in.group->id()); found != s.focusResults().constEnd())
                in.result = *found;
            in.exif = s.exif();
        }
        panel_->setInput(in);
    }

    CullingWorkspaceModel& model_;
    InspectorPanel* panel_;
    QTimer pending_;
};

} // namespace

void installInspector(CullingWorkspaceView& view) {
    auto* panel = new InspectorPanel(view.inspectorPanel());
    CullingWorkspaceView::placeLayout(view.inspectorPanel())->addWidget(panel);
    // Not lost: the panel is its parent and deletes it.
    new InspectorBinding(view.model(), panel);
}
