#pragma once
// The seven colour-label chips: how many groups of the tab's source list
// carry each label, choosing labels to show, and clearing every label.
#include "library/PhotoGroup.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <array>
#include <functional>

namespace ColorLabelChips {

// Index = label number 0...7; groups with a label outside 1...7 count nowhere.
std::array<int, 8> labelCounts(const PhotoGroupList& source);
// Pressing chip i switches it off when on and on when off.
QSet<int> toggled(const QSet<int>& active, int label);
QString tooltip(int label, bool active);

// Groups whose label is 1 or more.
int labelledCount(const PhotoGroupList& items);
QString resetMessage(int labelledCount);

// Clears every label through the callback (flags stay), then brings each
// per-type copy to its source's new label.
void clearLabels(const PhotoGroupList& items, const PhotoGroupList& mediaItems,
                 const QHash<QString, PhotoGroupPtr>& sourceByID,
                 const std::function<void(const PhotoGroupPtr&, int)>& onSetLabel);

} // namespace ColorLabelChips
