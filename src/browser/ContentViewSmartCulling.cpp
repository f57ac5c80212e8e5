// What the smart-culling sheet hands back. Its groups may come from a
// subfolder scan, whose ids carry the folder, while the grid shows a plain
// folder under bare keys: each is resolved to the grid's own group first.
#include "browser/ContentView.h"
#include "platform/Paths.h"

#include <QHash>
#include <QSet>

void ContentView::selectSmartCullingResults(const PhotoGroupList& groups) {
    BrowserState& s = *state_;
    QHash<QString, PhotoGroupPtr> byID;
    QHash<QString, PhotoGroupPtr> byPath;
    for (const PhotoGroupPtr& item : s.items()) {
        byID.insert(item->id(), item);
        byPath.insert(standardizedPath(item->primaryURL()), item);
    }
    QSet<QString> selected;
    std::optional<QString> first;
    for (const PhotoGroupPtr& group : groups) {
        PhotoGroupPtr shown = byID.value(group->id());
        if (!shown)
            shown = byPath.value(standardizedPath(group->primaryURL()));
        // A photo the grid does not hold cannot be selected in it.
        if (!shown)
            continue;
        if (!first)
            first = shown->id();
        selected.insert(shown->id());
    }
    s.setSelectedIDs(selected);
    s.setSelectedID(first);
    s.setSelectionAnchorID(first);
    // The next P or digit decides for the photos handed back.
    giveUpTextFocus();
}

void ContentView::useSmartCullingGroups(const PhotoGroupList& groups) {
    BrowserState& s = *state_;
    PhotoGroupList items = groups;
    QSet<QString> given;
    for (const PhotoGroupPtr& group : groups)
        given.insert(standardizedPath(group->primaryURL()));
    // A subfolder run already holds the tree's videos: each shows once.
    for (const PhotoGroupPtr& item : s.items()) {
        if (item->isVideo() && !given.contains(standardizedPath(item->primaryURL())))
            items.push_back(item);
    }
    s.setItems(items);
    s.setIsGlobalSearch(false);
    s.setBulkMatchedIDs(std::nullopt);
    s.setSelectedIDs({});
    s.setSelectedID(std::nullopt);
    s.setSelectionAnchorID(std::nullopt);
}
