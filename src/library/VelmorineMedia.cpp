/*
 * Works from the path text alone, without touching the disk; the video test and both keys
 * lower-case the extension through the same helper, so MOV and mov count alike.
 */
#include "library/VelmorineMedia.h"

#include "platform/core/TextUtils.h"

namespace VelmorineMedia {

const QSet<QString>& videoExtensions() {
    static const QSet<QString> set = {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("m4v")};
    return set;
}

bool isVideo(const QString& path) { return videoExtensions().contains(Text::lowerExtension(path)); }

// For example, "/a/IMG_1.MOV" gives "img_1\nvideo:mov" and "/a/IMG_1.JPG" gives "img_1".
QString groupName(const QString& path) {
    QString key = Text::foldKey(Text::fileStem(path));
    const QString ext = Text::lowerExtension(path);
    if (videoExtensions().contains(ext))
        key += QStringLiteral("\nvideo:") + ext;
    return key;
}

QString metadataName(const QString& path) {
    if (isVideo(path))
        return Text::foldKey(Text::fileName(path));
    return Text::foldKey(Text::fileStem(path));
}

} // namespace VelmorineMedia
