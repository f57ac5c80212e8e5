#include "library/PhotoGroup.h"

#include "library/VelmorineMedia.h"
#include "platform/MainThreadPtr.h"
#include "platform/TextUtils.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <set>

namespace {
int clampInt(qint64 v, int lo, int hi) { return static_cast<int>(std::clamp<qint64>(v, lo, hi)); }
} // namespace

PhotoGroup::PhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
                       qint64 labelNumber, qint64 rating, CullingFlag flag, std::optional<QDateTime> captureDate)
    : id_(baseNameKey),
      displayName_(displayName),
      urls_(urls),
      labelNumber_(clampInt(labelNumber, 0, 7)),
      rating_(clampInt(rating, 0, 5)),
      flag_(flag),
      captureDate_(std::move(captureDate)) {
    for (const QString& url : urls_) {
        const QString ext = Text::lowerExtension(url);
        if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg")) {
            primaryURL_ = url;
            break;
        }
    }
    if (primaryURL_.isEmpty() && !urls_.isEmpty())
        primaryURL_ = urls_.first();
    // Built on scanning threads, used on the main thread.
    if (auto* app = QCoreApplication::instance(); app && thread() != app->thread())
        moveToThread(app->thread());
}

QString PhotoGroup::extensionBadge() const {
    std::set<QString> exts;
    for (const QString& url : urls_)
        exts.insert(Text::fileExtension(url).toUpper());
    QStringList list(exts.begin(), exts.end());
    return list.join(QLatin1Char('+'));
}

bool PhotoGroup::isVideo() const { return VelmorineMedia::isVideo(primaryURL_); }

void PhotoGroup::setLabelNumber(int value) {
    emit willChange();
    labelNumber_ = value;
    emit changed();
}

void PhotoGroup::setFlag(CullingFlag value) {
    emit willChange();
    flag_ = value;
    emit changed();
}

void PhotoGroup::setThumbnail(std::optional<QImage> value) {
    emit willChange();
    thumbnail_ = std::move(value);
    emit changed();
}

void PhotoGroup::setLoadFailed(bool value) {
    emit willChange();
    loadFailed_ = value;
    emit changed();
}

void PhotoGroup::setThumbnailLoading(bool value) {
    emit willChange();
    thumbnailLoading_ = value;
    emit changed();
}

PhotoGroupPtr makePhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
                             qint64 labelNumber, qint64 rating, CullingFlag flag,
                             std::optional<QDateTime> captureDate) {
    return std::shared_ptr<PhotoGroup>(
        new PhotoGroup(baseNameKey, displayName, urls, labelNumber, rating, flag, std::move(captureDate)),
        MainThreadDeleter<PhotoGroup>());
}
