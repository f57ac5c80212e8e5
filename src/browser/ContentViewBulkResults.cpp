// The result of a bulk filename search shown in the grid as a folder load would.
#include "browser/ContentView.h"

void ContentView::applyBulkFilenameResults(const QString& folder, const PhotoGroupList& allGroups,
                                           const PhotoGroupList& matchedGroups, std::optional<int> label) {
    (void)folder;
    (void)allGroups;
    (void)matchedGroups;
    (void)label;
}
