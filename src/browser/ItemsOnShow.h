#pragma once
// What the grid shows: the loaded groups that pass the four filters (file
// kind, search text, colour labels, bulk matches), in the chosen order. Plain
// functions over stored fields, no file access, so the window can recompute
// them whenever an input changes.
#include "browser/BrowserTypes.h"
#include "library/PhotoFileTypeFilter.h"
#include "library/PhotoGroup.h"

#include <QSet>
#include <QString>
#include <optional>

struct ItemsOnShowInputs {
    QString searchText;
    PhotoFileTypeFilter fileTypeFilter = PhotoFileTypeFilter::all;
    QSet<int> selectedFilterLabels;
    std::optional<QSet<QString>> bulkMatchedIDs;
    bool sortByDate = false;
    bool dateSortReady = false;
    PhotoSortMode sortMode = PhotoSortMode::nameAscending;
};

namespace ItemsOnShow {

// A date order applies only once the dates are ready.
PhotoSortMode effectiveOrder(bool sortByDate, bool dateSortReady, PhotoSortMode sortMode);
bool passesFilters(const PhotoGroup& group, const ItemsOnShowInputs& inputs, const QString& query);
// Whether a comes before b in the given order.
bool comesBefore(const PhotoGroup& a, const PhotoGroup& b, PhotoSortMode order);
PhotoGroupList filteredItems(const PhotoGroupList& items, const ItemsOnShowInputs& inputs);
// The first group of items (not only of those on show) with that id.
PhotoGroupPtr selectedItem(const PhotoGroupList& items, const std::optional<QString>& selectedID);

} // namespace ItemsOnShow
