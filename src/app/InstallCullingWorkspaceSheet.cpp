// The culling workspace over the browser window: built from the window's
// groups on show and its selected id; flags and labels go back through the
// window's store of each group's folder. While it is open, the groups follow
// the window's list on show.
#include "app/SheetInstallers.h"
#include "app/WorkspaceTransfer.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "workspace/window/CullingWorkspaceView.h"

#include <QPointer>
#include <QTimer>
#include <memory>

namespace {

// Brings the workspace's groups in line with the window's list on show, at
// the next turn of the event loop, so a burst of changes costs one comparison.
class ItemsFollower {
public:
    void attach(ContentView& window, CullingWorkspaceView* view) {
        window_ = &window;
        view_ = view;
    }
    void schedule() {
        if (pending_ || !view_)
            return;
        pending_ = true;
        QTimer::singleShot(0, view_, [this] {
            pending_ = false;
            if (window_ && view_)
                view_->model().setItems(window_->controller().filteredItems());
        });
    }

private:
    QPointer<ContentView> window_;
    QPointer<CullingWorkspaceView> view_;
    bool pending_ = false;
};

} // namespace

void installCullingWorkspaceSheet(BrowserServices& services) {
    services.makeCullingWorkspace = [](ContentView& window, QWidget* parent) -> QDialog* {
        QPointer<ContentView> w(&window);
        QPointer<BrowserController> controller(&window.controller());
        auto follower = std::make_shared<ItemsFollower>();
        CullingWorkspaceInputs inputs;
        inputs.items = window.controller().filteredItems();
        inputs.initialSelectedID = window.state().selectedID();
        // A decision may move a group out of the window's filtered list.
        inputs.onSetFlag = [controller, follower](const PhotoGroupPtr& group, CullingFlag flag) {
            if (controller && group)
                controller->setFlag(flag, {group});
            follower->schedule();
        };
        inputs.onSetLabel = [controller, follower](const PhotoGroupPtr& group, int labelNumber) {
            if (controller && group)
                controller->setLabel(labelNumber, {group});
            follower->schedule();
        };
        inputs.onTransfer = [w](const PhotoGroupList& groups, bool isMove) {
            if (w)
                WorkspaceTransfer::transfer(*w, groups, isMove);
        };
        auto* view = new CullingWorkspaceView(std::move(inputs), CullingWorkspaceServices::shared(), parent);
        follower->attach(window, view);
        QObject::connect(&window.state(), &BrowserState::fieldChanged, view,
                         [follower](BrowserState::Field) { follower->schedule(); });
        return view;
    };
}
