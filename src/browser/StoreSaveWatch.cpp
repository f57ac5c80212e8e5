#include "browser/StoreSaveWatch.h"

#include "platform/Paths.h"

StoreSaveWatch::StoreSaveWatch(QObject* parent) : QObject(parent) {}

void StoreSaveWatch::watch(const std::shared_ptr<PhotoMetadataStore>& store) {
    if (!store)
        return;
    // The store reports from its save thread; the connections are queued
    // onto this object's (the main) thread.
    connect(store.get(), &PhotoMetadataStore::saveFailed, this, &StoreSaveWatch::failed, Qt::UniqueConnection);
    connect(store.get(), &PhotoMetadataStore::saveRecovered, this, &StoreSaveWatch::recovered, Qt::UniqueConnection);
}

void StoreSaveWatch::failed(const QString& folder, const QString& error) {
    const QString key = standardizedPath(folder);
    const bool first = !unsaved_.contains(key);
    unsaved_.insert(key);
    if (first) {
        emit saveFailed(folder, error);
        emit unsavedChanged();
    }
}

void StoreSaveWatch::recovered(const QString& folder) {
    if (unsaved_.remove(standardizedPath(folder)))
        emit unsavedChanged();
}
