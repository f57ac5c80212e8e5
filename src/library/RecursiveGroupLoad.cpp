// The tree load groups as it walks: a file's key is its folder's path and its
// grouping key, so each folder buckets its own files while it is open and
// builds its groups once its last entry is read, and the path, key and store
// of a folder are worked out once for all its groups instead of once per file.
// The groups are put in order at the end. The result is the same as
// makeGroupsByFolder over the walked files.
#include "library/PhotoLibraryService.h"

#include "library/FolderEntries.h"
#include "library/GroupOrder.h"
#include "library/PhotoMetadataStore.h"
#include "platform/core/Dispatch.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <QFile>
#include <QHash>

#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <vector>

namespace PhotoLibraryService {
namespace {

using FolderEntries::EntryKind;
using FolderEntries::FileKind;

struct TreeFolder {
    QString walkPath;  // as the walk reached it: the files' paths start with it
    QString path;      // standardized: the groups' keys start with it
    std::shared_ptr<PhotoMetadataStore> store;  // opened for its first group
};

// The display name (the stem of the first file, letter case kept) and the
// key of bucket i are entry i of the load's lists of them.
struct TreeBucket {
    int folder;
    QString metadataKey;  // of the first file
    QStringList names;    // in arrival order
};

// An open folder of the walk, with the buckets of its grouping keys.
struct OpenFolder {
    DIR* dir;
    int folder;
    QString path;
    QByteArray encodedPrefix;  // ends in '/'
    QHash<QByteArray, int> buckets;  // by the UTF-8 of the grouping key
    std::vector<int> own;            // the same buckets, as they were made
};

// A folder whose path holds a line feed can give a key that another folder's
// file gives too ("a" + "b\nc" and "a\nb" + "c"); such a tree is grouped from
// its file list, the files as the walk met them.
QStringList walkedFiles(const std::vector<TreeFolder>& folders, const std::vector<TreeBucket>& buckets,
                        const std::vector<int>& walkOrder) {
    std::vector<qsizetype> taken(buckets.size(), 0);
    QStringList files;
    files.reserve(qsizetype(walkOrder.size()));
    for (const int b : walkOrder) {
        const TreeBucket& bucket = buckets[size_t(b)];
        files.append(FolderEntries::joinPath(folders[size_t(bucket.folder)].walkPath,
                                             bucket.names.at(taken[size_t(b)]++)));
    }
    return files;
}

QByteArray prefixOf(const QByteArray& encodedPath) {
    return encodedPath.endsWith('/') ? encodedPath : encodedPath + '/';
}

// The groups of a folder whose entries have all been read, built while its
// names, its store and its directory are still warm; built[b] takes the group
// of bucket b. Building reads and writes nothing that depends on order, and
// leaves the buckets' names in arrival order.
void buildFolderGroups(const OpenFolder& open, TreeFolder& treeFolder, const std::vector<TreeBucket>& buckets,
                       const QStringList& displayNames, const QStringList& keys, PhotoGroupList& built) {
    if (open.own.empty())
        return;
    if (built.size() < buckets.size())
        built.resize(buckets.size());
    if (!treeFolder.store)
        treeFolder.store = PhotoMetadataStore::forFolder(treeFolder.path);
    for (const int b : open.own) {
        const TreeBucket& bucket = buckets[size_t(b)];
        QStringList names = bucket.names;  // copied only if the sort moves a name
        GroupOrder::sortByExtension(names);
        QStringList urls;
        urls.reserve(names.size());
        for (const QString& name : std::as_const(names))
            urls.append(FolderEntries::joinPath(treeFolder.walkPath, name));
        const PhotoCullingMetadata record = treeFolder.store->metadata(bucket.metadataKey, names);
        built[size_t(b)] = makePhotoGroup(keys.at(b), displayNames.at(b), urls, record.labelNumber, record.rating,
                                          record.flag, std::nullopt);
    }
}

// Stores are deleted on the main thread. Those the load opened and no one
// else holds go there in one hand-over when the load ends, instead of one
// per folder.
struct StoreHandOver {
    std::vector<TreeFolder>& folders;
    ~StoreHandOver() {
        if (Dispatch::isMainThread())
            return;
        std::vector<std::shared_ptr<PhotoMetadataStore>> stores;
        for (TreeFolder& folder : folders) {
            if (folder.store)
                stores.push_back(std::move(folder.store));
        }
        if (!stores.empty())
            Dispatch::onMain([stores = std::move(stores)]() mutable { stores.clear(); });
    }
};

} // namespace

PhotoGroupList loadGroupsRecursively(const QString& folder, bool, const CancellationTest& isCancelled) {
    auto cancelled = [&] { return isCancelled && isCancelled(); };
    const QString root = standardizedPath(folder);

    std::vector<TreeFolder> folders;
    const StoreHandOver handOver{folders};
    std::vector<TreeBucket> buckets;
    std::vector<OpenFolder> stack;
    const QByteArray encodedRoot = QFile::encodeName(root);
    if (DIR* d = opendir(encodedRoot.constData())) {
        folders.push_back({root, root, nullptr});
        stack.push_back({d, 0, root, prefixOf(encodedRoot), {}, {}});
    } else {
        return {};
    }

    bool stopped = false;
    bool newlineInPath = root.contains(QLatin1Char('\n'));
    std::vector<int> walkOrder;  // the bucket of every file taken, in walk order
    QStringList displayNames, keys;
    PhotoGroupList built;
    QString videoExtension;
    std::string lookupKey;
    while (!stack.empty()) {
        OpenFolder& top = stack.back();
        const struct dirent* entry = readdir(top.dir);
        if (!entry) {
            // A line feed in a path sends the whole tree to the file-list road.
            if (!newlineInPath)
                buildFolderGroups(top, folders[size_t(top.folder)], buckets, displayNames, keys, built);
            closedir(top.dir);
            stack.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (cancelled()) {
            stopped = true;
            break;
        }
        if (entry->d_name[0] == '.')
            continue;
        const EntryKind kind = FolderEntries::kindOf(entry, top.encodedPrefix);
        if (kind == EntryKind::directory) {
            QString name;
            if (!FolderEntries::decodeName(entry->d_name, name))
                continue;
            const QByteArray encoded = top.encodedPrefix + entry->d_name;
            if (DIR* sub = opendir(encoded.constData())) {
                const QString path = FolderEntries::joinPath(top.path, name);
                folders.push_back({path, standardizedPath(path), nullptr});
                newlineInPath = newlineInPath || path.contains(QLatin1Char('\n'));
                stack.push_back({sub, int(folders.size() - 1), path, encoded + '/', {}, {}});  // invalidates `top`
            }
            continue;
        }
        if (kind != EntryKind::regular)
            continue;
        const FileKind fileKind = FolderEntries::supportedKind(entry->d_name, &videoExtension);
        if (fileKind == FileKind::unsupported)
            continue;
        QString name;
        bool ascii = false;
        if (!FolderEntries::decodeName(entry->d_name, name, &ascii))
            continue;
        // A supported name has an extension, so it has a dot. The bucket is
        // looked up by the UTF-8 of the grouping key, which an ASCII name
        // gives by lower-casing its own bytes, without a string per file.
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        QString groupName;
        if (ascii) {
            lookupKey.assign(entry->d_name, size_t(dot));
            for (char& c : lookupKey) {
                if (c >= 'A' && c <= 'Z')
                    c = char(c + 32);
            }
            if (fileKind == FileKind::video)
                lookupKey.append("\nvideo:").append(videoExtension.toLatin1().constData());
        } else {
            groupName = Text::foldKey(name.left(dot));
            if (fileKind == FileKind::video)
                groupName += QStringLiteral("\nvideo:") + videoExtension;
            lookupKey = groupName.toStdString();
        }
        auto it = top.buckets.constFind(QByteArray::fromRawData(lookupKey.data(), qsizetype(lookupKey.size())));
        if (it == top.buckets.constEnd()) {
            it = top.buckets.insert(QByteArray(lookupKey.data(), qsizetype(lookupKey.size())), int(buckets.size()));
            if (ascii)
                groupName = QString::fromLatin1(lookupKey.data(), qsizetype(lookupKey.size()));
            QString metadataKey = fileKind == FileKind::video ? Text::foldKey(name) : groupName;
            displayNames.append(name.left(dot));
            keys.append(FolderEntries::treeKey(folders[size_t(top.folder)].path, groupName));
            top.own.push_back(*it);
            buckets.push_back({top.folder, std::move(metadataKey), {}});
            buckets.back().names.reserve(2);  // a RAW and its JPEG, mostly
        }
        buckets[size_t(*it)].names.append(name);
        walkOrder.push_back(*it);
    }
    for (OpenFolder& level : stack)
        closedir(level.dir);
    const bool givenUp = stopped || cancelled();
    if (givenUp || newlineInPath) {
        // Groups already built are let go of on the main thread, in one go too.
        if (!built.empty() && !Dispatch::isMainThread())
            Dispatch::onMain([built = std::move(built)]() mutable { built.clear(); });
        if (givenUp)
            return {};
        return makeGroupsByFolder(walkedFiles(folders, buckets, walkOrder));
    }

    const std::vector<size_t> order = GroupOrder::groupOrder(displayNames, keys);
    PhotoGroupList groups;
    groups.reserve(built.size());
    for (size_t i : order)
        groups.push_back(std::move(built[i]));
    return groups;
}

} // namespace PhotoLibraryService
