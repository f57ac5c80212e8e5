/*
 * Holds the hand-written parts of the window state: starting values, the preview image, the layout
 * kept in Settings and two snapshots. The setters here store first and then emit fieldChanged. The
 * snapshot builders copy current fields into plain structs, so their users work from values rather
 * than from this object.
 */
#include "browser/BrowserState.h"

#include "library/FolderNode.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/core/Settings.h"

BrowserState::BrowserState(QObject* parent)
    : QObject(parent),
      folderLoadGeneration_(QUuid::createUuid()),
      scrollCoordinator_(std::make_shared<ScrollLoadCoordinator>()),
      searchGeneration_(QUuid::createUuid()),
      dateSortTask_(std::make_shared<DateSortCancellation>()) {}

BrowserState::~BrowserState() = default;

void BrowserState::setPreviewImage(std::optional<QImage> value) {
    previewImage_ = std::move(value);
    emit fieldChanged(Field::previewImage);
}

QString BrowserState::subfolderLayout() const {
    return Settings::stringValue(QString::fromLatin1(subfolderLayoutKey)).value_or(QStringLiteral("horizontal"));
}

// Compares with the raw stored value, not with the getter's fallback: while nothing is stored,
// setting "horizontal" still writes it and announces.
void BrowserState::setSubfolderLayout(const QString& value) {
    if (Settings::stringValue(QString::fromLatin1(subfolderLayoutKey)) == value)
        return;
    Settings::setValue(QString::fromLatin1(subfolderLayoutKey), value);
    emit fieldChanged(Field::subfolderLayout);
}

// A filter or order that should depend on another field needs that field copied here as well.
ItemsOnShowInputs BrowserState::itemsOnShowInputs() const {
    ItemsOnShowInputs inputs;
    inputs.searchText = searchText();
    inputs.fileTypeFilter = fileTypeFilter();
    inputs.selectedFilterLabels = selectedFilterLabels();
    inputs.bulkMatchedIDs = bulkMatchedIDs();
    inputs.sortByDate = sortByDate();
    inputs.dateSortReady = dateSortReady();
    inputs.sortMode = sortMode();
    return inputs;
}

SidebarInputs BrowserState::sidebarInputs() const {
    SidebarInputs inputs;
    inputs.favoriteRoots = favoriteRoots();
    inputs.volumeRoots = volumeRoots();
    inputs.currentFolder = currentFolder();
    inputs.isGlobalSearch = isGlobalSearch();
    inputs.searchText = searchText();
    inputs.searchScope = searchScope();
    return inputs;
}
