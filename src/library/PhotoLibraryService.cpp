#include "library/PhotoLibraryService.h"

#include "library/PhotoMetadataStore.h"
#include "library/VelmorineMedia.h"
#include "platform/NaturalCompare.h"
#include "platform/Paths.h"
#include "platform/TextUtils.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#include <vector>

namespace PhotoLibraryService {
namespace {

enum class EntryKind { regular, directory, other, unreadable };

// The directory entry's own type answers without a stat; only filesystems
// that leave it unknown cost an lstat. Symbolic links are neither kind.
EntryKind kindOf(const struct dirent* entry, const QByteArray& fullPath) {
    switch (entry->d_type) {
    case DT_REG: return EntryKind::regular;
    case DT_DIR: return EntryKind::directory;
    case DT_UNKNOWN: break;
    default: return EntryKind::other;
    }
    struct stat st;
    if (lstat(fullPath.constData(), &st) != 0)
        return EntryKind::unreadable;
    if (S_ISREG(st.st_mode))
        return EntryKind::regular;
    if (S_ISDIR(st.st_mode))
        return EntryKind::directory;
    return EntryKind::other;
}

bool isDotName(const char* name) { return name[0] == '.'; }

QString extensionOfRaw(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return QString();
    return QFile::decodeName(dot + 1).toLower();
}

QString errorText(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// A name that does not survive decoding (not valid in the file-name encoding)
// could never be opened again by its decoded path, so it is skipped.
bool decodeName(const char* raw, QString& out) {
    out = QFile::decodeName(raw);
    for (const char* p = raw; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80)
            return QFile::encodeName(out) == QByteArray(raw);
    }
    return true;
}

} // namespace

const QSet<QString>& supportedPhotoExtensions() {
    static const QSet<QString> set = [] {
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
        result.error = errorText(errno);
        return result;
    }
    const QSet<QString>& supported = supportedPhotoExtensions();
    const QString prefix = base == QLatin1String("/") ? base : base + QLatin1Char('/');
    const QByteArray encodedPrefix = QFile::encodeName(prefix);
    errno = 0;
    while (const struct dirent* entry = readdir(dir)) {
        if (isDotName(entry->d_name))
            continue;
        if (!supported.contains(extensionOfRaw(entry->d_name)))
            continue;
        if (kindOf(entry, encodedPrefix + entry->d_name) != EntryKind::regular)
            continue;
        QString name;
        if (!decodeName(entry->d_name, name))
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
    result.groups = makeGroups(
        listing.files, [](const QString& path) { return VelmorineMedia::groupName(path); },
        [&metadataStore](const QString& key, const QStringList& names, const QString&) {
            return metadataStore.metadata(key, names);
        },
        includeCaptureDate);
    return result;
}

PhotoGroupList loadGroupsRecursively(const QString& folder, bool, const CancellationTest& isCancelled) {
    auto cancelled = [&] { return isCancelled && isCancelled(); };
    const QString root = standardizedPath(folder);
    const QSet<QString>& supported = supportedPhotoExtensions();

    struct Level {
        DIR* dir;
        QString path;
    };
    std::vector<Level> stack;
    if (DIR* d = opendir(QFile::encodeName(root).constData()))
        stack.push_back({d, root});
    else
        return {};

    QStringList files;
    bool stopped = false;
    while (!stack.empty()) {
        Level& top = stack.back();
        const struct dirent* entry = readdir(top.dir);
        if (!entry) {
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
        if (isDotName(entry->d_name))
            continue;
        QString name;
        if (!decodeName(entry->d_name, name))
            continue;
        const QString prefix = top.path == QLatin1String("/") ? top.path : top.path + QLatin1Char('/');
        const QString path = prefix + name;
        const EntryKind kind = kindOf(entry, QFile::encodeName(path));
        if (kind == EntryKind::directory) {
            if (DIR* sub = opendir(QFile::encodeName(path).constData()))
                stack.push_back({sub, path});  // invalidates `top`
            continue;
        }
        if (kind == EntryKind::regular && supported.contains(extensionOfRaw(entry->d_name)))
            files.append(path);
    }
    for (Level& level : stack)
        closedir(level.dir);
    if (stopped || cancelled())
        return {};

    return makeGroupsByFolder(files);
}

PhotoGroupList makeGroupsByFolder(const QStringList& files) {
    QHash<QString, std::shared_ptr<PhotoMetadataStore>> stores;
    return makeGroups(
        files, [](const QString& path) { return recursiveGroupKey(path); },
        [&stores](const QString& key, const QStringList& names, const QString& folderPath) {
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
    QHash<QString, size_t> index;
    index.reserve(files.size());
    for (const QString& file : files) {
        const QString key = keyBuilder(file);
        auto it = index.constFind(key);
        if (it == index.constEnd()) {
            it = index.insert(key, buckets.size());
            buckets.push_back({key, Text::fileStem(file), {}});
        }
        buckets[*it].files.append(file);
    }
    std::vector<size_t> order(buckets.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const int c = naturalCompare(buckets[a].displayName, buckets[b].displayName);
        if (c != 0)
            return c < 0;
        return buckets[a].key < buckets[b].key;
    });

    PhotoGroupList groups;
    groups.reserve(buckets.size());
    for (size_t i : order) {
        Bucket& bucket = buckets[i];
        if (bucket.files.isEmpty())
            continue;
        const QString first = bucket.files.first();
        QStringList sorted = bucket.files;
        if (sorted.size() > 1) {
            std::stable_sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
                return naturalCompare(Text::fileExtension(a), Text::fileExtension(b)) < 0;
            });
        }
        QStringList names;
        names.reserve(sorted.size());
        for (const QString& f : sorted)
            names.append(Text::fileName(f));
        const PhotoCullingMetadata record =
            metadataProvider(VelmorineMedia::metadataName(first), names, Text::folderOf(first));
        std::optional<QDateTime> date;
        if (includeCaptureDate)
            date = captureDate(first);
        groups.push_back(makePhotoGroup(bucket.key, bucket.displayName, sorted, record.labelNumber, record.rating,
                                        record.flag, date));
    }
    return groups;
}

} // namespace PhotoLibraryService
