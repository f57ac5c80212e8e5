/*
 * Compares the visible range of a list with a hash of the groups shown before, and reports which
 * left and which came in. Each entry keeps its group alive and holds a redraw connection, which is
 * cut when the entry leaves or the whole set is destroyed.
 */
#include "library/OnScreenGroups.h"

#include <QObject>
#include <QSet>

QStringList OnScreenGroups::idsIn(const PhotoGroupList& items) const {
    QStringList ids;
    for (const PhotoGroupPtr& g : items)
        if (contains(g.get()))
            ids << g->id();
    return ids;
}

OnScreenGroups::~OnScreenGroups() {
    for (const Entry& entry : std::as_const(entries_))
        QObject::disconnect(entry.redraw);
}

OnScreenGroups::Changes OnScreenGroups::update(const PhotoGroupList& items, int first, int last, const Watch& watch) {
    Changes changes;
    QSet<const PhotoGroup*> now;
    // The range is not checked, so 0 <= first and last <= items.size() must hold; an empty range
    // clears the set.
    for (int i = first; i < last; ++i)
        now.insert(items[static_cast<size_t>(i)].get());
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!now.contains(it.key())) {
            QObject::disconnect(it->redraw);
            changes.gone.push_back(it->group);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    for (int i = first; i < last; ++i) {
        const PhotoGroupPtr& g = items[static_cast<size_t>(i)];
        if (entries_.contains(g.get()))
            continue;
        entries_.insert(g.get(), Entry{g, watch ? watch(g) : QMetaObject::Connection()});
        changes.arrived.push_back(g);
    }
    return changes;
}
