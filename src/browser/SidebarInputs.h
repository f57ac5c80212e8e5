#pragma once
// What the sidebar shows, taken from the window state in one piece: the folder
// roots, the open folder and the search controls' values.
#include "browser/BrowserTypes.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

class FolderNode;

struct SidebarInputs {
    std::vector<std::shared_ptr<FolderNode>> favoriteRoots;
    std::vector<std::shared_ptr<FolderNode>> volumeRoots;
    std::optional<QString> currentFolder;
    bool isGlobalSearch = false;
    QString searchText;
    PhotoSearchScope searchScope = PhotoSearchScope::allDrives();
};
