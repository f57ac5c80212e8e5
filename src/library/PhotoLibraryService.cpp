/*
 * Lists a folder's supported files and turns files into ordered photo groups. loadGroups reads one
 * folder and asks the store it is given; makeGroupsByFolder takes files from many folders and
 * finds a store for each. Both hand makeGroups a key function and a metadata lookup, and it does
 * the shared work: collect files by key, order the groups, order each group's files, look up the
 * decisions and build the objects. A folder that cannot be opened is reported as a text in the
 * result.
 */
#include "library/PhotoLibraryService.h"

#include "library/FolderEntries.h"
#include "library/GroupOrder.h"
#include "library/PhotoMetadataStore.h"
#include "library/VelmorineMedia.h"
#include "platform/core/Paths.h"
#include "platform/core/TextUtils.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace PhotoLibraryService {
namespace {

QString errorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

} // namespace

const QSet<QString>& supportedPhotoExtensions() {
    // Built on first use; C++ makes this initialization safe when several threads arrive at once.
    static const QSet<QString> set = [] {
        // The RAW extensions are repeated in rawExtensions(), so a new one must be added in both
        // places to count as supported and as RAW.
        QSet<QString> s = {QStringLiteral("nef"), QStringLiteral("cr2"), QStringLiteral("cr3"),
                           QStringLiteral("arw"), QStringLiteral("dng"), QStringLiteral("raf"),
                           QStringLiteral("orf"), QStringLiteral("rw2"), QStringLiteral("jpg"),
                           QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("heic"),
                           QStringLiteral("tif"), QStringLiteral("tiff")};
        s.unite(VelmorineMedia::videoExtensions());
        return s;
    }();
    return set;
}

const QSet<QString>& rawExtensions() {
    static const QSet<QString> set = {QStringLiteral("nef"), QStringLiteral("cr2"), QStringLiteral("cr3"),
                                      QStringLiteral("arw"), QStringLiteral("dng"), QStringLiteral("raf"),
                                      QStringLiteral("orf"), QStringLiteral("rw2")};
    return set;
}

FolderListing photoFiles(const QString& folder) {
    FolderListing result;
    const QString base = standardizedPath(folder);
    const QByteArray encoded = QFile::encodeName(base);
    DIR* dir = opendir(encoded.constData());
    if (!dir) {
        // errno is read straight after the failed call, before another call can change it.
        result.error = errorText(errno);
        return result;
    }
    // The root already ends in a slash; adding another would give paths such as "//a.jpg".
    const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    errno = 0;
    while (const struct dirent* entry = readdir(dir)) {
        // Drops "." and ".." as well as hidden files.
        if (entry->d_name[0] == '.')
            continue;
        // This test needs only the name, so unsupported entries are gone before kindOf looks at
        // the folder path too.
        if (FolderEntries::supportedKind(entry->d_name) == FolderEntries::FileKind::unsupported)
            continue;
        if (FolderEntries::kindOf(entry, encodedPrefix) != FolderEntries::EntryKind::regular)
            continue;
        QString name;
        if (!FolderEntries::decodeName(entry->d_name, name))
            continue;
        result.files.append(prefix + name);
    }
    closedir(dir);
    result.ok = true;
    return result;
}

std::optional<QString> listingError(const QString& folder) {
    DIR* dir = opendir(QFile::encodeName(standardizedPath(folder)).constData());
    if (!dir)
        return errorText(errno);
    closedir(dir);
    return std::nullopt;
}

QString recursiveGroupKey(const QString& path) {
    // The folder keeps files of the same name apart: those in /a and /b get different keys and are
    // not paired.
    return standardizedPath(Text::folderOf(path)) + QLatin1Char('\n') + VelmorineMedia::groupName(path);
}

GroupsResult loadGroups(const QString& folder, PhotoMetadataStore& metadataStore, bool includeCaptureDate) {
    GroupsResult result;
    FolderListing listing = photoFiles(folder);
    if (!listing.ok) {
        result.error = listing.error;
        return result;
    }
    result.ok = true;
    // The files all come from one folder, so the grouping name is key enough and the provider
    // ignores its folder argument.
    result.groups = makeGroups(
        listing.files, [](const QString& path) { return VelmorineMedia::groupName(path); },
        [&metadataStore](const QString& key, const QStringList& names, const QString&) {
            return metadataStore.metadata(key, names);
        },
        includeCaptureDate);
    return result;
}

PhotoGroupList makeGroupsByFolder(const QStringList& files) {
    // The lambda may capture this map by reference because makeGroups has finished calling it
    // before it returns.
    QHash<QString, std::shared_ptr<PhotoMetadataStore>> stores;
    return makeGroups(
        files, [](const QString& path) { return recursiveGroupKey(path); },
        [&stores](const QString& key, const QStringList& names, const QString& folderPath) {
            // Standardized first, so that different spellings of one folder share a store.
            const QString standardized = standardizedPath(folderPath);
            auto it = stores.find(standardized);
            if (it == stores.end())
                it = stores.insert(standardized, PhotoMetadataStore::forFolder(standardized));
            return (*it)->metadata(key, names);
        },
        false);
}

PhotoGroupList makeGroups(const QStringList& files, const KeyBuilder& keyBuilder,
                          const MetadataProvider& metadataProvider, bool includeCaptureDate) {
    struct Bucket {
        QString key;
        QString displayName;
        QStringList files;
    };
    std::vector<Bucket> buckets;
    // Holds positions rather than pointers, since buckets moves its elements as it grows.
    QHash<QString, size_t> index;
    index.reserve(files.size());
    for (const QString& file : files) {
        const QString key = keyBuilder(file);
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            // The size before push_back is the position the new bucket is about to take. The file
            // that opens a bucket also supplies its display name.
            it = index.insert(key, buckets.size());
            buckets.push_back({key, Text::fileStem(file), {}});
        }
        buckets[*it].files.append(file);
    }
    QStringList displayNames, keys;
    displayNames.reserve(qsizetype(buckets.size()));
    keys.reserve(qsizetype(buckets.size()));
    for (const Bucket& bucket : buckets) {
        displayNames.append(bucket.displayName);
        keys.append(bucket.key);
    }
    const std::vector<size_t> order = GroupOrder::groupOrder(displayNames, keys);

    PhotoGroupList groups;
    groups.reserve(buckets.size());
    for (size_t i : order) {
        Bucket& bucket = buckets[i];
        if (bucket.files.isEmpty())
            continue;
        // Taken in arrival order, before sorting: this file decides the metadata name, the folder
        // and the capture date, so the extension order has no influence on them.
        const QString first = bucket.files.first();
        QStringList sorted = bucket.files;
        GroupOrder::sortByExtension(sorted);
        // The names follow the sorted files: a.nef, a.jpg are passed as a.jpg, a.nef.
        QStringList names;
        names.reserve(sorted.size());
        for (const QString& f : sorted)
            names.append(Text::fileName(f));
        const PhotoCullingMetadata record =
            metadataProvider(VelmorineMedia::metadataName(first), names, Text::folderOf(first));
        // Stays empty unless dates were asked for; setCaptureDate can fill it later.
        std::optional<QDateTime> date;
        if (includeCaptureDate)
            date = captureDate(first);
        // The record's numbers go in as stored; the PhotoGroup constructor limits them to its
        // ranges.
        groups.push_back(makePhotoGroup(bucket.key, bucket.displayName, sorted, record.labelNumber, record.rating,
                                        record.flag, date));
    }
    return groups;
}

} // namespace PhotoLibraryService
