#pragma once
// Which fields of the workspace's state feed the list of photos on show, so
// the parts that follow that list skip the many changes that do not (a cell
// scrolling by changes the filmstrip's maps several times a frame).
#include "workspace/model/CullingWorkspaceState.h"

inline bool feedsDisplayItems(CullingWorkspaceState::Field f) {
    using F = CullingWorkspaceState::Field;
    switch (f) {
    case F::items:
    case F::mediaItems:
    case F::mediaFilter:
    case F::filter:
    case F::activeLabelFilters:
    case F::focusResults:
    case F::focusFilterScore:
    case F::focusFilterMode:
    case F::includeUnscoredFocus:
    case F::selectedPersonID:
    case F::peopleClusters:
        return true;
    default:
        return false;
    }
}
