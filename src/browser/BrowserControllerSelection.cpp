// Selection: single, Shift ranges and Ctrl toggles (the modifiers come from
// the click itself), all on show, by colour, stepping, and the groups that
// commands act on.
#include "browser/BrowserController.h"

#include <algorithm>

namespace {

// Turns clicks, key steps and commands into three linked pieces of state: the current group, the
// set of selected ids and the anchor from which a Shift range grows. Ranges, steps and bulk
// selections follow the order of filteredItems, so they cover only what is on show. selectSingle
// is the common end of plain clicks and steps and sets all three together. Commands read the
// result back through selectedGroups or contextGroups.
std::optional<size_t> positionOf(const PhotoGroupList& list, const QString& id) {
    const auto it = std::find_if(list.begin(), list.end(), [&](const PhotoGroupPtr& g) { return g->id() == id; });
    if (it == list.end())
        return std::nullopt;
    return static_cast<size_t>(it - list.begin());
}

} // namespace

// An empty id clears all three fields and leaves the keyboard where it is; only a real selection
// asks for the grid's focus.
void BrowserController::selectSingle(const std::optional<QString>& id) {
    BrowserState& s = *state_;
    if (!id) {
        s.setSelectedID(std::nullopt);
        s.setSelectedIDs({});
        s.setSelectionAnchorID(std::nullopt);
        return;
    }
    s.setSelectedID(id);
    s.setSelectedIDs({*id});
    s.setSelectionAnchorID(id);
    // Giving up the text focus: the grid takes the keyboard.
    emit gridFocusWanted();
    s.setGridIsFocused(true);
}

void BrowserController::selectItem(const PhotoGroupPtr& group, Qt::KeyboardModifiers modifiers) {
    mark(QStringLiteral("Selecting ") + group->displayName());
    BrowserState& s = *state_;
    const QString id = group->id();
    if (modifiers.testFlag(Qt::ShiftModifier) && s.selectionAnchorID()) {
        const PhotoGroupList& shown = filteredItems();
        // Either position can be missing, for instance when a filter hides the anchor; the click
        // is then handled as a Ctrl or plain click.
        const auto anchor = positionOf(shown, *s.selectionAnchorID());
        const auto clicked = positionOf(shown, id);
        if (anchor && clicked) {
            // The anchor may lie after the click: anchor 7 and click 3 give 3 to 7, five groups
            // with both ends included.
            const size_t from = std::min(*anchor, *clicked);
            const size_t to = std::max(*anchor, *clicked);
            QSet<QString> range;
            range.reserve(static_cast<qsizetype>(to - from + 1));
            for (size_t i = from; i <= to; ++i)
                range.insert(shown[i]->id());
            // The anchor is left alone, so the next Shift click measures from the same place:
            // anchor 3, click 7, then click 5 leaves 3 to 5.
            s.setSelectedIDs(range);
            s.setSelectedID(id);
            return;
        }
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        QSet<QString> ids = s.selectedIDs();
        // The removal reports whether the id was there, so one call both tests and toggles.
        if (!ids.remove(id))
            ids.insert(id);
        s.setSelectedIDs(ids);
        s.setSelectedID(id);
        s.setSelectionAnchorID(id);
        return;
    }
    selectSingle(id);
}

void BrowserController::selectAllVisible() {
    const PhotoGroupList& shown = filteredItems();
    if (shown.empty())
        return;
    QSet<QString> ids;
    ids.reserve(static_cast<qsizetype>(shown.size()));
    bool keepCurrent = false;
    for (const PhotoGroupPtr& g : shown) {
        ids.insert(g->id());
        if (state_->selectedID() == g->id())
            keepCurrent = true;
    }
    // Taken before the setters run, since the list is a reference into the cache.
    const QString first = shown.front()->id();
    state_->setSelectedIDs(ids);
    if (!keepCurrent)
        state_->setSelectedID(first);
}

void BrowserController::moveSelection(int offset) {
    // A copy, unlike the reference elsewhere, so the iterator stays valid whatever happens to the
    // cache.
    const PhotoGroupList shown = filteredItems();
    if (shown.empty())
        return;
    const auto& current = state_->selectedID();
    const auto it = current ? std::find_if(shown.begin(), shown.end(),
                                           [&](const PhotoGroupPtr& g) { return g->id() == *current; })
                            : shown.end();
    if (it == shown.end()) {
        selectSingle(shown.front()->id());
        return;
    }
    // Signed arithmetic lets a step before the start show as negative: position 0 with offset -1
    // gives -1 and the selection stays put. Steps do not wrap round.
    const long long target = static_cast<long long>(it - shown.begin()) + offset;
    if (target < 0 || target >= static_cast<long long>(shown.size()))
        return;
    selectSingle(shown[static_cast<size_t>(target)]->id());
}

// Label 0 counts as uncoloured, 1 and above as coloured. When nothing matches, the selection,
// current group and anchor all end up empty.
void BrowserController::selectAllMatchingColors(bool colored) {
    BrowserState& s = *state_;
    QSet<QString> ids;
    std::optional<QString> first;
    for (const PhotoGroupPtr& group : filteredItems()) {
        const bool hasColour = group->labelNumber() >= 1;
        if (hasColour != colored)
            continue;
        ids.insert(group->id());
        if (!first)
            first = group->id();
    }
    s.setSelectedIDs(ids);
    s.setSelectedID(first);
    s.setSelectionAnchorID(first);
    // A text field that held the keyboard gives it up to the grid.
    emit gridFocusWanted();
    s.setGridIsFocused(true);
}

PhotoGroupList BrowserController::selectedGroups() const {
    const QSet<QString>& ids = state_->selectedIDs();
    PhotoGroupList result;
    if (!ids.isEmpty()) {
        for (const PhotoGroupPtr& g : filteredItems()) {
            if (ids.contains(g->id()))
                result.push_back(g);
        }
    }
    // Reached with no ids, or with every selected id filtered out. The current group is looked up
    // among all items, so it can be returned even when the filter hides it.
    if (result.empty()) {
        if (PhotoGroupPtr current = selectedItem())
            result.push_back(std::move(current));
    }
    return result;
}

// A click outside the selection acts on that group alone and leaves the selection unchanged.
PhotoGroupList BrowserController::contextGroups(const PhotoGroupPtr& clicked) const {
    if (state_->selectedIDs().contains(clicked->id()))
        return selectedGroups();
    return {clicked};
}
