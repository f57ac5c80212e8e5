#include "browser/BrowserState.h"

#include "library/FolderNode.h"
#include "library/PhotoMetadataStore.h"
#include "library/ScrollLoadCoordinator.h"
#include "platform/Settings.h"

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

void BrowserState::setSubfolderLayout(const QString& value) {
    if (Settings::stringValue(QString::fromLatin1(subfolderLayoutKey)) == value)
        return;
    Settings::setValue(QString::fromLatin1(subfolderLayoutKey), value);
    emit fieldChanged(Field::subfolderLayout);
}
