// The folders' decision stores and the flags and labels written through
// them. Each decision goes into the store of the folder that holds the group
// (which also mirrors labels to file labels and XMP sidecars) and then into
// the group, so the grid redraws at once; a label for many groups costs one
// store call per folder. Every store handed out is watched for failed saves
// and for an unreadable decisions file it kept aside.
#include "browser/BrowserController.h"
#include "browser/StoreSaveWatch.h"
#include "library/PhotoMetadataStore.h"
#include "library/VelmorineMedia.h"
#include "platform/core/AppLanguage.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

namespace {

constexpr qsizetype storeCacheLimit = 128;

QString metadataKey(const PhotoGroup& group) { return VelmorineMedia::metadataName(group.primaryURL()); }

QString folderOfGroup(const PhotoGroup& group) { return Text::folderOf(group.primaryURL()); }

} // namespace

MetadataStorePtr BrowserController::metadataStore(const PhotoGroupPtr& group) {
    BrowserState& s = *state_;
    const QString folder = folderOfGroup(*group);
    if (s.metadataStore() && !s.isGlobalSearch() && s.currentFolder() &&
        standardizedPath(folder) == standardizedPath(*s.currentFolder()))
        return s.metadataStore();
    auto cache = s.globalSearchMetadataStoreCache();
    if (const auto found = cache.constFind(folder); found != cache.constEnd()) {
        watchStore(*found);
        return *found;
    }
    // The registry hands out the one store of the folder, so a cached store and
    // the open folder's store never overwrite each other's saves.
    MetadataStorePtr store = PhotoMetadataStore::forFolder(folder);
    watchStore(store);
    if (cache.size() >= storeCacheLimit)
        cache.erase(cache.begin());
    cache.insert(folder, store);
    s.setGlobalSearchMetadataStoreCache(std::move(cache));
    return store;
}

void BrowserController::watchStore(const MetadataStorePtr& store) { storeWatch_->watch(store); }

void BrowserController::storeSaveFailed(const QString& folder, const QString& error) {
    if (AppLanguage::isEnglish())
        showInfoAlert(QStringLiteral("Changes not saved"),
                      QStringLiteral("The decisions for this folder could not be saved:\n") + folder +
                          QStringLiteral("\n\n") + error);
    else
        showInfoAlert(QStringLiteral("Perubahan tidak tersimpan"),
                      QStringLiteral("Keputusan untuk folder ini tidak bisa disimpan:\n") + folder +
                          QStringLiteral("\n\n") + error);
}

void BrowserController::storeUnreadableFileKept(const QString& folder, const QString& copyPath) {
    if (AppLanguage::isEnglish())
        showInfoAlert(QStringLiteral("Decisions file unreadable"),
                      QStringLiteral("The decisions file of this folder could not be read:\n") + folder +
                          QStringLiteral("\n\nA copy of it was kept as:\n") + copyPath);
    else
        showInfoAlert(QStringLiteral("File keputusan tidak terbaca"),
                      QStringLiteral("File keputusan folder ini tidak bisa dibaca:\n") + folder +
                          QStringLiteral("\n\nSalinannya disimpan sebagai:\n") + copyPath);
}

void BrowserController::setFlag(CullingFlag flag, const PhotoGroupList& groups) {
    for (const PhotoGroupPtr& group : groups) {
        metadataStore(group)->setFlag(flag, metadataKey(*group), group->urls());
        group->setFlag(flag);
    }
}

void BrowserController::setLabel(int labelNumber, const PhotoGroupList& groups) {
    if (groups.size() > 1) {
        setBulkLabel(labelNumber, groups);
        return;
    }
    if (groups.empty())
        return;
    const PhotoGroupPtr& group = groups.front();
    metadataStore(group)->setLabel(labelNumber, metadataKey(*group), group->urls());
    group->setLabelNumber(labelNumber);
}

void BrowserController::setBulkLabel(int labelNumber, const PhotoGroupList& groups) {
    // Buckets by folder, each keeping the groups' order.
    std::vector<PhotoGroupList> buckets;
    QHash<QString, size_t> bucketOf;
    for (const PhotoGroupPtr& group : groups) {
        const QString folder = standardizedPath(folderOfGroup(*group));
        auto found = bucketOf.constFind(folder);
        if (found == bucketOf.constEnd()) {
            found = bucketOf.insert(folder, buckets.size());
            buckets.emplace_back();
        }
        buckets[*found].push_back(group);
    }
    for (const PhotoGroupList& bucket : buckets) {
        std::vector<PhotoMetadataStore::Entry> entries;
        entries.reserve(bucket.size());
        for (const PhotoGroupPtr& group : bucket)
            entries.emplace_back(metadataKey(*group), group->urls());
        metadataStore(bucket.front())->setLabels(labelNumber, entries);
        for (const PhotoGroupPtr& group : bucket)
            group->setLabelNumber(labelNumber);
    }
}
