#pragma once
// File kinds and the two keys of a file: the grouping key (which files form
// one item) and the metadata key (under which its decisions are stored).
#include <QSet>
#include <QString>

namespace VelmorineMedia {

const QSet<QString>& videoExtensions();  // mov, mp4, m4v
bool isVideo(const QString& path);
// Lower-cased stem; a video appends "\nvideo:" and its extension so it never
// joins a photo.
QString groupName(const QString& path);
// Lower-cased stem for photos, lower-cased full name for videos.
QString metadataName(const QString& path);

} // namespace VelmorineMedia
