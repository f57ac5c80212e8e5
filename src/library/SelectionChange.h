#pragma once
// The ids whose selection differs between two selections: the cells a
// painted view has to redraw when the selection moves.
#include <QSet>
#include <QString>

inline QSet<QString> selectionChange(const QSet<QString>& before, const QSet<QString>& after) {
    QSet<QString> changed = after;
    changed.unite(before);
    changed.subtract(QSet<QString>(after).intersect(before));
    return changed;
}
