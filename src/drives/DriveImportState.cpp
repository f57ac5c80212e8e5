/*
 * Keeps the outcome of a drive scan and the user's choice, and works out rows, texts and enabling
 * from them on each call. It starts as scanning; applyScanResult then replaces the scan fields
 * between willChange and changed, and preselects a folder if none is chosen. open passes the
 * choice and the file filter to the callback. Only the volume name is cached.
 */
#include "drives/DriveImportState.h"

#include "platform/core/Paths.h"

#include <QStorageInfo>
#include <algorithm>

namespace {

// "/media/CARD/" gives "CARD"; for "/" the part after the slash is empty, so the path itself is
// returned.
QString lastComponent(QString path) {
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString name = slash < 0 ? path : path.mid(slash + 1);
    return name.isEmpty() ? path : name;
}

} // namespace

DriveImportState::DriveImportState(QString volumeURL, OpenHandler onOpen, std::function<void()> onDismiss,
                                   QObject* parent)
    : QObject(parent), volumeURL_(std::move(volumeURL)), onOpen_(std::move(onOpen)), onDismiss_(std::move(onDismiss)) {}

void DriveImportState::applyScanResult(const DriveScan::ScanResult& result) {
    // Sent before the first write, so listeners can still read the old values; changed follows
    // once all fields agree.
    emit willChange();
    summaries_ = result.summaries;
    rootPhotoCount_ = result.rootPhotoCount;
    rootRawCount_ = result.rootRawCount;
    rootJPEGCount_ = result.rootJPEGCount;
    totalPhotoCount_ = result.totalPhotoCount;
    totalRawCount_ = result.totalRawCount;
    totalJPEGCount_ = result.totalJPEGCount;
    scanError_ = result.error;
    isScanning_ = false;
    // Never an empty folder while a folder with photos, or the root with
    // photos, could be chosen.
    if (!selectedFolderURL_) {
        // DriveScan sorts by direct photo count, so the first match has the most photos. A folder
        // with 0 photos but 40 media deeper still wins over a root with 5. The field is set
        // without select(), as the signals around it already announce the change.
        const auto worth = std::find_if(summaries_.begin(), summaries_.end(), [](const DriveFolderSummary& s) {
            return s.photoCount > 0 || s.deepMediaCount > 0;
        });
        if (worth != summaries_.end())
            selectedFolderURL_ = worth->url;
        else if (rootPhotoCount_ >= 1)
            selectedFolderURL_ = volumeURL_;
    }
    emit changed();
}

QString DriveImportState::volumeLabel(const QString& volumeURL) {
    // QStorageInfo takes any path and describes the filesystem holding it, so an unmounted
    // /media/CARD would report the label of the enclosing disk.
    const QStorageInfo info(volumeURL);
    // The label belongs to the volume only when the path is its mount point.
    if (!info.isValid() || standardizedPath(info.rootPath()) != standardizedPath(volumeURL))
        return QString();
    return info.name();
}

QString DriveImportState::volumeName() const {
    // The first answer is kept, fallback included, so repeated calls do not query the storage
    // again.
    if (!volumeName_) {
        const QString label = volumeLabel(volumeURL_);
        volumeName_ = label.isEmpty() ? lastComponent(volumeURL_) : label;
    }
    return *volumeName_;
}

QString DriveImportState::selectedTitle() const {
    return selectedFolderURL_ ? lastComponent(*selectedFolderURL_) : QString();
}

DriveImportState::SessionState DriveImportState::sessionState() const {
    // Tested first because the fields of an unfinished scan look the same as those of an empty
    // drive.
    if (isScanning_)
        return SessionState::progress;
    if (scanError_)
        return SessionState::unreadable;
    if (!summaries_.empty() || rootPhotoCount_ != 0)
        return SessionState::folderList;
    return SessionState::empty;
}

std::vector<DriveImportState::Row> DriveImportState::rows() const {
    std::vector<Row> out;
    // The root row carries the volume path as its url, so isRowSelected treats it like any folder
    // row.
    if (rootPhotoCount_ >= 1)
        out.push_back({QStringLiteral("Foto di root drive"), volumeURL_, volumeURL_, rootPhotoCount_, rootRawCount_,
                       rootJPEGCount_, 0, true});
    for (const DriveFolderSummary& s : summaries_)
        out.push_back({s.title(), s.url, s.url, s.photoCount, s.rawCount, s.jpegCount, s.nestedFolderCount, false});
    return out;
}

bool DriveImportState::isRowSelected(const Row& row) const {
    return selectedFolderURL_ && *selectedFolderURL_ == row.url;
}

QString DriveImportState::statusLine() const {
    return isScanning_ ? QStringLiteral("Membaca isi drive…") : QStringLiteral("Pilih folder yang ingin dibuka");
}

std::optional<QString> DriveImportState::folderCountText() const {
    if (isScanning_)
        return std::nullopt;
    // Counts folders without photos too, but not the root row.
    return QString::number(summaries_.size()) + QStringLiteral(" folder");
}

QString DriveImportState::footerFirstLine() const {
    return selectedFolderURL_ ? QStringLiteral("Siap membuka ") + selectedTitle()
                              : QStringLiteral("Pilih folder untuk mulai");
}

QString DriveImportState::footerSecondLine() const {
    // Media further down is not in this total, so it can read 0 while canOpen is true.
    return QString::number(totalPhotoCount_) + QStringLiteral(" foto terdeteksi • file tetap di lokasi asli");
}

bool DriveImportState::canOpen() const {
    if (isScanning_)
        return false;
    if (totalPhotoCount_ != 0 || rootPhotoCount_ != 0)
        return true;
    return std::any_of(summaries_.begin(), summaries_.end(),
                       [](const DriveFolderSummary& s) { return s.deepMediaCount > 0; });
}

void DriveImportState::open() {
    // Checked here as well, so a call during the scan does nothing.
    if (!canOpen())
        return;
    if (onOpen_)
        onOpen_(selectedFolderURL_.value_or(volumeURL_), fileFilter_);
}

void DriveImportState::dismiss() {
    if (onDismiss_)
        onDismiss_();
}
