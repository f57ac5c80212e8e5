// The keyboard focus between the grid and the window's text fields: a click
// or a selection gives the keyboard to the grid.
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"

#include <QApplication>

void ContentView::selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers) {
    controller_->selectItem(group, modifiers);
    giveUpTextFocus();
}

void ContentView::giveUpTextFocus() {
    // The search field gives up the keyboard; the grid takes it.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid_ && window()->isAncestorOf(focus))
        focus->clearFocus();
    grid_->setFocus(Qt::OtherFocusReason);
    state().setGridIsFocused(true);
}

void ContentView::focusGrid() {
    // A text field that held the keyboard gives it up to the grid.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid_)
        focus->clearFocus();
    grid_->setFocus(Qt::OtherFocusReason);
}
