#pragma once
// The groups whose cells a painted list has on screen, kept in step with its
// visible range. Keyed by the group object, so a new object with an old id
// arrives anew; each entry holds the connection that redraws its cell.
#include "library/PhotoGroup.h"

#include <QHash>
#include <QMetaObject>
#include <QStringList>
#include <functional>

class OnScreenGroups {
public:
    struct Entry {
        PhotoGroupPtr group;
        QMetaObject::Connection redraw;
    };
    struct Changes {
        PhotoGroupList gone;
        PhotoGroupList arrived;
    };
    using Watch = std::function<QMetaObject::Connection(const PhotoGroupPtr&)>;

    OnScreenGroups() = default;
    OnScreenGroups(const OnScreenGroups&) = delete;
    OnScreenGroups& operator=(const OnScreenGroups&) = delete;
    ~OnScreenGroups();

    // Brings the set to items[first, last). Departures are taken out before
    // arrivals, so a group leaving and one arriving with its id end visible;
    // `watch` connects each arrival's redraw, a departure's is disconnected.
    Changes update(const PhotoGroupList& items, int first, int last, const Watch& watch);

    bool contains(const PhotoGroup* group) const { return entries_.contains(group); }
    const QHash<const PhotoGroup*, Entry>& entries() const { return entries_; }
    // The ids of the groups on screen, in the order of items.
    QStringList idsIn(const PhotoGroupList& items) const;

private:
    QHash<const PhotoGroup*, Entry> entries_;
};
