#pragma once
// The state of the drive-import sheet and every value it shows, without
// widgets: what the scan found (applied in one step), the chosen session
// folder and file kind, and the texts and enabling derived from them. Main
// thread only; created afresh for each presentation, it remembers nothing.
#include "drives/DriveScan.h"
#include "library/PhotoFileTypeFilter.h"
#include "platform/core/StateFields.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class DriveImportState : public QObject {
    Q_OBJECT
public:
    using OpenHandler = std::function<void(const QString& folder, PhotoFileTypeFilter filter)>;

    DriveImportState(QString volumeURL, OpenHandler onOpen, std::function<void()> onDismiss,
                     QObject* parent = nullptr);

    enum class SessionState { progress, unreadable, empty, folderList };

    // One row of the session list: the root row, then one per summary.
    struct Row {
        QString title, subtitle, url;
        qint64 photoCount = 0, rawCount = 0, jpegCount = 0, nestedFolderCount = 0;
        bool isRoot = false;
    };

    const QString& volumeURL() const { return volumeURL_; }
    const std::vector<DriveFolderSummary>& summaries() const { return summaries_; }
    qint64 rootPhotoCount() const { return rootPhotoCount_; }
    qint64 rootRawCount() const { return rootRawCount_; }
    qint64 rootJPEGCount() const { return rootJPEGCount_; }
    qint64 totalPhotoCount() const { return totalPhotoCount_; }
    qint64 totalRawCount() const { return totalRawCount_; }
    qint64 totalJPEGCount() const { return totalJPEGCount_; }
    bool isScanning() const { return isScanning_; }
    const std::optional<QString>& scanError() const { return scanError_; }

    // The chosen session folder (select) and file kind; each choice is
    // announced, the one already made too.
    VELMORINE_PUBLISHED_FIELD(std::optional<QString>, selectedFolderURL, select);
    VELMORINE_PUBLISHED_FIELD(PhotoFileTypeFilter, fileFilter, setFileFilter) = PhotoFileTypeFilter::all;

public:
    // The scan's result, all fields in one step, then the auto-selection
    // (once): the first folder with photos or media further down, else the
    // root when it holds photos, else nothing.
    void applyScanResult(const DriveScan::ScanResult& result);

    // The filesystem label of the volume, else its last path component.
    QString volumeName() const;
    // The label as read, for tests; replaced where the volume is not mounted.
    static QString volumeLabel(const QString& volumeURL);
    QString selectedTitle() const;
    SessionState sessionState() const;
    std::vector<Row> rows() const;
    bool isRowSelected(const Row& row) const;
    QString statusLine() const;
    // "N folder", shown only once the scan is applied.
    std::optional<QString> folderCountText() const;
    QString footerFirstLine() const;
    QString footerSecondLine() const;
    // Open is offered once the scan is applied and the drive holds photos,
    // or media in a folder further down (a camera card's DCIM/100XXXXX, a
    // card of videos).
    bool canOpen() const;

    // The open button: the chosen row (the drive itself when none) and kind.
    void open();
    // The close button and "Batal".
    void dismiss();

signals:
    void willChange();
    void changed();

private:
    QString volumeURL_;
    OpenHandler onOpen_;
    std::function<void()> onDismiss_;
    std::vector<DriveFolderSummary> summaries_;
    qint64 rootPhotoCount_ = 0, rootRawCount_ = 0, rootJPEGCount_ = 0;
    qint64 totalPhotoCount_ = 0, totalRawCount_ = 0, totalJPEGCount_ = 0;
    bool isScanning_ = true;
    std::optional<QString> scanError_;
    mutable std::optional<QString> volumeName_;
};
