#pragma once
// Folders become photo groups: the supported files of a folder (or a whole
// tree) are listed, same-stem files are paired into one group, and each
// group takes its stored decisions from its folder's metadata store. All of
// it runs synchronously on the caller's (background) thread.
#include "library/PhotoCullingMetadata.h"
#include "library/PhotoGroup.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class CaptureDateCache;
class PhotoMetadataStore;

namespace PhotoLibraryService {

// The 17 lower-case extensions the application opens at all.
const QSet<QString>& supportedPhotoExtensions();
// nef, cr2, cr3, arw, dng, raf, orf, rw2.
const QSet<QString>& rawExtensions();

struct FolderListing {
    bool ok = false;
    QString error;       // the file system's description when !ok
    QStringList files;   // absolute paths, in the file system's order
};

using KeyBuilder = std::function<QString(const QString& path)>;
using MetadataProvider =
    std::function<PhotoCullingMetadata(const QString& metadataKey, const QStringList& fileNames, const QString& folder)>;
using CancellationTest = std::function<bool()>;

// The folder's own supported regular files (not its subfolders'), or the error.
FolderListing photoFiles(const QString& folder);
// Why the folder cannot be listed, or nothing when it can: opening it is
// enough, without reading its entries.
std::optional<QString> listingError(const QString& folder);

struct GroupsResult {
    bool ok = false;
    QString error;
    PhotoGroupList groups;
};

GroupsResult loadGroups(const QString& folder, PhotoMetadataStore& metadataStore, bool includeCaptureDate);
// Every problem gives an empty list or skips the entry; a cancelled load gives
// an empty list, never a partial one.
PhotoGroupList loadGroupsRecursively(const QString& folder, bool includeCaptureDate = false,
                                     const CancellationTest& isCancelled = {});
PhotoGroupList makeGroups(const QStringList& files, const KeyBuilder& keyBuilder,
                          const MetadataProvider& metadataProvider, bool includeCaptureDate);

// Groups of files from many folders: keys by folder, each folder's store
// opened once and shared by its groups.
PhotoGroupList makeGroupsByFolder(const QStringList& files);

// Key of a file in a recursive load or a search: folder, line feed, grouping key.
QString recursiveGroupKey(const QString& path);

// The capture date of a photo (EXIF original, then digitized, then creation).
std::optional<QDateTime> captureDate(const QString& path);

// (done, total), every 128 groups and at the end; called on worker threads.
using DateProgress = std::function<void(int done, int total)>;
// The capture dates of the groups' primary files, entry i for group i, through
// the capture-date cache (flushed unless cancelled). Synchronous: run it on a
// background thread. A cancelled run leaves the groups not reached undated.
std::vector<std::optional<QDateTime>> captureDates(const PhotoGroupList& groups, const DateProgress& progress = {},
                                                   const CancellationTest& isCancelled = {});
std::vector<std::optional<QDateTime>> captureDates(const PhotoGroupList& groups, CaptureDateCache& cache,
                                                   const DateProgress& progress = {},
                                                   const CancellationTest& isCancelled = {});

} // namespace PhotoLibraryService
