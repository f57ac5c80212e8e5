#pragma once
// The two orders of grouping: groups by display name in natural order, equal
// names by key in code-point order; a group's files by extension in natural
// order (letter case as in the name), files of equal extensions keeping their
// arrival order.
#include <QString>
#include <QStringList>
#include <vector>

namespace GroupOrder {

// Indices of the groups (displayNames[i], keys[i]) in group order.
std::vector<size_t> groupOrder(const QStringList& displayNames, const QStringList& keys);

// Names or paths, sorted in place by extension.
void sortByExtension(QStringList& files);

} // namespace GroupOrder
