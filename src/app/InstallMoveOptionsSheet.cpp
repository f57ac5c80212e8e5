// The copy/move options over the window: built from the groups and the kind
// the window stored, its two answers wired back to the window.
#include "app/SheetInstallers.h"
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "fileops/ui/MoveOptionsView.h"
#include "platform/core/Dispatch.h"

#include <QPointer>

void installMoveOptionsSheet(BrowserServices& services) {
    services.makeMoveOptionsSheet = [](ContentView& window, QWidget* parent) -> QDialog* {
        QPointer<ContentView> self(&window);
        auto onCancel = [self] {
            if (!self)
                return;
            self->state().setShowMoveOptions(false);
            self->state().setMoveOptionGroups({});
        };
        auto onTransfer = [self](const MoveOptions& options) {
            if (!self)
                return;
            BrowserState& s = self->state();
            s.setShowMoveOptions(false);
            const PhotoGroupList groups = s.moveOptionGroups();
            const bool move = s.transferIsMove();
            s.setMoveOptionGroups({});
            // Once the sheet has gone, so the folder chooser is the only panel.
            Dispatch::onMain([self, groups, options, move] {
                if (self)
                    self->controller().performTransfer(groups, options, move);
            });
        };
        return new MoveOptionsView(window.state().moveOptionGroups(), window.state().transferIsMove(),
                                   std::move(onCancel), std::move(onTransfer), parent);
    };
}
