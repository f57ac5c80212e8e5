/*
 * Keeps one set of standardized folder paths whose stores last reported a failed save, and
 * intersects it with the folders on show when asked. Failures and recoveries emit only when they
 * change that set; the unreadable-file notice is forwarded straight from signal to signal.
 */
#include "browser/StoreSaveWatch.h"

#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <algorithm>

StoreSaveWatch::StoreSaveWatch(QObject* parent) : QObject(parent) {}

void StoreSaveWatch::watch(const std::shared_ptr<PhotoMetadataStore>& store) {
    if (!store)
        return;
    // The store reports from its save thread; the connections are queued
    // onto this object's (the main) thread.
    connect(store.get(), &PhotoMetadataStore::saveFailed, this, &StoreSaveWatch::failed, Qt::UniqueConnection);
    connect(store.get(), &PhotoMetadataStore::saveRecovered, this, &StoreSaveWatch::recovered, Qt::UniqueConnection);
    connect(store.get(), &PhotoMetadataStore::unreadableFileKept, this, &StoreSaveWatch::unreadableFileKept,
            Qt::UniqueConnection);
}

QStringList StoreSaveWatch::unsavedFoldersOnShow(const std::vector<std::shared_ptr<PhotoGroup>>& items,
                                                 const std::optional<QString>& currentFolder) const {
    if (unsaved_.isEmpty())
        return {};
    // Distinct folders first: thousands of groups share a handful of them.
    QSet<QString> folders;
    if (currentFolder)
        folders.insert(*currentFolder);
    for (const auto& group : items) {
        if (group)
            folders.insert(Text::folderOf(group->primaryURL()));
    }
    // unsaved_ holds standardized paths, so the folders on show need the same form to match; doing
    // it after the duplicates are gone means one call per distinct folder.
    QSet<QString> onShow;
    for (const QString& folder : std::as_const(folders))
        onShow.insert(standardizedPath(folder));
    QStringList result;
    for (const QString& folder : unsaved_) {
        if (onShow.contains(folder))
            result.append(folder);
    }
    // QSet has no fixed order, so without the sort the same folders could come back in a different
    // order on the next call.
    std::sort(result.begin(), result.end());
    return result;
}

void StoreSaveWatch::failed(const QString& folder, const QString& error) {
    const QString key = standardizedPath(folder);
    const bool first = !unsaved_.contains(key);
    // Stored before the signals go out, so a slot that queries this object at once already finds
    // the folder listed.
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
