/*
 * Closes the culling workspace and then, after a delay, opens the move or copy options for the
 * same groups.
 */
#include "app/WorkspaceTransfer.h"

#include "browser/BrowserState.h"
#include "browser/ContentView.h"
#include "platform/core/Dispatch.h"

#include <QPointer>

namespace WorkspaceTransfer {

void transfer(ContentView& window, const PhotoGroupList& groups, bool isMove) {
    window.state().setShowCullingWorkspace(false);
    QPointer<ContentView> guard(&window);
    // The block holds its own copy of groups, and guard turns null if the window is destroyed
    // during the wait.
    Dispatch::onMainAfter(reopenDelay, [guard, groups, isMove] {
        if (guard)
            guard->controller().presentMoveOptions(groups, isMove);
    });
}

} // namespace WorkspaceTransfer
