#pragma once
// What a newly mounted drive holds, before anything is opened: photos at its
// root and directly inside each top-level folder, split into RAW and JPEG.
// Only directory listings are read, never a file. Kinds are decided by
// extension with the drive import's own sets (ten RAW kinds; PNG, HEIC, HEIF
// and TIFF count as photos; videos count only in deepMediaCount). Hidden
// entries are left out: dot-names everywhere, and at the root the entries a
// FAT card marks hidden or system ("System Volume Information", "$RECYCLE.BIN").
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

struct DriveFolderSummary {
    QString url;  // the folder's path
    qint64 photoCount = 0;
    qint64 rawCount = 0;
    qint64 jpegCount = 0;
    qint64 nestedFolderCount = 0;
    // Photos and videos anywhere down to three levels below the folder (at
    // most 10,000 entries looked at): a camera card keeps everything in
    // DCIM/100XXXXX, so this, not photoCount, tells whether the folder is
    // worth opening.
    qint64 deepMediaCount = 0;

    const QString& id() const { return url; }
    // The last path component, or the whole path when that is empty.
    QString title() const;
    bool operator==(const DriveFolderSummary&) const = default;
};

size_t qHash(const DriveFolderSummary& summary, size_t seed = 0);

namespace DriveScan {

struct ScanResult {
    std::vector<DriveFolderSummary> summaries;
    qint64 rootPhotoCount = 0;
    qint64 rootRawCount = 0;
    qint64 rootJPEGCount = 0;
    qint64 totalPhotoCount = 0;
    qint64 totalRawCount = 0;
    qint64 totalJPEGCount = 0;
    std::optional<QString> error;  // the system's description when the root cannot be listed
};

const QSet<QString>& rawExtensions();    // 10
const QSet<QString>& jpegExtensions();   // 2
const QSet<QString>& photoExtensions();  // all 17
bool isSupportedPhoto(const QString& path);

// Synchronous and blocking; any thread. Summaries are ordered by photo count,
// most first, then by title in the application's name order.
ScanResult scan(const QString& volumePath);

} // namespace DriveScan
