// The grid's keys, taken through the window's key-down hook while neither
// the search field nor the culling workspace has the keyboard: arrows step,
// P / X / U decide, 0-7 label, Ctrl+A selects all on show, Ctrl+Shift+S
// opens smart culling, Space and Return open the workspace on the current
// item, Ctrl+E hands the selection to its applications. Decisions act on the
// selection (or the current item) and move on to the next group.
#include "browser/ContentView.h"
#include "browser/GridKeyCommands.h"

#include <QKeyEvent>

bool ContentView::handleKeyDownEvent(const QKeyEvent& event) {
    using GridKeyCommands::Action;
    BrowserController& c = *controller_;
    const GridKeyCommands::Command command = GridKeyCommands::command(event, c.selectedItem() != nullptr);
    switch (command.action) {
    case Action::passThrough:
        return false;
    case Action::showSmartCulling:
        c.state().setShowSmartCulling(true);
        return true;
    case Action::openInEditingApp:
        // Handled also when nothing is selected.
        c.openInEditingApp(c.selectedGroups());
        return true;
    case Action::openFullPreview:
        if (const PhotoGroupPtr current = c.selectedItem())
            c.openFullPreview(current);
        return true;
    case Action::selectAll:
        c.selectAllVisible();
        return true;
    case Action::moveLeft:
        c.moveSelection(-1);
        return true;
    case Action::moveRight:
        c.moveSelection(1);
        return true;
    case Action::pick:
        c.setFlag(CullingFlag::pick, c.selectedGroups());
        break;
    case Action::reject:
        c.setFlag(CullingFlag::reject, c.selectedGroups());
        break;
    case Action::undecided:
        c.setFlag(CullingFlag::none, c.selectedGroups());
        break;
    case Action::label:
        c.setLabel(command.labelNumber, c.selectedGroups());
        break;
    }
    if (command.moveOnAfter)
        c.moveSelection(1);
    return true;
}
