/*
 * Narrows a list of groups to those that pass the filters, then sorts the survivors.
 * filteredItems() prepares the search query and the effective order once, then runs
 * passesFilters() on each group and comesBefore() on pairs. The input list is left untouched, and
 * the result shares its group pointers.
 */
#include "browser/ItemsOnShow.h"

#include "platform/core/NaturalCompare.h"
#include "platform/core/TextUtils.h"

#include <algorithm>

namespace ItemsOnShow {

PhotoSortMode effectiveOrder(bool sortByDate, bool dateSortReady, PhotoSortMode sortMode) {
    // The direction survives only within its own family: a date sort with nameDescending runs by
    // ascending date, and captureDateDescending without ready dates falls back to ascending names.
    if (sortByDate && dateSortReady)
        return sortMode == PhotoSortMode::captureDateDescending ? PhotoSortMode::captureDateDescending
                                                                : PhotoSortMode::captureDateAscending;
    return sortMode == PhotoSortMode::nameDescending ? PhotoSortMode::nameDescending : PhotoSortMode::nameAscending;
}

bool passesFilters(const PhotoGroup& group, const ItemsOnShowInputs& inputs, const QString& query) {
    if (inputs.fileTypeFilter != PhotoFileTypeFilter::all) {
        // One matching file is enough for the whole group; a group without files fails any
        // specific kind.
        const QStringList& urls = group.urls();
        if (std::none_of(urls.begin(), urls.end(),
                         [&](const QString& url) { return PhotoFileTypeFilters::matches(inputs.fileTypeFilter, url); }))
            return false;
    }
    // The query must arrive already folded by Text::foldKey, as only the names are folded here.
    if (!query.isEmpty()) {
        // Names from other systems may be decomposed (NFD); the query is compared in NFC.
        bool hit = Text::foldKey(group.displayName()).contains(query);
        for (qsizetype i = 0; !hit && i < group.urls().size(); ++i)
            hit = Text::foldKey(Text::fileName(group.urls()[i])).contains(query);
        if (!hit)
            return false;
    }
    // No chosen label means no label filter, and several labels are alternatives.
    if (!inputs.selectedFilterLabels.isEmpty() && !inputs.selectedFilterLabels.contains(group.labelNumber()))
        return false;
    // Unset lets everything through, whereas a set that is present but empty lets nothing through.
    if (inputs.bulkMatchedIDs && !inputs.bulkMatchedIDs->contains(group.id()))
        return false;
    return true;
}

bool comesBefore(const PhotoGroup& a, const PhotoGroup& b, PhotoSortMode order) {
    switch (order) {
    case PhotoSortMode::nameAscending: return naturalCompare(a.displayName(), b.displayName()) < 0;
    case PhotoSortMode::nameDescending: return naturalCompare(a.displayName(), b.displayName()) > 0;
    case PhotoSortMode::captureDateAscending:
    case PhotoSortMode::captureDateDescending: {
        const auto& da = a.captureDate();
        const auto& db = b.captureDate();
        // Undated groups go last in both directions; equal dates, or two missing ones, fall back
        // to ascending names.
        if (da && !db)
            return true;
        if (!da && db)
            return false;
        if (da && db && *da != *db)
            return order == PhotoSortMode::captureDateAscending ? *da < *db : *da > *db;
        return naturalCompare(a.displayName(), b.displayName()) < 0;
    }
    }
    return false;
}

PhotoGroupList filteredItems(const PhotoGroupList& items, const ItemsOnShowInputs& inputs) {
    const QString query = Text::foldKey(inputs.searchText.trimmed());
    PhotoGroupList kept;
    kept.reserve(items.size());
    for (const PhotoGroupPtr& group : items) {
        if (passesFilters(*group, inputs, query))
            kept.push_back(group);
    }
    const PhotoSortMode order = effectiveOrder(inputs.sortByDate, inputs.dateSortReady, inputs.sortMode);
    // Groups that compare equal keep their order from items, so recomputing does not shuffle them.
    std::stable_sort(kept.begin(), kept.end(),
                     [order](const PhotoGroupPtr& a, const PhotoGroupPtr& b) { return comesBefore(*a, *b, order); });
    return kept;
}

PhotoGroupPtr selectedItem(const PhotoGroupList& items, const std::optional<QString>& selectedID) {
    // No id and an id that is not in the list both give null, so callers must check.
    if (!selectedID)
        return nullptr;
    for (const PhotoGroupPtr& group : items) {
        if (group->id() == *selectedID)
            return group;
    }
    return nullptr;
}

} // namespace ItemsOnShow
