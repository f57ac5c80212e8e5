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
    const GridKeyCommands::Command command = GridKeyCommands::command(event, selectedItem() != nullptr);
    switch (command.action) {
    case Action::passThrough:
        return false;
    case Action::showSmartCulling:
        state_->setShowSmartCulling(true);
        return true;
    case Action::openInEditingApp:
        // Handled also when nothing is selected.
        openInEditingApp(selectedGroups());
        return true;
    case Action::openFullPreview:
        if (const PhotoGroupPtr current = selectedItem())
            openFullPreview(current);
        return true;
    case Action::selectAll:
        selectAllVisible();
        return true;
    case Action::moveLeft:
        moveSelection(-1);
        return true;
    case Action::moveRight:
        moveSelection(1);
        return true;
    case Action::pick:
        setFlag(CullingFlag::pick, selectedGroups());
        break;
    case Action::reject:
        setFlag(CullingFlag::reject, selectedGroups());
        break;
    case Action::undecided:
        setFlag(CullingFlag::none, selectedGroups());
        break;
    case Action::label:
        setLabel(command.labelNumber, selectedGroups());
        break;
    }
    if (command.moveOnAfter)
        moveSelection(1);
    return true;
}
