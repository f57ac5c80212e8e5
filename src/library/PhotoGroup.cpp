/*
 * Builds photo groups: limits the stored decisions to their ranges, picks the file that stands for
 * the group, and hands the object to the main thread. Construction may run on a scanning thread;
 * makePhotoGroup attaches the deleter that takes care of destruction on the main thread.
 */
#include "library/PhotoGroup.h"

#include "library/VelmorineMedia.h"
#include "platform/core/MainThreadPtr.h"
#include "platform/core/TextUtils.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <cstring>
#include <set>

namespace {
// Limits the value while it is still 64 bits wide, so a huge number ends at hi instead of wrapping
// in the cast.
int clampInt(qint64 v, int lo, int hi) { return static_cast<int>(std::clamp<qint64>(v, lo, hi)); }

// The lower-cased extension is "jpg" or "jpeg", without building it: no other
// character lower-cases to one of these letters.
bool hasJpegExtension(const QString& path) {
    // Without a slash lastIndexOf gives -1, and the + 1 then keeps the whole string. Cutting the
    // folder off keeps a dot in its name from counting.
    const QStringView name = QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QStringView ext = name.mid(dot + 1);
    // This also keeps the loop below inside lower[4].
    if (ext.size() != 3 && ext.size() != 4)
        return false;
    char lower[4];
    for (qsizetype i = 0; i < ext.size(); ++i) {
        const char16_t c = ext[i].unicode();
        if (c >= 0x80)
            return false;
        lower[i] = char(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    return ext.size() == 3 ? std::memcmp(lower, "jpg", 3) == 0 : std::memcmp(lower, "jpeg", 4) == 0;
}
} // namespace

PhotoGroup::PhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
                       qint64 labelNumber, qint64 rating, CullingFlag flag, std::optional<QDateTime> captureDate)
    : labelNumber_(clampInt(labelNumber, 0, 7)),
      flag_(flag),
      id_(baseNameKey),
      displayName_(displayName),
      urls_(urls),
      rating_(clampInt(rating, 0, 5)),
      captureDate_(std::move(captureDate)) {
    // The first JPEG wins wherever it stands: a.nef, a.jpg gives a.jpg. Without one the first file
    // is taken, and with no files the URL stays empty.
    for (const QString& url : urls_) {
        if (hasJpegExtension(url)) {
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
    // The set sorts and drops repeats: nef and jpg give JPG+NEF, and two spellings of one
    // extension count once.
    std::set<QString> exts;
    for (const QString& url : urls_)
        exts.insert(Text::fileExtension(url).toUpper());
    QStringList list(exts.begin(), exts.end());
    return list.join(QLatin1Char('+'));
}

bool PhotoGroup::isVideo() const { return VelmorineMedia::isVideo(primaryURL_); }

PhotoGroupPtr makePhotoGroup(const QString& baseNameKey, const QString& displayName, const QStringList& urls,
                             qint64 labelNumber, qint64 rating, CullingFlag flag,
                             std::optional<QDateTime> captureDate) {
    // std::make_shared cannot take a deleter, hence the plain new.
    return std::shared_ptr<PhotoGroup>(
        new PhotoGroup(baseNameKey, displayName, urls, labelNumber, rating, flag, std::move(captureDate)),
        MainThreadDeleter<PhotoGroup>());
}
