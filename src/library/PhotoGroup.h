#pragma once
// One item on show: a photo with its same-named twins (RAW+JPEG), or one
// video. Shared by every list, view and callback that holds it. Fixed fields
// may be read on any thread; published fields belong to the main thread and
// announce willChange() before and changed() after every new value.
#include "library/CullingFlag.h"
#include "platform/core/StateFields.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class PhotoGroup : public QObject {
    Q_OBJECT
public:
    PhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
               qint64 labelNumber, qint64 rating, CullingFlag flag,
               std::optional<QDateTime> captureDate = std::nullopt);

    // Fixed.
    const QString& id() const { return id_; }
    const QString& displayName() const { return displayName_; }
    const QStringList& urls() const { return urls_; }
    const QString& primaryURL() const { return primaryURL_; }

    // Derived from the fixed fields.
    QString extensionBadge() const;
    bool isStack() const { return urls_.size() >= 2; }
    bool isVideo() const;

    // Published. Every assignment is announced, an unchanged value too (a
    // thumbnail is not worth comparing).
    VELMORINE_PUBLISHED_FIELD(int, labelNumber, setLabelNumber) = 0;
    VELMORINE_PUBLISHED_FIELD(CullingFlag, flag, setFlag) = CullingFlag::none;
    VELMORINE_PUBLISHED_FIELD(std::optional<QImage>, thumbnail, setThumbnail);
    VELMORINE_PUBLISHED_FIELD(bool, loadFailed, setLoadFailed) = false;
    VELMORINE_PUBLISHED_FIELD(bool, thumbnailLoading, setThumbnailLoading) = false;

public:
    int rating() const { return rating_; }
    const std::optional<QString>& captureDateText() const { return captureDateText_; }

    // Not published: filled by the capture-date sort on the main thread.
    const std::optional<QDateTime>& captureDate() const { return captureDate_; }
    void setCaptureDate(std::optional<QDateTime> value) { captureDate_ = std::move(value); }

signals:
    void willChange();
    void changed();

private:
    QString id_;
    QString displayName_;
    QStringList urls_;
    QString primaryURL_;
    int rating_ = 0;
    std::optional<QString> captureDateText_;
    std::optional<QDateTime> captureDate_;
};

using PhotoGroupPtr = std::shared_ptr<PhotoGroup>;
using PhotoGroupList = std::vector<PhotoGroupPtr>;

// Builds a group owned so that its destruction runs on the main thread.
PhotoGroupPtr makePhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
                             qint64 labelNumber, qint64 rating, CullingFlag flag,
                             std::optional<QDateTime> captureDate = std::nullopt);

// Groups are equal exactly when their ids are.
inline bool sameGroup(const PhotoGroup& a, const PhotoGroup& b) { return a.id() == b.id(); }
