// Click selection with Shift ranges and Ctrl toggles, and the groups that
// commands act on. The modifiers come from the click itself.
#include "browser/BrowserServices.h"
#include "browser/ContentView.h"
#include "browser/PhotoGridView.h"

#include <QApplication>
#include <algorithm>

namespace {

// A linear search; nullopt means the id is not in the list, which is how a selection anchor hidden
// by the current filter is noticed.
std::optional<size_t> positionOf(const PhotoGroupList& list, const QString& id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const PhotoGroupPtr& g) { return g->id() == id; });
    if (it == list.end())
        return std::nullopt;
    return static_cast<size_t>(it - list.begin());
}

} // namespace

// The old holder is cleared only when it sits in this window: isAncestorOf does not look into
// child windows, so a field in an open dialog is not cleared here.
void ContentView::giveUpTextFocus() {
    // The search field gives up the keyboard; the grid takes it.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != grid_ && window()->isAncestorOf(focus))
        focus->clearFocus();
    grid_->setFocus(Qt::OtherFocusReason);
    state_->setGridIsFocused(true);
}

void ContentView::selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers) {
    if (const auto& mark = BrowserServices::shared().mark)
        mark(QStringLiteral("Selecting ") + group->displayName());
    BrowserState& s = *state_;
    const QString id = group->id();
    bool done = false;
    // A range needs an anchor, and both ends must be on show. Otherwise the click falls through to
    // the Ctrl toggle if Ctrl is held, or else to a plain single selection.
    if (modifiers.testFlag(Qt::ShiftModifier) && s.selectionAnchorID()) {
        const PhotoGroupList& shown = filteredItems();
        const auto anchor = positionOf(shown, *s.selectionAnchorID());
        const auto clicked = positionOf(shown, id);
        if (anchor && clicked) {
            // The click may lie before the anchor: anchor at 7 and click at 3 select positions 3
            // to 7, five groups.
            const size_t from = std::min(*anchor, *clicked);
            const size_t to = std::max(*anchor, *clicked);
            QSet<QString> range;
            range.reserve(static_cast<qsizetype>(to - from + 1));
            for (size_t i = from; i <= to; ++i)
                range.insert(shown[i]->id());
            // The range replaces the earlier selection. The anchor is left alone, so a further
            // Shift click spans from the same starting point.
            s.setSelectedIDs(range);
            s.setSelectedID(id);
            done = true;
        }
    }
    if (!done && modifiers.testFlag(Qt::ControlModifier)) {
        QSet<QString> ids = s.selectedIDs();
        // remove returns false when the id was not selected, and only then is it inserted, which
        // makes the click a toggle.
        if (!ids.remove(id))
            ids.insert(id);
        s.setSelectedIDs(ids);
        // The clicked group becomes the current item and the next anchor even when the toggle has
        // just taken it out of the selection.
        s.setSelectedID(id);
        s.setSelectionAnchorID(id);
        done = true;
    }
    if (!done)
        selectSingle(id);
    giveUpTextFocus();
}

// The result follows the order of the grid, not the order of the clicks, and leaves out selected
// ids that the filter hides.
PhotoGroupList ContentView::selectedGroups() const {
    const QSet<QString>& ids = state_->selectedIDs();
    PhotoGroupList result;
    if (!ids.isEmpty()) {
        for (const PhotoGroupPtr& g : filteredItems()) {
            if (ids.contains(g->id()))
                result.push_back(g);
        }
    }
    // With no selected group on show, commands act on the current item; the list stays empty when
    // there is none either.
    if (result.empty()) {
        if (PhotoGroupPtr current = selectedItem())
            result.push_back(std::move(current));
    }
    return result;
}

PhotoGroupList ContentView::contextGroups(const PhotoGroupPtr& clicked) const {
    if (state_->selectedIDs().contains(clicked->id()))
        return selectedGroups();
    return {clicked};
}
